#include "Pipeline.h"

#include "ArchiveChain.h"
#include "app/root/StartupHandler.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripInteraction.h"
#include "app/root/TickerWindow.h"
#include "TickerEvents.h"
#include "feeds/FeedText.h"
#include "feeds/ServerFileName.h"
#include "net/DownloadThread.h"
#include "net/UsagePing.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ServerConfigReader.h"
#include "service/ServerRecord.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using zavnews::FeedText::fileNameOfAddress;

namespace zavnews {

DownloadRequest DownloadRequest::stream(const QString& kind, const QString& url, const QString& imagesDir) {
    // "stream" names no file; the path is required but never written.
    return DownloadRequest{kind, u"stream"_s, u"stream"_s, imagesDir + u"stream"_s, url, url};
}

DownloadRequest DownloadRequest::file(const QString& kind, const QString& url, const QString& imagesDir) {
    const QString name = fileNameOfAddress(url);
    // A name the server chose that could leave the folder or replace a file of ours saves nowhere.
    const QString target = ServerFileName::accepted(kind, name).isEmpty() ? QString() : imagesDir + name;
    return DownloadRequest{kind, u"file"_s, name, target, url, url};
}

Pipeline::Pipeline(TickerWindow& window)
    : m_window(window), m_progress(window.state(), window.labels(), window.strip(), window) {}

bool Pipeline::closing() const { return m_window.state().closeState == u"Closed"_s; }

void Pipeline::requestConfig(const QString& index) {
    if (closing())
        return;
    TickerState& s = m_window.state();
    if (!s.modes.newsService()) {
        // A restart of the chain (the network back, Refresh) shows the user's own feeds again.
        m_window.showCache();
        return;
    }
    m_window.usagePing().sendStartPage();
    s.serverIndex = index;
    applyServerIndex();
    m_progress.layoutProgressPanel();
    if (!s.isOnline())
        return;
    DownloadRequest request = DownloadRequest::stream(u"config"_s, s.liveBaseUrl + s.configFileName, m_window.dirs().images);
    request.entryText = s.liveBaseUrl;
    m_progress.addExpected(1);
    m_progress.setCheckingServer(index);
    startRegisteredDownload(request);
}

void Pipeline::resetPipeline() {
    TickerState& s = m_window.state();
    m_progress.reset();
    s.modes.chainStarted(TickerModes::Source::Live);
    s.feedSource = u"live"_s;
    s.archiveMode.clear();
    m_window.setDisplayMode(QString());
    m_window.strip().dropButton->setToolTip(QString());
    m_window.categories().resetCycle();
    m_window.categories().showFixedEntriesOnly();
    stopRefreshClocks();
    m_window.m_rowTimer.stop();
    m_window.strip().rowPanel->hide();
    m_window.strip().invalidAddressLabel->hide();
    dropChain();
}

void Pipeline::dropChain() {
    m_window.adPictures().clear();
    m_window.adPictures().pendingExpandedViews().clear();
    // What the chain left behind still arrives; the new chain must not take it for its own.
    m_window.threads().markAllDeleted();
}

DownloadThread* Pipeline::startRegisteredDownload(const DownloadRequest& request) {
    const TickerState& s = m_window.state();
    const MachineSettings& m = s.machine;
    auto* worker = new DownloadThread(s.userAgent, u"no"_s, request.mode, request.kind, request.itemName, m.useProxy,
                                      request.targetPath, request.url);
    worker->setProxy(ProxySettings{m.proxyServerName, m.proxyPort, m.proxyUsername, m.proxyPassword});
    DownloadSettings settings = m_downloadSettings;
    // The service's credentials for its own servers only: ads and other hosts a feed names get none.
    settings.credentials = CredentialScope::of(m.servers);
    worker->setSettings(settings);
    worker->setOwner(&m_window);
    worker->setTerminateCallback([this](DownloadThread* ended) { onWorkerEnded(ended); });
    m_window.threads().add(request.entryText, worker);
    worker->start();
    return worker;
}

void Pipeline::onWorkerEnded(DownloadThread* worker) {
    // An abandoned download must not touch what the strip shows now: only retire it.
    if (m_window.threads().textOf(worker) == ThreadList::kDeleted) {
        QCoreApplication::postEvent(&m_window, new WorkerEvent(WM_TICKER_DOWNLOAD_DONE, worker));
        return;
    }
    QEvent::Type message = m_window.downloadDispatch().dispatch(*worker);
    // A kind nobody continues from is still retired, so its worker is freed.
    if (message == QEvent::None)
        message = WM_TICKER_DOWNLOAD_DONE;
    QCoreApplication::postEvent(&m_window, new WorkerEvent(message, worker));
}

void Pipeline::applyServerIndex() {
    TickerState& s = m_window.state();
    const MachineSettings& m = s.machine;
    const ServerRecord record{m.serverVersion, m.servers, m.pathToLiveDir, m.pathToRedirect, m.pathToTouch,
                              m.serverCountries};
    const ServiceAddresses addresses = record.addressesFor(s.serverIndex);
    s.liveBaseUrl = addresses.liveBaseUrl;
    s.redirectBaseUrl = addresses.redirectBaseUrl;
    s.touchBaseUrl = addresses.touchBaseUrl;
    s.countriesText = addresses.countriesText;
    m_window.strip().serverCountriesLabel->setText(s.countriesText);
}

bool Pipeline::handleWorkerEvent(QEvent* event) {
    if (!WorkerEvent::isWorkerEventType(event->type()))
        return false;
    auto* message = static_cast<WorkerEvent*>(event);
    // The worker is retired first, whatever follows; the dispatch already took what it needed.
    const QString text = m_window.threads().retire(message->worker());
    if (closing() || !m_window.state().isOnline() || text == ThreadList::kDeleted) {
        if (text == ThreadList::kDeleted)
            qCInfo(lcApp) << "result of an abandoned download dropped";
        return true;
    }
    continueAfter(event->type());
    return true;
}

void Pipeline::continueAfter(QEvent::Type type) {
    TickerState& s = m_window.state();
    switch (int(type)) {
    case WM_TICKER_AD_PICTURE_DONE: m_window.adPictures().next(); break;
    case WM_TICKER_BUILD: m_window.buildLiveRow(); break;
    case WM_TICKER_CONFIG_READY: m_window.configApplier().applyConfig(); break;
    case WM_TICKER_CONFIG_RETRY: requestConfig(s.serverIndex); break;
    case WM_TICKER_SERVERS_DOWN:
        m_window.serverUnavailable();
        // Ask server 1 again after the refresh period, not only when the network drops and returns.
        startConfigRefreshClock(m_configRefreshMinutes.isEmpty() ? ServerConfigReader::kDefaultRefresh
                                                                 : m_configRefreshMinutes);
        break;
    case WM_TICKER_LABELS_DONE: m_window.categories().buildMenuForSource(); break;
    case WM_TICKER_ARCHIVE_CONFIG_READY: m_window.archive().readArchiveConfig(); break;
    case WM_TICKER_ARCHIVE_CONFIG_RETRY: m_window.archive().requestArchiveConfig(s.archiveServerIndex); break;
    case WM_TICKER_ARCHIVE_SERVERS_DOWN: m_window.archive().archiveServerUnavailable(); break;
    case WM_TICKER_NEWS_MISSING: m_window.newsFeedUnavailable(); break;
    case WM_TICKER_NEXT_LABEL: m_window.categories().fetchNextTitleFile(); break;
    case WM_TICKER_AD_PICTURES: m_window.adPictures().queueAdPictures(); break;
    case WM_TICKER_NEWS_READY: m_window.categories().downloadAdsFeed(s.currentCategory); break;
    default: break; // a finished asset
    }
}

void Pipeline::fallbackDisplay() {
    if (!m_window.state().modes.newsService()) {
        m_window.showCache();
        return;
    }
    const QString established = m_window.platform().settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established.isEmpty())
        m_window.showCache();
    else if (established == u"No"_s)
        m_window.showDemo();
}

void Pipeline::onConfigCheckTimer() {
    if (closing())
        return;
    if (!m_window.startup().installed()) {
        m_window.m_flashTimer.stop();
        m_window.startup().notInstalledStop();
        return;
    }
    TickerState& s = m_window.state();
    if (s.connectionStatus.isEmpty())
        return;
    QCoreApplication::processEvents();
    if (closing())
        return;
    if (s.isOnline() && s.offlineMode) {
        qCInfo(lcApp) << "the network is back: restarting from server 1";
        m_window.showLamps(true, false, false);
        m_window.interaction().hideAllPopups();
        s.offlineMode = false;
        s.modes.networkBack();
        resetPipeline();
        requestConfig(u"1"_s);
    } else if (!s.isOnline() && !s.offlineMode) {
        m_window.goOffline();
        fallbackDisplay();
    }
}

void Pipeline::onConnectionCheckTimer() {
    TickerState& s = m_window.state();
    if (closing() || s.connectionStatus.isEmpty())
        return;
    QCoreApplication::processEvents();
    if (closing() || s.offlineMode || s.isOnline())
        return;
    qCInfo(lcApp) << "the network is lost";
    m_window.goOffline();
    fallbackDisplay();
}

void Pipeline::startNewsRefreshClock(int refreshMins) {
    m_window.state().newsRefreshDue = false;
    m_newsClock.start(refreshMins);
    if (m_newsClock.isRunning())
        m_window.m_newsRefreshTimer.start();
    else
        m_window.m_newsRefreshTimer.stop();
}

void Pipeline::startConfigRefreshClock(const QString& refreshMinutes) {
    if (ConfigRefreshClock::isPeriod(refreshMinutes))
        m_configRefreshMinutes = refreshMinutes;
    m_window.state().configRefreshDue = false;
    m_configClock.restart(refreshMinutes);
    if (m_configClock.isRunning())
        m_window.m_configRefreshTimer.start();
}

void Pipeline::stopRefreshClocks() {
    m_window.m_newsRefreshTimer.stop();
    m_window.m_configRefreshTimer.stop();
    m_newsClock = NewsRefreshClock();
    m_configClock = ConfigRefreshClock();
    m_window.state().newsRefreshDue = false;
    m_window.state().configRefreshDue = false;
}

void Pipeline::onNewsRefreshTimer() {
    if (closing())
        return;
    if (m_newsClock.tick()) {
        m_window.state().newsRefreshDue = true;
        m_window.m_newsRefreshTimer.stop();
        qCInfo(lcApp) << "news refresh due";
    }
}

void Pipeline::onConfigRefreshTimer() {
    if (closing())
        return;
    TickerState& s = m_window.state();
    switch (m_configClock.tick(s.isOnline(), s.displayMode)) {
    case ConfigRefreshClock::Tick::Counting: return;
    case ConfigRefreshClock::Tick::Offline:
        m_window.m_configRefreshTimer.stop();
        m_window.goOffline();
        m_window.showCache();
        return;
    case ConfigRefreshClock::Tick::DueAtPass:
        m_window.m_configRefreshTimer.stop();
        s.configRefreshDue = true;
        qCInfo(lcApp) << "configuration refresh due at the end of the pass";
        return;
    case ConfigRefreshClock::Tick::FetchNow:
        m_window.m_configRefreshTimer.stop();
        resetPipeline();
        requestConfig(u"1"_s);
        return;
    }
}

} // namespace zavnews
