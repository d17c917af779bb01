/*
 * Lays out the ticker row on a TickerPanel from the shared TickerState: headlines, ads with logos
 * on either side, and begin and end frame pictures. Each item is added at the running position
 * m_layoutX, which then advances by the item's width and a gap. buildLiveRow, buildCachedRow and
 * buildDemoRow each follow the same order: clear the panel through resetRow, place the items, set
 * the panel width, paint the matching strip background, set the row's left edge, then start the
 * row timer. rebuildInPlace repeats the row on screen while keeping the reader's place, and
 * reflowRow lines up the existing items again after a font change. Effects on the window go
 * through the optional LayoutHooks, and the display and status words fall back to direct writes
 * into the state when no hook is set.
 */
#include "TickerLayout.h"

#include "ColorText.h"
#include "MovieItem.h"
#include "RowPlace.h"
#include "ScrollRules.h"
#include "ScrollTimer.h"
#include "SpeedMapping.h"
#include "StripHeight.h"
#include "StripPainter.h"
#include "TickerPanel.h"
#include "core/BoundedNumber.h"
#include "core/DataDirectories.h"
#include "core/PictureCache.h"
#include "core/TickerState.h"
#include "feeds/FeedText.h"
#include "feeds/ServerFileName.h"
#include "feeds/SettingsFileName.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"

#include <QFile>
#include <QWidget>
#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// An empty path gives false without asking the file system, so an unset setting counts as no file.
bool exists(const QString& path) { return !path.isEmpty() && QFile::exists(path); }

} // namespace

// Only references are kept, so every collaborator passed in must outlive the layout.
TickerLayout::TickerLayout(TickerState& state, SettingsStore& settings, SoundPlayer& sound, const DataDirectories& dirs,
                           TickerPanel& panel, StripPainter& painter, PictureCache& pictures, QWidget& window,
                           ScrollTimer& rowTimer, LayoutHooks hooks)
    : m_state(state), m_settings(settings), m_sound(sound), m_dirs(dirs), m_panel(panel), m_painter(painter),
      m_pictures(pictures), m_window(window), m_rowTimer(rowTimer), m_hooks(std::move(hooks)) {}

QString TickerLayout::machineValue(const QString& name) const { return m_settings.read(Hive::Machine, name); }

// Mode and state fall back separately: a window may supply one hook and not the other, and the
// missing one is written straight into the state.
void TickerLayout::setDisplay(const QString& mode, const QString& state) {
    if (m_hooks.setDisplayMode)
        m_hooks.setDisplayMode(mode);
    else
        m_state.displayMode = mode;
    if (m_hooks.setDisplayState)
        m_hooks.setDisplayState(state);
    else
        m_state.displayState = state;
}

// Same fallback as setDisplay: without a hook the key goes straight into the state.
void TickerLayout::setStatus(const QString& statusKey) {
    if (m_hooks.setStatus)
        m_hooks.setStatus(statusKey);
    else
        m_state.statusKey = statusKey;
}

void TickerLayout::applyLabelStyle() {
    // A size that is no positive number would stop the layout half-way, a huge one would draw
    // headlines taller than the screen: the default stands in for both.
    const QFont font = headlineFont(
        m_state.user.fontName,
        boundedInt(m_state.user.fontSize, {"FontSize", 1, kLargestHeadlinePoints, kDefaultHeadlinePoints}, lcTicker()));
    // The strip takes the height the font needs before anything is measured against the row.
    if (m_hooks.rowFontChanged)
        m_hooks.rowFontChanged(font);
    // Colour text that cannot be read gives an invalid QColor.
    QColor colour = colorFromText(m_state.user.fontColor);
    if (!colour.isValid())
        colour = Qt::white;
    m_panel.setLabelStyle(font, colour);
}

// Read fresh on each call, because under reduced motion the gap follows the window width: with a
// 1200-pixel window it is 1200, and without reduced motion it is always 30.
int TickerLayout::gap() const { return itemGap(m_state.reducedMotion, m_window.width()); }

// Every full build and rebuildInPlace starts here. Clearing the panel also deletes the movie
// widgets it holds. The label style is applied again last, so new labels are measured with the
// current font.
void TickerLayout::resetRow() {
    m_panel.clearItems();
    m_pictures.beginRound();
    m_layoutX = 0;
    m_placedLogoCount = 0;
    m_placedAdCount = 0;
    m_placedFlashCount = 0;
    applyLabelStyle();
}

// A muted headline takes neither a place nor a gap.
void TickerLayout::placeLabel(int i) {
    if (m_state.muted(m_state.news.newsItems.value(i)))
        return;
    const int index = m_panel.addLabel(i, m_state.news.newsItems.value(i).title, m_layoutX);
    // The advance uses the width the panel measured with the current font: a 240-pixel headline
    // moves x from 0 to 270 with the usual gap of 30.
    m_layoutX += m_panel.items()[std::size_t(index)].geometry.width() + gap();
}

// kind arrives as an int and is cast to TickerItem::Kind; tag is stored on the item, and the ad
// index goes here for ads.
bool TickerLayout::placePicture(int kind, int tag, const QString& path, int top, bool deleteOnFailure, int advance) {
    // Stored as the panel draws it, so that every item showing this file shares one image.
    const DecodedPicture decoded = m_pictures.picture(path, PictureUse::StripItem, PictureFormat::NameThenContent, {},
                                                      QImage::Format_ARGB32_Premultiplied);
    const QImage& picture = decoded.image;
    if (picture.isNull()) {
        if (decoded.refusedUnread)
            qCWarning(lcTicker) << "picture" << path << "refused:" << decoded.problem;
        else
            qCInfo(lcTicker) << "picture" << path << "did not load:" << decoded.problem;
        // Logo and frame paths come from the shared machine hive: only the images folder is ours to clean.
        // A shipped or ticker-named file (clock.swf, about.jpg) is never a server's picture to clean.
        if (deleteOnFailure && exists(path) && SettingsFileName::directlyIn(path, m_dirs.images) &&
            ServerFileName::problem(path.sliced(m_dirs.images.size())).isEmpty())
            QFile::remove(path);
        // x does not move, so a picture that fails to load leaves no hole in the row.
        return false;
    }
    const auto itemKind = static_cast<TickerItem::Kind>(kind);
    const int index = m_panel.addPicture(itemKind, tag, picture, QPoint(m_layoutX, top));
    // As wide as the row shows it: a taller row grows its pictures.
    m_layoutX += m_panel.items()[std::size_t(index)].geometry.width() + advance;
    return true;
}

// A frame needs a path in the machine hive and at least one headline. It sits one pixel from the
// top and is not centred, and the frame marked last gets no gap after it.
bool TickerLayout::placeFrame(const QString& settingName, bool last, bool deleteOnFailure) {
    const QString path = machineValue(settingName);
    if (!exists(path) || m_state.news.newsCount <= 0)
        return false;
    return placePicture(int(TickerItem::Kind::FramePicture), 0, path, 1, deleteOnFailure, last ? 0 : gap());
}

bool TickerLayout::placeLogo(const QString& path, bool deleteOnFailure) {
    // The literal "no" switches the logo off.
    if (path == u"no"_s || !exists(path))
        return false;
    // Logos carry tag -1, since they belong to no ad index.
    if (!placePicture(int(TickerItem::Kind::LogoPicture), -1, path, TickerPanel::kCentred, deleteOnFailure, gap()))
        return false;
    // Only logos that were really placed are counted.
    ++m_placedLogoCount;
    return true;
}

void TickerLayout::placeAdItem(int j, Form form) {
    // An index outside the ad list places nothing, not even the logos.
    if (j < 0 || j >= m_state.ads.adItems.size())
        return;
    const AdItem& ad = m_state.ads.adItems[j];
    // A demo row always orders logos as for right to left and uses the logo shipped in the demo
    // folder. Its files are never deleted when they fail to load.
    const LogoSides sides = form == Form::Demo ? logoSides(RowDirection::RightToLeft, ad.logoBefore, ad.logoAfter)
                                               : logoSides(m_rowDirection, ad.logoBefore, ad.logoAfter);
    const QString logo = form == Form::Demo ? m_dirs.demo + u"zavnews-logo.gif"_s : m_state.logoPath;
    const bool deleteOnFailure = form != Form::Demo;

    if (sides.left)
        placeLogo(logo, deleteOnFailure);
    // An ad with no link still gets its logos on the sides chosen.
    if (!ad.link.isEmpty()) {
        const QString name = FeedText::fileNameOfAddress(ad.link);
        const QString file = (form == Form::Demo ? m_dirs.demo : m_dirs.images) + name;
        // Stored rows only show what is on disk; the ad and the logo after it are left out.
        if (form != Form::Live && (name.isEmpty() || !QFile::exists(file)))
            return;
        switch (adFileKind(name)) {
        case AdFileKind::Picture:
            if (placePicture(int(TickerItem::Kind::AdPicture), j, file, TickerPanel::kCentred, deleteOnFailure,
                             gap())) {
                ++m_placedAdCount;
                // There is no prefetch while rebuildInPlace runs, so making the row again does not
                // request expanded views a second time.
                if (form == Form::Live && !m_rebuilding && m_hooks.prefetchExpandedView)
                    m_hooks.prefetchExpandedView(j);
            }
            break;
        case AdFileKind::Movie: {
            // Parented to the panel, which deletes it in clearItems. Its fixed width, not a
            // picture's, sets the advance.
            auto* movie = new MovieItem(&m_panel);
            movie->setGeometry(m_layoutX, 0, MovieItem::kWidth, MovieItem::kHeight);
            movie->setCursor(Qt::PointingHandCursor);
            movie->setMovie(file);
            // Movies start stopped.
            movie->setPlaying(false);
            m_panel.addMovie(j, movie);
            m_layoutX += MovieItem::kWidth + gap();
            ++m_placedAdCount;
            // A movie counts both as an ad and as a flash item.
            ++m_placedFlashCount;
            break;
        }
        case AdFileKind::None: break;
        }
    }
    if (sides.right)
        placeLogo(logo, deleteOnFailure);
}

void TickerLayout::buildRow(RowDirection direction, Form form) {
    // Kept so that rebuildInPlace lays the row out again in the same direction.
    m_rowDirection = direction;
    bool beginFramePlaced = false;
    for (const RowSlot& slot : rowOrder(direction, m_state.news.newsCount, m_state.ads)) {
        switch (slot.kind) {
        case RowSlot::Kind::EndFrame: placeFrame(u"FrameEndImage"_s, false, true); break;
        case RowSlot::Kind::BeginFrame: beginFramePlaced = placeFrame(u"FrameBeginImage"_s, true, true); break;
        case RowSlot::Kind::Label: placeLabel(slot.index); break;
        case RowSlot::Kind::Ad: placeAdItem(slot.index, form); break;
        }
    }
    // One gap comes off the end when removeTrailingGap agrees, given the direction and whether a
    // begin frame was placed. The check on x keeps an empty row from losing a gap.
    if (removeTrailingGap(direction, beginFramePlaced) && m_layoutX > 0)
        m_layoutX -= gap();
}

void TickerLayout::startScrolling() {
    m_panel.show();
    m_rowTimer.start();
    // A new row runs whatever the pause did to the one before.
    m_state.modes.pausedChanged(false);
    m_state.tickerState = u"Started"_s;
}

void TickerLayout::buildLiveRow() {
    TickerState& s = m_state;
    // A closed ticker builds nothing.
    if (s.closeState == u"Closed"_s)
        return;
    s.hoveredItemTag = -1;
    if (m_hooks.hideDownloadProgress)
        m_hooks.hideDownloadProgress();

    const QString adBackground = FeedText::trimBlanks(s.ads.adBackground);
    // The ad background is only considered with at least one ad and a value other than blank or
    // "no" in any case.
    if (s.ads.adCount > 0 && !adBackground.isEmpty() && !FeedText::isNoAnyCase(adBackground)) {
        const QString local = m_dirs.images + FeedText::fileNameOfAddress(adBackground);
        // The path is only set while it is still empty, so a background chosen earlier is kept
        // across live rows.
        if (QFile::exists(local) && s.adsBackgroundPath.isEmpty())
            s.adsBackgroundPath = local;
    }
    // Order of preference: the ad background, then the configured background, then the blue mode.
    if (!s.adsBackgroundPath.isEmpty())
        m_painter.setWindowBackground(s.adsBackgroundPath);
    else if (!s.configBackgroundPath.isEmpty())
        m_painter.setWindowBackground(s.configBackgroundPath);
    else
        m_painter.setBackgroundMode(u"BLUE"_s);

    resetRow();
    m_shownForm = Form::Live;
    buildRow(rowDirectionOfCategory(s.categoryDirection), Form::Live);
    m_panel.setPanelWidth(m_layoutX);
    m_painter.paintStripBackground();

    const RowDirection category = rowDirectionOfCategory(s.categoryDirection);
    if (category != RowDirection::None) {
        // When the category names a direction, the scroll direction is stored for the user. The
        // speed for the current step is then looked up for that direction, and an empty result
        // leaves the stored speed unchanged.
        s.user.direction = category == RowDirection::LeftToRight ? u"L to R"_s : u"R to L"_s;
        m_settings.write(Hive::User, u"Direction"_s, s.user.direction);
        const QString speed = speedForStep(s.user.direction, s.user.speedStep);
        if (!speed.isEmpty()) {
            s.user.speed = speed;
            m_settings.write(Hive::User, u"Speed"_s, speed);
        }
    }
    // When initialLeft gives no value, the row keeps its current left edge.
    if (const auto left = initialLeft(s.user.direction, m_panel.rowWidth(), m_window.width()))
        m_panel.setLeft(*left);
    m_panel.show();

    // The startup sound plays only when all of these hold: the marker, sound on in any case, a
    // path other than "no" and a file that exists.
    if (s.playNowMarker == u"PlayNow"_s && s.user.sound.toLower() == u"on"_s && s.startupSoundPath != u"no"_s &&
        exists(s.startupSoundPath))
        m_sound.playSync(s.startupSoundPath);
    // Cleared whether or not the sound played, so it is tried at most once per marker.
    s.playNowMarker.clear();

    startScrolling();
    if (m_hooks.liveLayoutDone)
        m_hooks.liveLayoutDone();
    setDisplay(u"Online"_s, u"SetupTicker_Completed"_s);
    if (m_hooks.showLamps)
        m_hooks.showLamps(true, false, false);
    // A "No" mark for the connection is cleared once a live row is up.
    if (machineValue(u"ConnectionEstablished"_s) == u"No"_s)
        m_settings.write(Hive::Machine, u"ConnectionEstablished"_s, QString());
}

void TickerLayout::buildCachedRow() {
    TickerState& s = m_state;
    s.hoveredItemTag = -1;
    if (m_hooks.hideStatusLabel)
        m_hooks.hideStatusLabel();
    // Without headlines nothing is laid out, though the status label has already been hidden.
    if (s.news.newsCount <= 0)
        return;
    // The step is derived from the stored speed.
    s.user.speedStep = speedStepForSpeed(s.user.speed);
    resetRow();
    // Read before buildRow, because the cached and live ad placements take their logo from the
    // state's logo path.
    s.logoPath = machineValue(u"ZavnewsLogo"_s);
    m_shownForm = Form::Cache;
    buildRow(rowDirectionOfScroll(s.user.direction), Form::Cache);
    m_panel.setPanelWidth(m_layoutX);
    m_painter.paintCachedStripBackground();
    // Blue wins unless the ad cache is marked "Ok" and there is at least one ad. It is set after
    // the cached background, so it overrides that background.
    if (s.adsCachePresent != u"Ok"_s || s.ads.adCount == 0)
        m_painter.setBackgroundMode(u"BLUE"_s);

    if (const auto left = initialLeft(s.user.direction, m_panel.rowWidth(), m_window.width()))
        m_panel.setLeft(*left);
    if (m_hooks.setMenuCaption)
        m_hooks.setMenuCaption(machineValue(u"Title"_s));
    startScrolling();
    setDisplay(u"Cache"_s, u"Cache_SetupTicker_Executed"_s);
}

void TickerLayout::buildDemoRow() {
    TickerState& s = m_state;
    s.hoveredItemTag = -1;
    const bool connected = s.isOnline();
    // Without demo headlines only the status is set, and the text depends on whether the ticker is
    // online.
    if (s.news.newsCount <= 0) {
        setStatus(connected ? u"Connection Not Established Demo Not Present"_s : u"No Internet Demo Not Present"_s);
        return;
    }
    resetRow();
    m_shownForm = Form::Demo;
    placeDemoRow();
    // The demo row keeps the gap after its last item in x, so it is taken off the width: x at 930
    // gives a width of 900.
    m_panel.setPanelWidth(m_layoutX - gap());
    m_painter.paintDefaultStripBackground();
    if (const auto left = initialLeft(s.user.direction, m_panel.rowWidth(), m_window.width()))
        m_panel.setLeft(*left);
    startScrolling();
    setStatus(connected ? u"Connection Not Establshed Displaying Demo"_s : u"No Internet Displaying Demo"_s);
    setDisplay(u"Demo"_s, u"Demo_SetupTicker_Executed"_s);
}

void TickerLayout::placeDemoRow() {
    // Fixed, so that logo sides and a later rebuildInPlace both see right to left.
    m_rowDirection = RowDirection::RightToLeft;
    for (const RowSlot& slot : demoRowOrder(m_state.news.newsCount, m_state.ads)) {
        // Any slot that is not a label is placed as a demo ad.
        if (slot.kind == RowSlot::Kind::Label)
            placeLabel(slot.index);
        else
            placeAdItem(slot.index, Form::Demo);
    }
}

void TickerLayout::rebuildInPlace() {
    // Without a row on the panel there is nothing to keep a place in.
    if (!m_shownForm || m_state.closeState == u"Closed"_s)
        return;
    // Copied before resetRow clears the panel, so that the old positions can be matched against
    // the new row.
    const std::vector<TickerItem> before = m_panel.items();
    const int shiftBefore = m_panel.rowShift();
    const int leftBefore = m_panel.left();
    m_state.hoveredItemTag = -1;
    // Set around the layout only, so that ad prefetches are held back while the row is made again.
    m_rebuilding = true;
    resetRow();
    if (*m_shownForm == Form::Demo) {
        placeDemoRow();
        m_panel.setPanelWidth(m_layoutX - gap());
    } else {
        buildRow(m_rowDirection, *m_shownForm);
        m_panel.setPanelWidth(m_layoutX);
    }
    m_rebuilding = false;
    paintRowBackground();
    // When RowPlace finds a shift for the new row, the left edge moves by the change in shift:
    // left 100, old shift -500 and new shift -420 give 180. Otherwise the row starts where a new
    // one would.
    if (const auto shift = RowPlace::shiftAfterRebuild(before, m_panel.items(), shiftBefore))
        m_panel.setLeft(leftBefore + *shift - shiftBefore);
    else if (const auto left = initialLeft(m_state.user.direction, m_panel.rowWidth(), m_window.width()))
        m_panel.setLeft(*left);
    // Counted for the log only.
    const auto headlines = std::count_if(m_panel.items().begin(), m_panel.items().end(), [](const TickerItem& item) {
        return item.kind == TickerItem::Kind::NewsLabel;
    });
    qCInfo(lcTicker) << "row made again in place with" << headlines << "headlines";
}

// A display mode other than these three paints nothing.
void TickerLayout::paintRowBackground() {
    if (m_state.displayMode == u"Online"_s)
        m_painter.paintStripBackground();
    else if (m_state.displayMode == u"Cache"_s)
        m_painter.paintCachedStripBackground();
    else if (m_state.displayMode == u"Demo"_s)
        m_painter.paintDefaultStripBackground();
}

void TickerLayout::reflowRow() {
    // The headline font may have changed: measure again before lining up.
    applyLabelStyle();
    m_layoutX = 0;
    // Items keep their order and are lined up left to right with their current widths: widths 200
    // and 100 give lefts 0 and 230 and a panel width of 360, since the trailing gap is kept here.
    for (std::size_t i = 0; i < m_panel.items().size(); ++i) {
        m_panel.setItemLeft(int(i), m_layoutX);
        m_layoutX += m_panel.items()[i].geometry.width() + gap();
    }
    m_panel.setPanelWidth(m_layoutX);
    paintRowBackground();
}

} // namespace zavnews
