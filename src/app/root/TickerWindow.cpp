/*
 * Builds the ticker's main window and wires its parts together. Every part shares one TickerState
 * and gets its collaborators as reference bundles and callbacks. The constructor sets up the
 * language, the app bar, the timers, the row's layout, painter and scroll engine, the connectivity
 * probe, the usage ping and the desktop components. The timers' timeouts go to the pipeline and
 * the scroll engine. Window events drive the rest: activation or a first showing posts
 * WM_TICKER_STARTUP, which runs the start-up once, and worker events go to the pipeline. Closing
 * goes through the shutdown component unless an update forces it.
 */
#include "TickerWindow.h"

#include "app/chains/NewsAlerts.h"
#include "app/chains/TickerEvents.h"
#include "app/commands/TickerAccess.h"
#include "app/dialogs/FeedOffer.h"
#include "app/strip/DarkSkin.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripInteraction.h"
#include "app/strip/StripNames.h"
#include "core/GlobalDirectory.h"
#include "desktop/ReadingSettings.h"
#include "desktop/StripLayout.h"
#include "feeds/FeedCache.h"
#include "lang/StatusHint.h"
#include "net/ConnectivityProbe.h"
#include "net/TouchPages.h"
#include "net/UsagePing.h"
#include "platform/DesktopPreferences.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ConfigRules.h"
#include "ticker/ColorText.h"
#include "ticker/ScrollEngine.h"
#include "ticker/StripHeight.h"
#include "ticker/StripPainter.h"
#include "ticker/TickerLayout.h"
#include "ticker/TickerPanel.h"
#include "webfeeds/SubscriptionStore.h"
#include "windows/FlashNews.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTime>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// The strip's heights for the headline font the settings hold now; the least strip until they are read.
StripHeights heightsFor(const UserSettings& user) {
    // Both font settings empty means the settings are not read yet, so the default heights apply.
    if (user.fontName.isEmpty() && user.fontSize.isEmpty())
        return {};
    return stripHeights(headlineFont(user.fontName, headlinePoints(user.fontSize)));
}
} // namespace

// The callbacks given to m_startup and m_pipeline only capture this. m_usagePing and m_desktop are
// created later in this body, so these callbacks must not run before those exist.
TickerWindow::TickerWindow(Platform platform, SiteDefaults site, LanguageChoice language, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_platform(platform),
      m_site(std::move(site)), m_strip(std::make_unique<StripControls>(this)),
      m_appBar(platform.appBar, platform.settings, platform.prompter, m_labels),
      m_startup({m_state,
                 m_platform,
                 m_labels,
                 m_site,
                 m_dirs,
                 *this,
                 m_appBar,
                 m_offline,
                 m_pipeline,
                 m_rowTimer,
                 m_newsRefreshTimer,
                 m_configRefreshTimer,
                 m_configCheckTimer,
                 m_connectionCheckTimer,
                 m_clockTimer,
                 [this] { showTime(); },
                 [this] { goOffline(); },
                 [this] { m_usagePing->sendStartPage(); },
                 [this] { m_desktop->shutdown().requestClose(); },
                 [this](const QString& alwaysOnTop, bool alwaysOnTopChecked, bool soundChecked) {
                     m_desktop->commands().applyStartupChoices(alwaysOnTop, alwaysOnTopChecked, soundChecked);
                 },
                 [this] { m_ownFeeds.start(); },
                 [this] { offerFeedsOnce(); }}),
      m_language(m_labels, platform.settings, platform.prompter, m_crypt, std::move(language), m_site.webAddress),
      m_pipeline({m_state,
                  m_platform.settings,
                  m_dirs,
                  m_labels,
                  *this,
                  *this,
                  m_threads,
                  m_offline,
                  m_rowTimer,
                  m_newsRefreshTimer,
                  m_configRefreshTimer,
                  m_flashTimer,
                  m_adPictures,
                  m_archive,
                  m_categories,
                  m_config,
                  m_dispatch,
                  [this] { goOffline(); },
                  [this] { interaction().hideAllPopups(); },
                  [this] { m_usagePing->sendStartPage(); },
                  [this] { return m_startup.installed(); },
                  [this] { m_startup.notInstalledStop(); }}),
      m_categories({m_state, m_platform.settings, m_dirs, m_labels, *this, *this, m_threads, m_offline, m_rowTimer,
                    m_newsRefreshTimer, m_pipeline, m_archive, m_adPictures, m_appBar, m_config,
                    [this] { return feedCache(); }}) {
    setObjectName(u"QuarraNews"_s);
    setWindowTitle(u"QuarraNews"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(darkSkinStyleSheet());
    // The window starts screen-wide and 30 pixels high until the app bar and the row's font set
    // its size.
    resize(m_platform.appBar.screenRect().width(), 30);

    // The row runs in the direction of its category, whatever direction the interface language has.
    m_strip->tickerViewport->setLayoutDirection(Qt::LeftToRight);
    m_strip->invalidAddressLabel->clear();
    m_strip->menuLabel->clear();
    // Empty until the probe's first answer.
    m_state.connectionStatus.clear();

    // Both connections are made before loadAtStart, which comes next.
    connect(&m_dialogs, &TickerDialogs::languageChanged, this, &TickerWindow::languageChanged);
    connect(&m_dialogs, &TickerDialogs::languageChanged, &m_ownFeeds, &OwnFeeds::relabel);
    connect(&m_dialogs, &TickerDialogs::settingsWindowChanged, this, &TickerWindow::settingsWindowChanged);
    m_language.loadAtStart();

    m_appBar.setLayoutCallback([this] { layoutStrip(); });
    // The app bar reads the height at each call, so a font change in the settings takes effect
    // without re-registering.
    m_appBar.setShownHeightReader([this] { return heightsFor(m_state.user).window; });
    // On X11 the row is drawn in a native window of its own; the line must be one too to lie above it.
    if (m_platform.rowStage)
        m_strip->autoHideLine->setAttribute(Qt::WA_NativeWindow);
    // Raised when shown so the line stays above the row, which may be a native window of its own.
    connect(&m_appBar, &AppBar::autoHideLineChanged, m_strip->autoHideLine, [this](bool visible) {
        m_strip->autoHideLine->setVisible(visible);
        if (visible)
            m_strip->autoHideLine->raise();
    });
    // Nothing of the row can be seen while collapsed: its clock rests.
    connect(&m_appBar, &AppBar::collapsedChanged, this, [this](bool collapsed) {
        m_state.modes.collapsedChanged(collapsed);
        updateRowClock();
    });
    m_appBar.startUp(this);
    // Read once after startUp, so the modes match the bar even if collapsedChanged was not emitted
    // during it.
    m_state.modes.collapsedChanged(m_appBar.collapsed());
    m_strip->autoHideLine->setVisible(m_appBar.autoHideLineVisible());

    // Together with the guard in StartupHandler::run, this makes the start-up event do its work
    // once.
    m_state.startupDone = false;
    m_state.playNowMarker = u"PlayNow"_s;
    m_state.displayState.clear();

    // The same folder the process entry chose: a stored value that fails the folder rules is passed over.
    m_state.globalDirectory = GlobalDirectory::inUse(m_platform.settings, m_platform.folders);
    m_dirs = DataDirectories::fromGlobal(m_state.globalDirectory);

    // The clock label is set at once, then again each second.
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &TickerWindow::onClockTimer);
    showTime();
    m_clockTimer.start();
    // The row timer's interval is set here but it is not started; the layout and scroll engine
    // drive it.
    m_rowTimer.setInterval(25);
    createTickerComponents();
    // The connection checks run from creation; they wait for the first check's answer.
    m_configCheckTimer.setInterval(10000);
    m_connectionCheckTimer.setInterval(2000);
    m_newsRefreshTimer.setInterval(1000);
    m_configRefreshTimer.setInterval(1000);
    m_flashTimer.setInterval(1000);
    connect(&m_configCheckTimer, &QTimer::timeout, this, [this] { m_pipeline.onConfigCheckTimer(); });
    connect(&m_connectionCheckTimer, &QTimer::timeout, this, [this] { m_pipeline.onConnectionCheckTimer(); });
    connect(&m_newsRefreshTimer, &QTimer::timeout, this, [this] { m_pipeline.onNewsRefreshTimer(); });
    connect(&m_configRefreshTimer, &QTimer::timeout, this, [this] { m_pipeline.onConfigRefreshTimer(); });
    m_configCheckTimer.start();
    m_connectionCheckTimer.start();

    // The user agent comes from the stored settings, with the site's value and then the built-in
    // one as fallbacks.
    m_state.userAgent =
        ConfigRules::startUserAgent(m_platform.settings, m_site.userAgent, SiteDefaults::builtIn().userAgent);
    m_state.archiveMinDate = m_platform.settings.read(Hive::Machine, u"ArchiveMinDate"_s);

    m_state.probeInterval = 2000;
    m_probe = std::make_unique<ConnectivityProbe>(m_platform.connectivity, m_site.probeTarget1, m_site.probeTarget2);
    m_probe->setProbeInterval(m_state.probeInterval);
    m_probe->setUseProxyReader([this] { return m_state.machine.useProxy; });
    // Each answer updates probeResult and connectionStatus, and the status is logged only when it
    // changes.
    m_probe->setStatusCallback([this](int result, const QString& status) {
        m_state.probeResult = result;
        if (m_state.connectionStatus != status)
            qCInfo(lcApp) << "connectionStatus ->" << status;
        m_state.connectionStatus = status;
    });
    m_probe->startProbe();
    // The context is built anew at each call, so the ping sees the proxy, status and touch URL as
    // they are at that moment.
    m_usagePing = std::make_unique<UsagePing>([this] {
        TouchContext context;
        context.connectionStatus = m_state.connectionStatus;
        context.userAgent = m_state.userAgent;
        context.useProxy = m_state.machine.useProxy;
        context.proxy = ProxySettings{m_state.machine.proxyServerName, m_state.machine.proxyPort,
                                      m_state.machine.proxyUsername, m_state.machine.proxyPassword};
        context.imagesDir = m_dirs.images;
        context.touchBaseUrl = m_state.touchBaseUrl;
        context.credentials = CredentialScope::of(m_state.machine.servers);
        return context;
    });
    // Comes after m_usagePing, which DesktopComponents::Uses dereferences.
    createDesktopComponents();
    m_strip->applyHints(m_labels);
    StripNames::apply(*this, *m_strip, m_labels);

    m_state.configFileName = u"config.xml"_s;
    m_state.touchInPage = TouchPages::touchInPage;
    m_state.touchOutPage = TouchPages::touchOutPage;
    m_state.closeState.clear();
    layoutStrip();
}

// The probe stops first so no status callback reaches a window being torn down. Then the app bar
// is removed and the worker threads are ended.
TickerWindow::~TickerWindow() {
    m_probe->stopProbe();
    m_appBar.remove();
    m_threads.terminateAll();
}

// The hooks let commands take the window offline, reload news or restart the configuration chain
// without holding the window itself.
void TickerWindow::createDesktopComponents() {
    DesktopComponents::Hooks hooks{[this] { goOffline(); }, [this] { reloadNews(); }, [this] { restartChain(); }};
    m_desktop = std::make_unique<DesktopComponents>(DesktopComponents::Uses{
        *this, *this, m_platform, m_labels, m_state, m_dirs, m_appBar, m_rowTimer, m_language, m_dialogs,
        m_serverWindows, m_archive, m_config, m_offline, *m_usagePing, std::move(hooks)});
    m_categories.setCommandHandler([this](int tag) { m_desktop->commands().runStripCommand(tag); });
    m_categories.setOwnFeeds(&m_ownFeeds);
    // Built after m_desktop, because it takes the options menu and commands from it.
    m_access = std::make_unique<TickerAccess>(TickerAccess::Uses{
        *this, m_labels, m_platform.shell, m_state, m_desktop->optionsMenu(), m_desktop->commands(), m_dialogs,
        [this] { return m_categories.appBarMenu(); }, [this](bool paused) { return setPaused(paused); }});

    m_alerts = std::make_unique<NewsAlerts>(
        NewsAlerts::Uses{m_state, m_platform.shell, m_labels, m_platform.notifier, m_platform.preferences});
    FlashNews& flash = m_serverWindows.flashNews();
    // flash is captured by reference, so the alert gets the item the flash window holds when it is
    // shown.
    connect(&flash, &FlashNews::shown, this, [this, &flash] { m_alerts->flashShown(flash.item()); });
    DesktopPreferences* preferences = m_platform.preferences;
    // A null preferences object counts as no reduced motion.
    const auto desktopMotion = [preferences] { return preferences && preferences->reducedMotion(); };
    m_dialogs.settingsTarget().setReadingHooks(
        desktopMotion, [this](const ReadingSettings& settings) { applyReading(settings); },
        [this] { m_layout->rebuildInPlace(); });
    // The stored reading settings are applied once here; later changes arrive through the
    // applyReading hook above.
    applyReading(ReadingSettings::read(m_platform.settings, desktopMotion));
}

// The row is reflowed only when reduced motion actually changed and the row holds items. Other
// reading changes only reach the alerts and the flash window.
void TickerWindow::applyReading(const ReadingSettings& settings) {
    m_alerts->apply(settings);
    const bool motionChanged = m_state.reducedMotion != settings.reducedMotion;
    m_state.reducedMotion = settings.reducedMotion;
    // The room between the row's items depends on it.
    if (motionChanged && !m_strip->rowPanel->items().empty())
        reflowRow();
    m_serverWindows.flashNews().setReducedMotion(settings.reducedMotion);
    qCInfo(lcApp) << "reduced motion" << (settings.reducedMotion ? "on" : "off") << "- notified alerts"
                  << (settings.notifyAlerts ? "on" : "off");
}

// With own feeds on the strip they are shown again. Otherwise the category state is reset and the
// current category is downloaded.
void TickerWindow::reloadNews() {
    if (m_state.modes.ownFeedsOnStrip()) {
        m_ownFeeds.show();
        return;
    }
    m_categories.resetCategoryState();
    m_categories.downloadNewsFeed(m_state.currentCategory);
}

// Resets the pipeline before the fresh configuration request "1", as the start-up does when
// online.
void TickerWindow::restartChain() {
    m_pipeline.resetPipeline();
    m_pipeline.requestConfig(u"1"_s);
}

void TickerWindow::closeNow() { m_desktop->shutdown().closeNow(); }

// The event is ignored here; optionsClose asks the user the same way the close button does.
void TickerWindow::closeEvent(QCloseEvent* event) {
    // The ticker's own closes begin the sequence directly or carry a reason; a bare close comes from
    // outside (the window manager's close button or keys) and asks first, as the close button does.
    if (m_state.closeReason.isEmpty() && m_state.closeState.isEmpty()) {
        event->ignore();
        m_desktop->commands().optionsClose();
        return;
    }
    // The shutdown component decides: a false return keeps the window open.
    if (m_desktop->shutdown().requestClose())
        event->accept();
    else
        event->ignore();
}

QString TickerWindow::startPingState() const { return m_usagePing->startPingState(); }

// The menu label's width is read from its size hint before adjustSize resizes it.
void TickerWindow::layoutStrip() {
    StripLayoutInput in;
    in.windowWidth = width();
    in.windowHeight = height();
    in.rowHeight = heightsFor(m_state.user).row;
    in.toolPanelWidth = m_strip->toolPanelWidth();
    in.servicesVisible = m_strip->servicesPanel->isVisibleTo(this);
    in.servicesWidth = m_strip->servicesPanel->width();
    in.menuLabelWidth = m_strip->menuLabel->sizeHint().width();
    m_strip->menuLabel->adjustSize();
    m_strip->applyLayout(zavnews::layoutStrip(in));
}

// A colour text that does not parse falls back to black and logs a warning.
void TickerWindow::setBorderColor(const QString& colorText) {
    QColor color = colorFromText(colorText);
    if (!color.isValid()) {
        qCWarning(lcTicker) << "border colour" << colorText << "is not a colour; using black";
        color = Qt::black;
    }
    m_strip->setBorderColor(color);
}

// A 12-hour clock without leading zero, e.g. 15:07 shows as "3:07 PM".
void TickerWindow::showTime() { m_strip->timeLabel->setText(QTime::currentTime().toString(u"h:mm AP"_s)); }

// After closing began the clock stops updating, even if a tick is still queued.
void TickerWindow::onClockTimer() {
    if (m_state.closeState == u"Closed"_s)
        return;
    showTime();
}

void TickerWindow::showLamps(bool green, bool red, bool serverFailure) {
    m_strip->onlineLamp->setVisible(green);
    m_strip->offlineLamp->setVisible(red);
    m_strip->serverFailureLamp->setVisible(serverFailure);
    m_strip->toolPanel->adjustSize();
    layoutStrip();
}

// No-op once closed. Otherwise the red lamp is shown, and the row, progress and status are hidden.
// The refresh clocks stop, the categories switch to their offline entries, and pending workers are
// marked deleted so their late results are dropped.
void TickerWindow::goOffline() {
    if (m_state.closeState == u"Closed"_s)
        return;
    showLamps(false, true, false);
    m_rowTimer.stop();
    m_strip->rowPanel->hide();
    m_strip->progressPanel->hide();
    m_strip->invalidAddressLabel->hide();
    m_pipeline.stopRefreshClocks();
    m_categories.showOfflineEntries();
    setDisplayState(u"No_Net_Connection"_s);
    m_state.modes.networkLost();
    m_threads.markAllDeleted();
}

// FeedOffer::wanted weighs the service state, whether subscriptions exist, and the stored offered
// flag. The offer runs on a zero-delay timer, so its dialog opens from the event loop.
void TickerWindow::offerFeedsOnce() {
    if (!FeedOffer::wanted(m_state.modes.newsService(), !m_ownFeeds.subscriptions().isEmpty(),
                           m_platform.settings.read(Hive::User, FeedOffer::kOfferedSetting)))
        return;
    // Asked from the event loop, not from inside the start-up.
    QTimer::singleShot(0, this, [this] { FeedOffer({m_platform, m_state.modes, m_ownFeeds, this, &m_labels}).run(); });
}

// A new FeedCache is returned at each call. The callback lets it recreate the data folders if they
// are gone when it writes.
FeedCache TickerWindow::feedCache() {
    return FeedCache(m_crypt, m_platform.settings, m_dirs.newsCache, m_dirs.adsCache, [this] { m_dirs.create(); });
}

// This setter and the two below log only a change but always store the value.
void TickerWindow::setDisplayMode(const QString& mode) {
    if (m_state.displayMode != mode)
        qCInfo(lcApp) << "displayMode ->" << mode;
    m_state.displayMode = mode;
}

void TickerWindow::setDisplayState(const QString& state) {
    if (m_state.displayState != state)
        qCInfo(lcApp) << "displayState ->" << state;
    m_state.displayState = state;
}

void TickerWindow::setStatus(const QString& statusKey) {
    if (m_state.statusKey != statusKey)
        qCInfo(lcApp) << "statusKey ->" << statusKey;
    m_state.statusKey = statusKey;
    const StatusHintContext context{m_state.serverIndex, m_state.archiveServerIndex, m_state.archiveDay};
    // Without a hint for the key, the drop button keeps its previous tooltip.
    if (const std::optional<QString> hint = statusHint(statusKey, m_labels, context))
        m_strip->dropButton->setToolTip(*hint);
}

// Called from the constructor before the desktop components exist. The painter is made first
// because both the layout and the panel's behind-painter use it.
void TickerWindow::createTickerComponents() {
    TickerPanel& panel = *m_strip->rowPanel;
    m_painter = std::make_unique<StripPainter>(m_state, panel, *this, m_pictures);
    LayoutHooks hooks;
    hooks.hideDownloadProgress = [this] { m_strip->progressPanel->hide(); };
    hooks.hideStatusLabel = [this] { m_strip->invalidAddressLabel->hide(); };
    hooks.setMenuCaption = [this](const QString& caption) {
        m_strip->menuLabel->setText(caption);
        m_strip->menuLabel->setToolTip(QString());
        layoutStrip();
    };
    hooks.showLamps = [this](bool green, bool red, bool serverFailure) { showLamps(green, red, serverFailure); };
    hooks.liveLayoutDone = [this] { liveLayoutBookkeeping(); };
    hooks.prefetchExpandedView = [this](int adIndex) { m_adPictures.prefetchExpandedView(adIndex); };
    hooks.setDisplayMode = [this](const QString& mode) { setDisplayMode(mode); };
    hooks.setDisplayState = [this](const QString& state) { setDisplayState(state); };
    hooks.setStatus = [this](const QString& key) { setStatus(key); };
    // When the app bar does not take over the new height, the window resizes itself to the font's
    // strip height; the strip is laid out in both cases.
    hooks.rowFontChanged = [this](const QFont& font) {
        // The bar places a docked strip; one it does not place takes the height itself.
        const int height = stripHeights(font).window;
        if (!m_appBar.shownHeightChanged() && height != this->height())
            resize(width(), height);
        layoutStrip();
    };
    m_layout = std::make_unique<TickerLayout>(m_state, m_platform.settings, m_platform.sound, m_dirs, panel, *m_painter,
                                              m_pictures, *this, m_rowTimer, std::move(hooks));

    ScrollHooks scrollHooks;
    scrollHooks.refreshConfig = [this] { restartChain(); };
    scrollHooks.refreshNews = [this] { reloadNews(); };
    scrollHooks.goOffline = [this] { goOffline(); };
    scrollHooks.showCache = [this] { m_offline.showCache(); };
    m_scroll =
        std::make_unique<ScrollEngine>(m_state, m_platform.settings, panel, *this, m_rowTimer, std::move(scrollHooks));

    panel.setBehindPainter([this](QPainter& painter, const QRect& area) { m_painter->paintWindow(painter, area); });
    // The row timer moves to the native stage only when the panel accepts it.
    if (m_platform.rowStage && panel.useStage(m_platform.rowStage))
        m_rowTimer.setStage(m_platform.rowStage);
    connect(&m_rowTimer, &ScrollTimer::timeout, this, &TickerWindow::onRowTimer);
    // Collapsed, the row's clock rests; the refreshes that wait for the end of its pass must not.
    m_rowTimer.setPassEndReader([this] { return m_scroll->msToPassEnd(); });
    connect(&m_rowTimer, &ScrollTimer::passEndWhileResting, this, [this] { m_scroll->passEndWhileResting(); });
    connect(m_strip->dropButton, &QToolButton::clicked, this, [this] { m_categories.popUpAtMenuButton(); });
    connect(m_strip->pauseButton, &QToolButton::clicked, this, &TickerWindow::onPauseClicked);
    connect(m_strip->forwardButton, &QToolButton::pressed, this, &TickerWindow::onForwardPressed);
    connect(m_strip->forwardButton, &QToolButton::released, this, &TickerWindow::onForwardReleased);
    connect(m_strip->backButton, &QToolButton::pressed, this, &TickerWindow::onBackPressed);
    connect(m_strip->backButton, &QToolButton::released, this, &TickerWindow::onBackReleased);
}

void TickerWindow::onTimeClicked() { m_desktop->commands().onTimeClicked(); }

void TickerWindow::applyEnergySection(const MoreServicesSection& section) {
    interaction().energy().applyEnergySection(section);
}

// Does nothing before the desktop components exist.
void TickerWindow::hideEnergyService() {
    if (m_desktop)
        interaction().energy().hideEnergyService();
}

// Alerts see the headlines only when they exist, since a live row can be built before
// createDesktopComponents runs.
void TickerWindow::buildLiveRow() {
    m_layout->buildLiveRow();
    if (m_alerts)
        m_alerts->headlinesArrived(m_state.news);
}

void TickerWindow::buildCachedRow() { m_layout->buildCachedRow(); }

void TickerWindow::buildDemoRow() { m_layout->buildDemoRow(); }

void TickerWindow::reflowRow() { m_layout->reflowRow(); }

void TickerWindow::paintBorders() { setBorderColor(m_state.machine.borderColor); }

void TickerWindow::onRowTimer() { m_scroll->onRowTimer(); }

void TickerWindow::onPauseClicked() { m_scroll->onPauseClicked(); }

bool TickerWindow::setPaused(bool paused) { return m_scroll->setPaused(paused); }

void TickerWindow::refresh() { m_desktop->commands().onRefreshClicked(); }

bool TickerWindow::openHeadlines() { return m_access->openHeadlinesAtStrip(); }

void TickerWindow::onForwardPressed() { m_scroll->onForwardPressed(); }

void TickerWindow::onForwardReleased() { m_scroll->onForwardReleased(); }

void TickerWindow::onBackPressed() { m_scroll->onBackPressed(); }

void TickerWindow::onBackReleased() { m_scroll->onBackReleased(); }

// An empty archiveMode means live news: the refresh clock restarts from the category's minutes and
// the status says online. Archive rows only set the archive status. In both cases flash news
// starts if enabled and its timer is idle.
void TickerWindow::liveLayoutBookkeeping() {
    if (m_state.archiveMode.isEmpty()) {
        m_pipeline.startNewsRefreshClock(m_categories.newsRefreshMinutes());
        m_categories.recordShownCategory();
        m_strip->menuLabel->setToolTip(m_categories.currentCaption());
        setStatus(u"Running online From Server"_s);
    } else {
        setStatus(u"Running online Archive From Server"_s);
    }
    FlashNews& flash = m_serverWindows.flashNews();
    if (flash.isEnabled() && !m_flashTimer.isActive())
        flash.startFlashNews();
}

StripHooks TickerWindow::stripHooks() {
    return StripHooks({*this, m_state, m_dirs, m_appBar, m_pipeline, m_categories, m_rowTimer, m_configCheckTimer,
                       m_connectionCheckTimer, m_newsRefreshTimer, [this] { closeForUpdate(); },
                       [this](const QDate& day) { m_archive.showDay(day); }});
}

// closeReason and closeState are set before exit, so the clock and goOffline become no-ops. A
// closeEvent then takes the shutdown path instead of asking the user.
void TickerWindow::closeForUpdate() {
    qCInfo(lcApp) << "closing for the update";
    m_state.closeReason = u"Update"_s;
    m_state.closeState = u"Closed"_s;
    m_state.modes.closingBegan();
    m_rowTimer.stop();
    m_appBar.stopForClosing();
    hide();
    QCoreApplication::exit(0);
}

// Posted rather than run at once, so the start-up runs from the event loop after activation
// handling. Repeated posts are harmless because run returns once startupDone is set.
void TickerWindow::onActivated() { QCoreApplication::postEvent(this, new QEvent(WM_TICKER_STARTUP)); }

// Worker events are offered to the pipeline, and only the ones it handles stop here. Activation
// posts the start-up and is still passed on to QWidget.
bool TickerWindow::event(QEvent* event) {
    if (event->type() == WM_TICKER_STARTUP) {
        m_startup.run();
        return true;
    }
    // Child widgets announce themselves while the window is still being built, before the
    // pipeline exists: only download messages may reach it.
    if (WorkerEvent::isWorkerEventType(event->type()) && m_pipeline.handleWorkerEvent(event))
        return true;
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QWidget::event(event);
}

// The row timer is suspended when the strip is collapsed or hidden, and runs again otherwise.
void TickerWindow::updateRowClock() {
    // Nothing of the row can be seen while the strip is collapsed or not on screen: its clock rests.
    m_rowTimer.setSuspended(m_state.modes.collapsed() || !isVisible());
}

void TickerWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateRowClock();
}

// showEvent re-checks the row clock and, until the start-up has run, requests it as activation
// does.
void TickerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateRowClock();
    // A dock window may never be activated by the window manager; its first showing starts it too.
    if (!m_state.startupDone)
        onActivated();
}

// The painter handles the border and background for the damaged rectangle only.
void TickerWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_painter->paintWindow(painter, event->rect());
}

// A width change under reduced motion reflows the row, which is skipped if the layout does not
// exist yet or the row is empty.
void TickerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutStrip();
    // Under reduced motion the room between the row's items is the strip's width.
    if (m_state.reducedMotion && event->oldSize().width() != width() && m_layout && !m_strip->rowPanel->items().empty())
        reflowRow();
}

} // namespace zavnews
