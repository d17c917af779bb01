/*
 * Paints the strip's two surfaces. The window background is picked by the state's backgroundMode
 * string: the blue tile, a GIF picture or a BMP/JPEG graphic, each kept here and tiled by
 * paintWindow. The strip background lives in the panel's TickerBackground. Each
 * paint*StripBackground call first resets it to the row width, then sets its tile from the ads or
 * configuration path, the cached ads path, or the blue tile. A picture that fails to load is
 * deleted from disk and its path cleared. Mode changes pass through recordBackgroundMode, and
 * windowBackgroundChanged repaints the window and tells the panel.
 */
#include "StripPainter.h"

#include "DefaultTile.h"
#include "TickerPanel.h"
#include "core/PictureCache.h"
#include "core/TickerState.h"
#include "platform/Log.h"

#include <QFile>
#include <QPainter>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

void deleteIfExists(const QString& path) {
    if (!path.isEmpty() && QFile::exists(path)) {
        QFile::remove(path);
        qCInfo(lcTicker) << "deleted the unreadable picture" << path << "so that it is fetched again";
    }
}

} // namespace

QImage StripPainter::loadBackgroundPicture(const QString& path, bool* recognised) {
    QByteArray format;
    // The test is contains, not a suffix test, so ".jpg" anywhere in the path selects JPEG.
    if (path.contains(u".bmp"_s))
        format = "BMP";
    else if (path.contains(u".jpg"_s) || path.contains(u".jpeg"_s))
        format = "JPEG";
    else if (path.contains(u".gif"_s))
        format = "GIF";
    if (recognised)
        *recognised = !format.isEmpty();
    if (format.isEmpty())
        return {};
    // The name decides how the file is read, as it always has; content of another kind fails.
    const DecodedPicture decoded = m_pictures.picture(path, PictureUse::StripBackground, PictureFormat::Given, format);
    // A refusal is only logged; the size check below decides what is returned.
    if (decoded.refusedUnread)
        qCWarning(lcTicker) << "background picture" << path << "refused:" << decoded.problem;
    // A picture without width or height is as good as none: it can never be tiled.
    if (decoded.image.width() <= 0 || decoded.image.height() <= 0)
        return {};
    return decoded.image;
}

StripPainter::StripPainter(TickerState& state, TickerPanel& panel, QWidget& window, PictureCache& pictures)
    : m_state(state), m_panel(panel), m_window(window), m_pictures(pictures), m_defaultTile(zavnews::defaultTile()) {}

const QImage& StripPainter::blueTile(int height) const {
    // A strip no taller than the built-in tile uses it as is. A taller one gets a copy stretched
    // only vertically, cached until a different height is asked for.
    if (height <= m_defaultTile.height())
        return m_defaultTile;
    if (m_tallTile.height() != height)
        m_tallTile =
            m_defaultTile.scaled(m_defaultTile.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_tallTile;
}

void StripPainter::paintWindow(QPainter& painter, const QRect& clip) const {
    const QString& mode = m_state.backgroundMode;
    const QImage* tile = nullptr;
    // An empty mode counts as blue.
    if (mode.isEmpty() || mode == u"BLUE"_s)
        tile = &blueTile(m_window.height());
    else if (mode == u"GIF"_s)
        tile = &m_backgroundPicture;
    else if (mode == u"BMPJPG"_s)
        tile = &m_backgroundGraphic;
    // Any other mode string paints nothing.
    if (tile)
        tileImage(painter, *tile, m_window.size(), clip);
}

bool StripPainter::recordBackgroundMode(const QString& mode) {
    if (m_state.backgroundMode == mode)
        return false;
    qCInfo(lcTicker) << "backgroundMode ->" << mode;
    m_state.backgroundMode = mode;
    return true;
}

void StripPainter::setBackgroundMode(const QString& mode) {
    if (recordBackgroundMode(mode))
        windowBackgroundChanged();
}

void StripPainter::windowBackgroundChanged() {
    m_window.update();
    m_panel.behindChanged();
}

void StripPainter::setWindowBackground(const QString& path) {
    bool recognised = false;
    QImage image = loadBackgroundPicture(path, &recognised);
    if (!recognised)
        return;
    // The extension was recognised and is none of these three, so it can only be ".gif".
    const bool gif = !path.contains(u".bmp"_s) && !path.contains(u".jpg"_s) && !path.contains(u".jpeg"_s);
    // A failed load switches the mode to blue; the previously loaded pictures stay in memory but
    // are no longer shown.
    if (image.isNull()) {
        recordBackgroundMode(u"BLUE"_s);
        deleteIfExists(path);
    } else if (gif) {
        // GIFs keep their transparency premultiplied; BMP and JPEG pictures are stored opaque.
        m_backgroundPicture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        recordBackgroundMode(u"GIF"_s);
    } else {
        m_backgroundGraphic = image.convertToFormat(QImage::Format_RGB32);
        recordBackgroundMode(u"BMPJPG"_s);
    }
    // The picture may have changed under the same mode.
    windowBackgroundChanged();
}

void StripPainter::resetStrip() {
    // The width is set before clearing, so the change notice that clear sends already carries the
    // new width.
    m_panel.background().setWidth(m_panel.rowWidth());
    m_panel.background().clear();
    m_panel.update();
}

void StripPainter::paintStripBackground() {
    resetStrip();
    // The ads feed's picture takes precedence over the configuration's.
    if (m_state.adsBackgroundPath.isEmpty() && m_state.configBackgroundPath.isEmpty()) {
        m_panel.background().setTile(blueTile(m_panel.rowHeight() + 2));
        return;
    }
    const QString path = m_state.adsBackgroundPath.isEmpty() ? m_state.configBackgroundPath : m_state.adsBackgroundPath;
    bool recognised = false;
    const QImage image = loadBackgroundPicture(path, &recognised);
    // An unrecognised extension leaves the strip empty after the reset.
    if (!recognised)
        return;
    if (image.isNull()) {
        // Both paths are cleared, not only the failed one, so the next layout falls back to the
        // blue tile.
        m_state.adsBackgroundPath.clear();
        m_state.configBackgroundPath.clear();
        deleteIfExists(path);
        return;
    }
    m_panel.background().setTile(image);
}

void StripPainter::paintCachedStripBackground() {
    // Each pass either returns or clears the path. The next pass then sees an empty path and
    // returns with blue, so the loop runs at most twice.
    for (;;) {
        resetStrip();
        QString& path = m_state.ads.cachedBackgroundPath;
        if (path.isEmpty() || path.compare(u"no"_s, Qt::CaseInsensitive) == 0) {
            m_panel.background().setTile(blueTile(m_panel.rowHeight() + 2));
            return;
        }
        // setWindowBackground deletes an unreadable file, so the existence check below also
        // catches that case.
        setWindowBackground(path);
        if (!QFile::exists(path)) {
            path.clear();
            continue;
        }
        bool recognised = false;
        const QImage image = loadBackgroundPicture(path, &recognised);
        // With an unrecognised extension the strip stays empty, and the window background was left
        // unchanged.
        if (!recognised)
            return;
        if (image.isNull()) {
            deleteIfExists(path);
            path.clear();
            continue;
        }
        // A GIF also became the window background above; the window repaints from it.
        m_panel.background().setTile(image);
        return;
    }
}

void StripPainter::paintDefaultStripBackground() {
    resetStrip();
    m_panel.background().setTile(blueTile(m_panel.rowHeight() + 2));
}

} // namespace zavnews
