#include "TQuarraNews.h"

#include "DarkSkin.h"
#include "StripControls.h"
#include "TickerEvents.h"
#include "desktop/StripLayout.h"
#include "lang/StatusHint.h"
#include "net/ConnectivityProbe.h"
#include "net/TouchPages.h"
#include "net/UsagePing.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "ticker/ColorText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QTime>

using namespace Qt::StringLiterals;

namespace zavnews {

TQuarraNews::TQuarraNews(Platform platform, SiteDefaults site, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_platform(platform),
      m_site(std::move(site)),
      m_strip(std::make_unique<StripControls>(this)),
      m_appBar(platform.appBar, platform.settings, platform.prompter, m_labels),
      m_startup(*this) {
    setObjectName(u"QuarraNews"_s);
    setWindowTitle(u"QuarraNews"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(darkSkinStyleSheet());
    resize(m_platform.appBar.screenRect().width(), 30);

    m_strip->lblInvalidurl->clear();
    m_strip->lblmenu->clear();
    m_state.connectionStatus.clear();

    m_labels.loadDefaults(m_platform.settings, m_site.webAddress);

    m_appBar.setLayoutCallback([this] { layoutStrip(); });
    m_appBar.startUp(this);
    m_strip->pnlAutoHide->setVisible(m_appBar.autoHideLineVisible());

    m_state.startupDone = false;
    m_state.playNowMarker = u"PlayNow"_s;
    m_state.displayState.clear();

    m_state.globalDirectory = m_platform.settings.read(Hive::Machine, u"GlobalDirectory"_s);
    m_dirs = DataDirectories::fromGlobal(m_state.globalDirectory);

    tmrTime.setInterval(1000);
    connect(&tmrTime, &QTimer::timeout, this, &TQuarraNews::tmrTimeTimer);
    showTime();
    tmrTime.start();
    Timer1.setInterval(25);
    tmrcheck.setInterval(10000);
    tmrQuickCheckForInternet.setInterval(2000);

    m_state.userAgent = m_platform.settings.read(Hive::Machine, u"UserAgent"_s);
    if (m_state.userAgent.isEmpty())
        m_state.userAgent = m_site.userAgent;
    m_state.archiveMinDate = m_platform.settings.read(Hive::Machine, u"ArchiveMinDate"_s);

    m_state.probeInterval = 2000;
    m_probe = std::make_unique<ConnectivityProbe>(m_platform.connectivity, m_site.probeTarget1, m_site.probeTarget2);
    m_probe->setProbeInterval(m_state.probeInterval);
    m_probe->setUseProxyReader([this] { return m_state.machine.useProxy; });
    m_probe->setStatusCallback([this](int result, const QString& status) {
        m_state.probeResult = result;
        if (m_state.connectionStatus != status)
            qCInfo(lcApp) << "connectionStatus ->" << status;
        m_state.connectionStatus = status;
    });
    m_probe->StartProbe();
    m_usagePing = std::make_unique<UsagePing>([this] {
        TouchContext context;
        context.connectionStatus = m_state.connectionStatus;
        context.userAgent = m_state.userAgent;
        context.useProxy = m_state.machine.useProxy;
        context.proxy = ProxySettings{m_state.machine.proxyServerName, m_state.machine.proxyPort,
                                      m_state.machine.proxyUsername, m_state.machine.proxyPassword};
        context.imagesDir = m_dirs.images;
        context.touchBaseUrl = m_state.touchBaseUrl;
        return context;
    });
    m_strip->applyHints(m_labels);

    m_state.configFileName = u"config.xml"_s;
    m_state.touchInPage = TouchPages::touchInPage;
    m_state.touchOutPage = TouchPages::touchOutPage;
    m_state.closeState.clear();
    layoutStrip();
}

TQuarraNews::~TQuarraNews() {
    m_probe->StopProbe();
    m_appBar.remove();
    m_threads.terminateAll();
}

QString TQuarraNews::startPingState() const { return m_usagePing->startPingState(); }

void TQuarraNews::layoutStrip() {
    StripLayoutInput in;
    in.windowWidth = width();
    in.windowHeight = height();
    in.toolPanelWidth = m_strip->toolPanelWidth();
    in.servicesVisible = m_strip->pnlServices->isVisibleTo(this);
    in.servicesWidth = m_strip->pnlServices->width();
    in.menuLabelWidth = m_strip->lblmenu->sizeHint().width();
    m_strip->lblmenu->adjustSize();
    m_strip->applyLayout(zavnews::layoutStrip(in));
}

void TQuarraNews::setBorderColor(const QString& colorText) {
    QColor color = colorFromText(colorText);
    if (!color.isValid()) {
        qCWarning(lcTicker) << "border colour" << colorText << "is not a colour; using black";
        color = Qt::black;
    }
    m_strip->setBorderColor(color);
}

void TQuarraNews::showTime() { m_strip->lblTime->setText(QTime::currentTime().toString(u"h:mm AP"_s)); }

void TQuarraNews::tmrTimeTimer() {
    if (m_state.closeState == u"Closed"_s)
        return;
    showTime();
}

void TQuarraNews::showLamps(bool green, bool red, bool serverFailure) {
    m_strip->shpgreen->setVisible(green);
    m_strip->shpred->setVisible(red);
    m_strip->shpServerFailure->setVisible(serverFailure);
    m_strip->picnet->adjustSize();
    layoutStrip();
}

void TQuarraNews::goOffline() {
    if (m_state.closeState == u"Closed"_s)
        return;
    showLamps(false, true, false);
    Timer1.stop();
    m_strip->picTickerPanel->hide();
    m_strip->pnlDownloadProgress1->hide();
    m_strip->lblInvalidurl->hide();
    tmr_news_refresh.stop();
    tmr_config_refresh.stop();
    setDisplayState(u"No_Net_Connection"_s);
    m_state.offlineMode = true;
    m_threads.markAllDeleted();
}

void TQuarraNews::requestConfig(const QString& serverIndex) {
    qCInfo(lcApp) << "online: the configuration is to be requested from server" << serverIndex;
}

void TQuarraNews::setDisplayMode(const QString& mode) {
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
    const StatusHintContext context{m_state.serverIndex, QString(), QString()};
    if (const std::optional<QString> hint = statusHint(statusKey, m_labels, context))
        m_strip->cmdDrop1->setToolTip(*hint);
}

void TQuarraNews::SetupTicker() { qCInfo(lcTicker) << "SetupTicker: layout not built yet"; }

void TQuarraNews::CacheSetupTicker() {
    // Until the row layout exists: a cached strip counts as shown when it has headlines.
    if (m_state.news.newsCount > 0)
        setDisplayMode(u"Cache"_s);
}

void TQuarraNews::DemoSetupTicker() { qCInfo(lcTicker) << "DemoSetupTicker: layout not built yet"; }

void TQuarraNews::ReflowTicker() { qCInfo(lcTicker) << "ReflowTicker: layout not built yet"; }

void TQuarraNews::FormActivate() {
    QCoreApplication::postEvent(this, new QEvent(WM_TICKER_STARTUP));
}

bool TQuarraNews::event(QEvent* event) {
    if (event->type() == WM_TICKER_STARTUP) {
        m_startup.run();
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TQuarraNews::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A dock window may never be activated by the window manager; its first showing starts it too.
    if (!m_state.startupDone)
        FormActivate();
}

void TQuarraNews::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutStrip();
}

} // namespace zavnews
