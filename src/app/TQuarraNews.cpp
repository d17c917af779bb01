/*
 * Builds the ticker strip window and wires its parts together: strip controls, app bar, language,
 * connectivity probe, usage ping, ticker layout, scroll engine and desktop components. Most of
 * these share the one ticker state and the data directories. The window holds little logic of its
 * own. Its timers and buttons forward to the pipeline, the scroll engine or the desktop commands,
 * and hooks passed at construction let those parts call back to show lamps, set the caption,
 * change the display state or go offline. Startup runs from an event posted on activation or first
 * showing. Closing goes through the desktop shutdown sequence.
 */
#include "TQuarraNews.h"

#include "DarkSkin.h"
#include "StripControls.h"
#include "StripInteraction.h"
#include "TickerEvents.h"
#include "core/GlobalDirectory.h"
#include "desktop/StripLayout.h"
#include "feeds/FeedCache.h"
#include "lang/StatusHint.h"
#include "net/ConnectivityProbe.h"
#include "net/TouchPages.h"
#include "net/UsagePing.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ConfigRules.h"
#include "ticker/ColorText.h"
#include "ticker/ScrollEngine.h"
#include "ticker/StripPainter.h"
#include "ticker/TickerLayout.h"
#include "ticker/TickerPanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QToolButton>
#include <QTime>

using namespace Qt::StringLiterals;

namespace zavnews {

// The body's order matters. The data directories are fixed before createTickerComponents passes
// them to the layout. The usage ping exists before createDesktopComponents dereferences it. The
// language is loaded before applyHints reads tool tips from the labels.
TQuarraNews::TQuarraNews(Platform platform, SiteDefaults site, LanguageChoice language, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_platform(platform),
      m_site(std::move(site)),
      m_strip(std::make_unique<StripControls>(this)),
      m_appBar(platform.appBar, platform.settings, platform.prompter, m_labels),
      m_startup(*this),
      m_language(m_labels, platform.settings, platform.prompter, m_crypt, std::move(language), m_site.webAddress) {
    setObjectName(u"QuarraNews"_s);
    setWindowTitle(u"QuarraNews"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(darkSkinStyleSheet());
    // The strip starts as wide as the screen and 30 pixels tall; the layoutStrip call at the end
    // places the controls for that size.
    resize(m_platform.appBar.screenRect().width(), 30);

    // The row runs in the direction of its category, whatever direction the interface language has.
    m_strip->tickerViewport->setLayoutDirection(Qt::LeftToRight);
    m_strip->lblInvalidurl->clear();
    m_strip->lblmenu->clear();
    m_state.connectionStatus.clear();

    connect(&m_dialogs, &TickerDialogs::languageChanged, this, &TQuarraNews::languageChanged);
    connect(&m_dialogs, &TickerDialogs::settingsWindowChanged, this, &TQuarraNews::settingsWindowChanged);
    m_language.loadAtStart();

    m_appBar.setLayoutCallback([this] { layoutStrip(); });
    // On X11 the row is drawn in a native window of its own; the line must be one too to lie above it.
    if (m_platform.rowStage)
        m_strip->pnlAutoHide->setAttribute(Qt::WA_NativeWindow);
    // The line is raised each time it is shown, so it lies above the row and the other controls.
    connect(&m_appBar, &AppBar::autoHideLineChanged, m_strip->pnlAutoHide, [this](bool visible) {
        m_strip->pnlAutoHide->setVisible(visible);
        if (visible)
            m_strip->pnlAutoHide->raise();
    });
    // Nothing of the row can be seen while collapsed: its clock rests.
    connect(&m_appBar, &AppBar::collapsedChanged, this, [this](bool collapsed) {
        m_state.modes.collapsedChanged(collapsed);
        updateRowClock();
    });
    m_appBar.startUp(this);
    // The collapsed state and the line's visibility are read once after startUp, so both are right
    // even before either signal fires.
    m_state.modes.collapsedChanged(m_appBar.collapsed());
    m_strip->pnlAutoHide->setVisible(m_appBar.autoHideLineVisible());

    m_state.startupDone = false;
    m_state.playNowMarker = u"PlayNow"_s;
    m_state.displayState.clear();

    // The same folder the process entry chose: a stored value that fails the folder rules is passed over.
    m_state.globalDirectory = GlobalDirectory::inUse(m_platform.settings, m_platform.folders);
    m_dirs = DataDirectories::fromGlobal(m_state.globalDirectory);

    // The clock label is refreshed every second; showTime runs first so the label is not blank for
    // the first second.
    tmrTime.setInterval(1000);
    connect(&tmrTime, &QTimer::timeout, this, &TQuarraNews::tmrTimeTimer);
    showTime();
    tmrTime.start();
    // The row's scroll timer gets a 25 ms interval here but is not started in this constructor.
    Timer1.setInterval(25);
    createTickerComponents();
    // The connection checks run from creation; they wait for the first check's answer.
    tmrcheck.setInterval(10000);
    tmrQuickCheckForInternet.setInterval(2000);
    // These three timers get one-second intervals but are not started here.
    tmr_news_refresh.setInterval(1000);
    tmr_config_refresh.setInterval(1000);
    tmrFlash.setInterval(1000);
    connect(&tmrcheck, &QTimer::timeout, this, [this] { m_pipeline.tmrcheckTimer(); });
    connect(&tmrQuickCheckForInternet, &QTimer::timeout, this, [this] { m_pipeline.tmrQuickCheckForInternetTimer(); });
    connect(&tmr_news_refresh, &QTimer::timeout, this, [this] { m_pipeline.tmr_news_refreshTimer(); });
    connect(&tmr_config_refresh, &QTimer::timeout, this, [this] { m_pipeline.tmr_config_refreshTimer(); });
    tmrcheck.start();
    tmrQuickCheckForInternet.start();

    // ConfigRules chooses the user agent from the stored settings, the site file's value and the
    // built-in one.
    m_state.userAgent =
        ConfigRules::startUserAgent(m_platform.settings, m_site.userAgent, SiteDefaults::builtIn().userAgent);
    m_state.archiveMinDate = m_platform.settings.read(Hive::Machine, u"ArchiveMinDate"_s);

    // The 2000 ms probe interval is kept in the state as well as given to the probe.
    m_state.probeInterval = 2000;
    m_probe = std::make_unique<ConnectivityProbe>(m_platform.connectivity, m_site.probeTarget1, m_site.probeTarget2);
    m_probe->setProbeInterval(m_state.probeInterval);
    // The proxy choice is read on each use, so a later change to machine.useProxy reaches the
    // probe without restarting it.
    m_probe->setUseProxyReader([this] { return m_state.machine.useProxy; });
    m_probe->setStatusCallback([this](int result, const QString& status) {
        m_state.probeResult = result;
        // Only a change is logged, but the result and status are stored on every callback.
        if (m_state.connectionStatus != status)
            qCInfo(lcApp) << "connectionStatus ->" << status;
        m_state.connectionStatus = status;
    });
    m_probe->StartProbe();
    // The context is rebuilt on each call from the current state, so the ping sees the latest
    // status, proxy settings and credentials.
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
    createDesktopComponents();
    m_strip->applyHints(m_labels);

    m_state.configFileName = u"config.xml"_s;
    m_state.touchInPage = TouchPages::touchInPage;
    m_state.touchOutPage = TouchPages::touchOutPage;
    m_state.closeState.clear();
    // Runs last, after every child widget exists and the hints have been applied.
    layoutStrip();
}

TQuarraNews::~TQuarraNews() {
    m_probe->StopProbe();
    m_appBar.remove();
    m_threads.terminateAll();
}

void TQuarraNews::createDesktopComponents() {
    // These hooks let desktop commands go offline, reload the news or restart the config chain
    // through this window.
    DesktopComponents::Hooks hooks{[this] { goOffline(); }, [this] { reloadNews(); }, [this] { restartChain(); }};
    m_desktop = std::make_unique<DesktopComponents>(DesktopComponents::Uses{
        *this, *this, m_platform, m_labels, m_state, m_dirs, m_appBar, Timer1, m_language, m_dialogs,
        m_serverWindows, m_archive, m_config, m_offline, *m_usagePing, std::move(hooks)});
    // Category menu commands are passed by tag to the desktop strip commands, so m_desktop must
    // exist before a command arrives.
    m_categories.setCommandHandler([this](int tag) { m_desktop->commands().runStripCommand(tag); });
}

void TQuarraNews::reloadNews() {
    resetCategoryState();
    downloadNewsFeed(m_state.currentCategory);
}

void TQuarraNews::restartChain() {
    // Restarting clears the pipeline, then asks server "1" for the config again.
    ResetPipeline();
    requestConfig(u"1"_s);
}

void TQuarraNews::closeNow() { m_desktop->shutdown().closeNow(); }

void TQuarraNews::closeEvent(QCloseEvent* event) {
    // The ticker's own closes begin the sequence directly or carry a reason; a bare close comes from
    // outside (the window manager's close button or keys) and asks first, as the close button does.
    if (m_state.closeReason.isEmpty() && m_state.closeState.isEmpty()) {
        event->ignore();
        m_desktop->commands().optionsClose();
        return;
    }
    // The shutdown sequence decides whether the window may really close; when it refuses, the
    // close event is ignored.
    if (m_desktop->shutdown().FormClose())
        event->accept();
    else
        event->ignore();
}

QString TQuarraNews::startPingState() const { return m_usagePing->startPingState(); }

void TQuarraNews::layoutStrip() {
    StripLayoutInput in;
    // The caption's width is taken from its size hint before adjustSize resizes the label.
    in.windowWidth = width();
    in.windowHeight = height();
    in.toolPanelWidth = m_strip->toolPanelWidth();
    in.servicesVisible = m_strip->pnlServices->isVisibleTo(this);
    in.servicesWidth = m_strip->pnlServices->width();
    in.menuLabelWidth = m_strip->lblmenu->sizeHint().width();
    m_strip->lblmenu->adjustSize();
    // zavnews::layoutStrip is the free layout function, not this method; its result is applied to
    // the controls.
    m_strip->applyLayout(zavnews::layoutStrip(in));
}

void TQuarraNews::setBorderColor(const QString& colorText) {
    // An unparsable colour is logged and replaced by black, so the borders are always given a
    // colour.
    QColor color = colorFromText(colorText);
    if (!color.isValid()) {
        qCWarning(lcTicker) << "border colour" << colorText << "is not a colour; using black";
        color = Qt::black;
    }
    m_strip->setBorderColor(color);
}

// A 12-hour clock with AM/PM and no leading zero on the hour, e.g. "9:05 PM".
void TQuarraNews::showTime() { m_strip->lblTime->setText(QTime::currentTime().toString(u"h:mm AP"_s)); }

void TQuarraNews::tmrTimeTimer() {
    // After closing, the label stops changing even though the timer keeps firing.
    if (m_state.closeState == u"Closed"_s)
        return;
    showTime();
}

void TQuarraNews::showLamps(bool green, bool red, bool serverFailure) {
    m_strip->shpgreen->setVisible(green);
    m_strip->shpred->setVisible(red);
    m_strip->shpServerFailure->setVisible(serverFailure);
    // The tool panel's width depends on which lamps are shown, so it is resized and the whole
    // strip is laid out again.
    m_strip->picnet->adjustSize();
    layoutStrip();
}

void TQuarraNews::goOffline() {
    // Once the ticker has closed, going offline does nothing.
    if (m_state.closeState == u"Closed"_s)
        return;
    showLamps(false, true, false);
    // The row's timer and the refresh clocks stop before the offline entries and state are set,
    // and the worker threads are marked deleted last.
    Timer1.stop();
    m_strip->picTickerPanel->hide();
    m_strip->pnlDownloadProgress1->hide();
    m_strip->lblInvalidurl->hide();
    m_pipeline.stopRefreshClocks();
    m_categories.showOfflineEntries();
    setDisplayState(u"No_Net_Connection"_s);
    m_state.offlineMode = true;
    m_state.modes.networkLost();
    m_threads.markAllDeleted();
}

void TQuarraNews::requestConfig(const QString& serverIndex) { m_pipeline.RequestConfig(serverIndex); }

FeedCache TQuarraNews::feedCache() {
    // Each call builds a new FeedCache over the news and ad caches; the callback lets it create
    // the data folders when it needs them.
    return FeedCache(m_crypt, m_platform.settings, m_dirs.newsCache, m_dirs.adsCache, [this] { m_dirs.create(); });
}

void TQuarraNews::setDisplayMode(const QString& mode) {
    // Only a change is logged, but the mode is stored every time.
    if (m_state.displayMode != mode)
        qCInfo(lcApp) << "displayMode ->" << mode;
    m_state.displayMode = mode;
}

void TQuarraNews::setDisplayState(const QString& state) {
    if (m_state.displayState != state)
        qCInfo(lcApp) << "displayState ->" << state;
    m_state.displayState = state;
}

void TQuarraNews::setStatus(const QString& statusKey) {
    if (m_state.statusKey != statusKey)
        qCInfo(lcApp) << "statusKey ->" << statusKey;
    m_state.statusKey = statusKey;
    // A hint's text can name the live server, the archive server or the archive day, so all three
    // are passed.
    const StatusHintContext context{m_state.serverIndex, m_state.archiveServerIndex, m_state.archiveDay};
    // A key with no hint leaves the drop button's previous tool tip in place.
    if (const std::optional<QString> hint = statusHint(statusKey, m_labels, context))
        m_strip->cmdDrop1->setToolTip(*hint);
}

void TQuarraNews::createTickerComponents() {
    TickerPanel& panel = *m_strip->picTickerPanel;
    // The painter is made first because TickerLayout takes it.
    m_painter = std::make_unique<StripPainter>(m_state, panel, *this, m_pictures);
    LayoutHooks hooks;
    hooks.hideDownloadProgress = [this] { m_strip->pnlDownloadProgress1->hide(); };
    hooks.hideStatusLabel = [this] { m_strip->lblInvalidurl->hide(); };
    // A new caption clears the caption's tool tip and lays out the strip again, because the
    // caption's width moves the row's left edge.
    hooks.setMenuCaption = [this](const QString& caption) {
        m_strip->lblmenu->setText(caption);
        m_strip->lblmenu->setToolTip(QString());
        layoutStrip();
    };
    hooks.showLamps = [this](bool green, bool red, bool serverFailure) { showLamps(green, red, serverFailure); };
    hooks.liveLayoutDone = [this] { liveLayoutBookkeeping(); };
    hooks.prefetchExpandedView = [this](int adIndex) { m_adPictures.prefetchExpandedView(adIndex); };
    hooks.setDisplayMode = [this](const QString& mode) { setDisplayMode(mode); };
    hooks.setDisplayState = [this](const QString& state) { setDisplayState(state); };
    hooks.setStatus = [this](const QString& key) { setStatus(key); };
    m_layout = std::make_unique<TickerLayout>(m_state, m_platform.settings, m_platform.sound, m_dirs, panel,
                                              *m_painter, m_pictures, *this, Timer1, std::move(hooks));

    ScrollHooks scrollHooks;
    scrollHooks.refreshConfig = [this] { restartChain(); };
    scrollHooks.refreshNews = [this] { reloadNews(); };
    scrollHooks.goOffline = [this] { goOffline(); };
    scrollHooks.showCache = [this] { showCache(); };
    m_scroll = std::make_unique<ScrollEngine>(m_state, m_platform.settings, panel, *this, Timer1, std::move(scrollHooks));

    // The panel paints what lies behind the row through the same FormPaint that the window's
    // paintEvent uses.
    panel.setBehindPainter([this](QPainter& painter, const QRect& area) { m_painter->FormPaint(painter, area); });
    // On a platform with a row stage, the timer drives that stage only if the panel accepted it.
    if (m_platform.rowStage && panel.useStage(m_platform.rowStage))
        Timer1.setStage(m_platform.rowStage);
    connect(&Timer1, &ScrollTimer::timeout, this, &TQuarraNews::Timer1Timer);
    // Collapsed, the row's clock rests; the refreshes that wait for the end of its pass must not.
    Timer1.setPassEndReader([this] { return m_scroll->msToPassEnd(); });
    connect(&Timer1, &ScrollTimer::passEndWhileResting, this, [this] { m_scroll->passEndWhileResting(); });
    // The drop button pops up the category menu; the left and right speed buttons act while
    // pressed and stop on release.
    connect(m_strip->cmdDrop1, &QToolButton::clicked, this, [this] { m_categories.popUpAtDropButton(); });
    connect(m_strip->spdPause, &QToolButton::clicked, this, &TQuarraNews::spdPauseClick);
    connect(m_strip->spdRight, &QToolButton::pressed, this, &TQuarraNews::spdRightMouseDown);
    connect(m_strip->spdRight, &QToolButton::released, this, &TQuarraNews::spdRightMouseUp);
    connect(m_strip->spdLeft, &QToolButton::pressed, this, &TQuarraNews::spdLeftMouseDown);
    connect(m_strip->spdLeft, &QToolButton::released, this, &TQuarraNews::spdLeftMouseUp);
}

void TQuarraNews::lblTimeClick() { m_desktop->commands().lblTimeClick(); }

void TQuarraNews::applyEnergySection(const MoreServicesSection& section) {
    interaction().energy().applyEnergySection(section);
}

void TQuarraNews::hideEnergyService() {
    // Does nothing until createDesktopComponents has built m_desktop.
    if (m_desktop)
        interaction().energy().hideEnergyService();
}

void TQuarraNews::SetupTicker() { m_layout->SetupTicker(); }

void TQuarraNews::CacheSetupTicker() { m_layout->CacheSetupTicker(); }

void TQuarraNews::DemoSetupTicker() { m_layout->DemoSetupTicker(); }

void TQuarraNews::ReflowTicker() { m_layout->ReflowTicker(); }

void TQuarraNews::PaintBorders() { setBorderColor(m_state.machine.borderColor); }

void TQuarraNews::Timer1Timer() { m_scroll->Timer1Timer(); }

void TQuarraNews::spdPauseClick() { m_scroll->spdPauseClick(); }

void TQuarraNews::spdRightMouseDown() { m_scroll->spdRightMouseDown(); }

void TQuarraNews::spdRightMouseUp() { m_scroll->spdRightMouseUp(); }

void TQuarraNews::spdLeftMouseDown() { m_scroll->spdLeftMouseDown(); }

void TQuarraNews::spdLeftMouseUp() { m_scroll->spdLeftMouseUp(); }

void TQuarraNews::ResetPipeline() { m_pipeline.ResetPipeline(); }

void TQuarraNews::resetCategoryState() { m_categories.resetCategoryState(); }

void TQuarraNews::downloadNewsFeed(int category) { m_categories.downloadNewsFeed(category); }

void TQuarraNews::liveLayoutBookkeeping() {
    // An empty archiveMode means the live feed; only then are the news refresh clock, the shown
    // category and the caption's tool tip updated.
    if (m_state.archiveMode.isEmpty()) {
        m_pipeline.startNewsRefreshClock(m_categories.newsRefreshMinutes());
        m_categories.recordShownCategory();
        m_strip->lblmenu->setToolTip(m_categories.currentCaption());
        setStatus(u"Running online From Server"_s);
    } else {
        setStatus(u"Running online Archive From Server"_s);
    }
    FlashNews& flash = m_serverWindows.flashNews();
    // Flash news starts only when it is enabled and tmrFlash is not already running, so a repeated
    // layout does not restart it.
    if (flash.isEnabled() && !tmrFlash.isActive())
        flash.StartFlashNews();
}

StripHooks TQuarraNews::stripHooks() {
    // The last two callbacks let strip interaction close the ticker for an update or show an
    // archive day.
    return StripHooks({*this, m_state, m_dirs, m_appBar, m_pipeline, m_categories, Timer1, tmrcheck,
                       tmrQuickCheckForInternet, tmr_news_refresh, [this] { closeForUpdate(); },
                       [this](const QDate& day) { m_archive.showDay(day); }});
}

void TQuarraNews::closeForUpdate() {
    qCInfo(lcApp) << "closing for the update";
    // The reason and the Closed state are set before hiding and exiting, so closeEvent,
    // tmrTimeTimer and goOffline all see the ticker as closed.
    m_state.closeReason = u"Update"_s;
    m_state.closeState = u"Closed"_s;
    m_state.modes.closingBegan();
    Timer1.stop();
    m_appBar.stopForClosing();
    hide();
    // The event loop ends with code 0; the window is hidden, not closed through closeEvent.
    QCoreApplication::exit(0);
}


void TQuarraNews::FormActivate() {
    // Startup is posted instead of run here, so it runs from the event loop after the activation
    // or show has been handled.
    QCoreApplication::postEvent(this, new QEvent(WM_TICKER_STARTUP));
}

bool TQuarraNews::event(QEvent* event) {
    if (event->type() == WM_TICKER_STARTUP) {
        // The posted startup event is consumed here and never reaches QWidget::event.
        m_startup.run();
        return true;
    }
    // Child widgets announce themselves while the window is still being built, before the
    // pipeline exists: only download messages may reach it.
    if (WorkerEvent::isWorkerEventType(event->type()) && m_pipeline.handleWorkerEvent(event))
        return true;
    // Every activation posts a startup event, not only the first one.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TQuarraNews::updateRowClock() {
    // Nothing of the row can be seen while the strip is collapsed or not on screen: its clock rests.
    Timer1.setSuspended(m_state.modes.collapsed() || !isVisible());
}

void TQuarraNews::hideEvent(QHideEvent* event) {
    // Both hiding and showing recompute whether the row's clock rests.
    QWidget::hideEvent(event);
    updateRowClock();
}

void TQuarraNews::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateRowClock();
    // A dock window may never be activated by the window manager; its first showing starts it too.
    if (!m_state.startupDone)
        FormActivate();
}

void TQuarraNews::paintEvent(QPaintEvent* event) {
    // The whole window is drawn by the strip painter, limited to the rectangle that needs
    // repainting.
    QPainter painter(this);
    m_painter->FormPaint(painter, event->rect());
}

void TQuarraNews::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every size change lays out the strip again, so the controls follow the window's width.
    layoutStrip();
}

} // namespace zavnews
