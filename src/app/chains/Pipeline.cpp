/*
 * Runs the ticker's online chain: it sets the base addresses for a server index, starts the
 * configuration download and carries each later step on from the download messages. Every
 * registered worker's termination callback runs the download dispatch and posts a WorkerEvent to
 * the window. handleWorkerEvent retires that worker and, unless the ticker is closing, offline or
 * the worker was abandoned, continueAfter starts the step its event type names. resetPipeline and
 * dropChain clear the previous chain, so results still arriving from it are marked and dropped.
 * The timer handlers watch the connection and the two refresh clocks, and either fall back to an
 * offline display or restart from server "1", all through the shared TickerState.
 */
#include "Pipeline.h"

#include "AdPictureQueue.h"
#include "ArchiveChain.h"
#include "CategoryChain.h"
#include "ConfigApplier.h"
#include "DownloadDispatch.h"
#include "OfflineDisplays.h"
#include "TickerEvents.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "feeds/FeedText.h"
#include "feeds/ServerFileName.h"
#include "net/DownloadThread.h"
#include "net/ThreadList.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ServerConfigReader.h"
#include "service/ServerRecord.h"
#include "ticker/ScrollTimer.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;
using zavnews::FeedText::fileNameOfAddress;

namespace zavnews {

// Both url and entryText get the address, so the worker list keys the download by it unless the
// caller overwrites entryText, as requestConfig does.
DownloadRequest DownloadRequest::stream(const QString& kind, const QString& url, const QString& imagesDir) {
    // "stream" names no file; the path is required but never written.
    return DownloadRequest{kind, u"stream"_s, u"stream"_s, imagesDir + u"stream"_s, url, url};
}

DownloadRequest DownloadRequest::file(const QString& kind, const QString& url, const QString& imagesDir) {
    const QString name = fileNameOfAddress(url);
    // A name the server chose that could leave the folder or replace a file of ours saves nowhere.
    const QString target = ServerFileName::accepted(kind, name).isEmpty() ? QString() : imagesDir + name;
    // itemName keeps the server's name even when it was refused; only targetPath goes empty.
    return DownloadRequest{kind, u"file"_s, name, target, url, url};
}

// m_progress is built from members of m_uses, which works only because m_uses is declared before
// m_progress in the class and so is initialised first.
Pipeline::Pipeline(Uses uses)
    : m_uses(std::move(uses)), m_progress(m_uses.state, m_uses.labels, m_uses.view.controls(), m_uses.window) {}

bool Pipeline::closing() const { return m_uses.state.closeState == u"Closed"_s; }

// index is a server number as text, such as "1". The order matters: applyServerIndex reads
// serverIndex, and the progress panel is laid out for the new addresses even when no download
// follows.
void Pipeline::requestConfig(const QString& index) {
    if (closing())
        return;
    TickerState& s = m_uses.state;
    if (!s.modes.newsService()) {
        // A restart of the chain (the network back, Refresh) shows the user's own feeds again.
        m_uses.offline.showCache();
        return;
    }
    m_uses.sendStartPage();
    s.serverIndex = index;
    applyServerIndex();
    m_progress.layoutProgressPanel();
    // Offline: the addresses and the panel are updated, but nothing is fetched.
    if (!s.isOnline())
        return;
    DownloadRequest request = DownloadRequest::stream(u"config"_s, s.liveBaseUrl + s.configFileName, m_uses.dirs.images);
    request.entryText = s.liveBaseUrl;
    // The expected count rises before the worker starts, so it already includes this download when
    // the worker ends.
    m_progress.addExpected(1);
    m_progress.setCheckingServer(index);
    startRegisteredDownload(request);
}

// The order is: progress and modes back to live, the archive and display mode cleared, the
// category cycle and both refresh clocks reset, the row hidden, and the downloads still running
// are abandoned last through dropChain.
void Pipeline::resetPipeline() {
    TickerState& s = m_uses.state;
    m_progress.reset();
    s.modes.chainStarted(TickerModes::Source::Live);
    s.feedSource = u"live"_s;
    s.archiveMode.clear();
    m_uses.view.setDisplayMode(QString());
    m_uses.view.controls().dropButton->setToolTip(QString());
    m_uses.categories.resetCycle();
    m_uses.categories.showFixedEntriesOnly();
    stopRefreshClocks();
    m_uses.rowTimer.stop();
    m_uses.view.controls().rowPanel->hide();
    m_uses.view.controls().invalidAddressLabel->hide();
    dropChain();
}

void Pipeline::dropChain() {
    m_uses.adPictures.clear();
    m_uses.adPictures.pendingExpandedViews().clear();
    // What the chain left behind still arrives; the new chain must not take it for its own.
    m_uses.threads.markAllDeleted();
}

// The worker gets the user agent, the request's mode, kind, name, target and address, the
// machine's proxy, and a copy of the shared download settings.
DownloadThread* Pipeline::startRegisteredDownload(const DownloadRequest& request) {
    const TickerState& s = m_uses.state;
    const MachineSettings& m = s.machine;
    auto* worker = new DownloadThread(s.userAgent, u"no"_s, request.mode, request.kind, request.itemName, m.useProxy,
                                      request.targetPath, request.url);
    worker->setProxy(ProxySettings{m.proxyServerName, m.proxyPort, m.proxyUsername, m.proxyPassword});
    // This is a copy, so the per-worker credentials never change m_downloadSettings.
    DownloadSettings settings = m_downloadSettings;
    // The service's credentials for its own servers only: ads and other hosts a feed names get none.
    settings.credentials = CredentialScope::of(m.servers);
    worker->setSettings(settings);
    worker->setOwner(&m_uses.window);
    // The callback captures this, so the Pipeline must outlive every worker it starts.
    worker->setTerminateCallback([this](DownloadThread* ended) { onWorkerEnded(ended); });
    // The worker is listed under entryText before it starts, so it has its list text before it can
    // end and run onWorkerEnded.
    m_uses.threads.add(request.entryText, worker);
    worker->start();
    return worker;
}

// The result reaches the window as a posted event, not a direct call, so the next step runs from
// the window's event loop in handleWorkerEvent.
void Pipeline::onWorkerEnded(DownloadThread* worker) {
    // An abandoned download must not touch what the strip shows now: only retire it.
    if (m_uses.threads.textOf(worker) == ThreadList::kDeleted) {
        QCoreApplication::postEvent(&m_uses.window, new WorkerEvent(WM_TICKER_DOWNLOAD_DONE, worker));
        return;
    }
    // The dispatch reads the worker's result and returns the event type of the step that should
    // follow.
    QEvent::Type message = m_uses.dispatch.dispatch(*worker);
    // A kind nobody continues from is still retired, so its worker is freed.
    if (message == QEvent::None)
        message = WM_TICKER_DOWNLOAD_DONE;
    QCoreApplication::postEvent(&m_uses.window, new WorkerEvent(message, worker));
}

// Copies the four values the server record gives for serverIndex into the state, and shows the
// country text on the strip.
void Pipeline::applyServerIndex() {
    TickerState& s = m_uses.state;
    const MachineSettings& m = s.machine;
    const ServerRecord record{m.serverVersion, m.servers, m.pathToLiveDir, m.pathToRedirect, m.pathToTouch,
                              m.serverCountries};
    const ServiceAddresses addresses = record.addressesFor(s.serverIndex);
    s.liveBaseUrl = addresses.liveBaseUrl;
    s.redirectBaseUrl = addresses.redirectBaseUrl;
    s.touchBaseUrl = addresses.touchBaseUrl;
    s.countriesText = addresses.countriesText;
    m_uses.view.controls().serverCountriesLabel->setText(s.countriesText);
}

bool Pipeline::handleWorkerEvent(QEvent* event) {
    // Only the range of the dispatch's messages counts; WM_TICKER_STARTUP and Qt's own events fall
    // outside it and are left to the caller.
    if (!WorkerEvent::isWorkerEventType(event->type()))
        return false;
    auto* message = static_cast<WorkerEvent*>(event);
    // The worker is retired first, whatever follows; the dispatch already took what it needed.
    const QString text = m_uses.threads.retire(message->worker());
    // Closing or offline: the worker is retired and no step follows, which ends the chain here.
    if (closing() || !m_uses.state.isOnline() || text == ThreadList::kDeleted) {
        if (text == ThreadList::kDeleted)
            qCInfo(lcApp) << "result of an abandoned download dropped";
        return true;
    }
    // WM_TICKER_DOWNLOAD_DONE also reaches this call and falls to the default case.
    continueAfter(event->type());
    return true;
}

void Pipeline::continueAfter(QEvent::Type type) {
    TickerState& s = m_uses.state;
    switch (int(type)) {
    case WM_TICKER_AD_PICTURE_DONE: m_uses.adPictures.next(); break;
    case WM_TICKER_BUILD: m_uses.view.buildLiveRow(); break;
    case WM_TICKER_CONFIG_READY: m_uses.config.applyConfig(); break;
    // The configuration is requested again from whatever server index the state holds now.
    case WM_TICKER_CONFIG_RETRY: requestConfig(s.serverIndex); break;
    case WM_TICKER_SERVERS_DOWN:
        m_uses.offline.serverUnavailable();
        // Ask server 1 again after the refresh period, not only when the network drops and returns.
        startConfigRefreshClock(m_configRefreshMinutes.isEmpty() ? ServerConfigReader::kDefaultRefresh
                                                                 : m_configRefreshMinutes);
        break;
    case WM_TICKER_LABELS_DONE: m_uses.categories.buildMenuForSource(); break;
    case WM_TICKER_ARCHIVE_CONFIG_READY: m_uses.archive.readArchiveConfig(); break;
    case WM_TICKER_ARCHIVE_CONFIG_RETRY: m_uses.archive.requestArchiveConfig(s.archiveServerIndex); break;
    case WM_TICKER_ARCHIVE_SERVERS_DOWN: m_uses.archive.archiveServerUnavailable(); break;
    case WM_TICKER_NEWS_MISSING: m_uses.offline.newsFeedUnavailable(); break;
    case WM_TICKER_NEXT_LABEL: m_uses.categories.fetchNextTitleFile(); break;
    case WM_TICKER_AD_PICTURES: m_uses.adPictures.queueAdPictures(); break;
    // The ads feed follows the news feed, for the category being shown.
    case WM_TICKER_NEWS_READY: m_uses.categories.downloadAdsFeed(s.currentCategory); break;
    default: break; // a finished asset
    }
}

// When the service is on, the machine setting ConnectionEstablished decides: empty shows the
// cache, "No" shows the demo, and any other value, such as "Yes", leaves the display as it is.
void Pipeline::fallbackDisplay() {
    if (!m_uses.state.modes.newsService()) {
        m_uses.offline.showCache();
        return;
    }
    const QString established = m_uses.settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established.isEmpty())
        m_uses.offline.showCache();
    else if (established == u"No"_s)
        m_uses.offline.showDemo();
}

void Pipeline::onConfigCheckTimer() {
    if (closing())
        return;
    // Without the installation marker the ticker stops instead of checking the network.
    if (!m_uses.installed()) {
        m_uses.flashTimer.stop();
        m_uses.notInstalledStop();
        return;
    }
    TickerState& s = m_uses.state;
    // Nothing happens until a connection check has left a status.
    if (s.connectionStatus.isEmpty())
        return;
    // Pending events may start the closing, so closing is tested again after them.
    QCoreApplication::processEvents();
    if (closing())
        return;
    // Only two of the four combinations act: online while in offline mode restarts the chain from
    // server "1", and offline while not in offline mode goes offline. The other two leave
    // everything as it is.
    if (s.isOnline() && s.modes.offline()) {
        qCInfo(lcApp) << "the network is back: restarting from server 1";
        m_uses.view.showLamps(true, false, false);
        m_uses.hidePopups();
        s.modes.networkBack();
        resetPipeline();
        requestConfig(u"1"_s);
    } else if (!s.isOnline() && !s.modes.offline()) {
        m_uses.goOffline();
        fallbackDisplay();
    }
}

// This timer only detects a lost network; onConfigCheckTimer handles its return.
void Pipeline::onConnectionCheckTimer() {
    TickerState& s = m_uses.state;
    if (closing() || s.connectionStatus.isEmpty())
        return;
    QCoreApplication::processEvents();
    if (closing() || s.modes.offline() || s.isOnline())
        return;
    qCInfo(lcApp) << "the network is lost";
    m_uses.goOffline();
    fallbackDisplay();
}

void Pipeline::startNewsRefreshClock(int refreshMins) {
    m_uses.state.newsRefreshDue = false;
    // The window timer runs only while the clock runs after start.
    m_newsClock.start(refreshMins);
    if (m_newsClock.isRunning())
        m_uses.newsRefreshTimer.start();
    else
        m_uses.newsRefreshTimer.stop();
}

void Pipeline::startConfigRefreshClock(const QString& refreshMinutes) {
    // Only a valid period is kept, so an invalid value never replaces the period that
    // WM_TICKER_SERVERS_DOWN falls back on.
    if (ConfigRefreshClock::isPeriod(refreshMinutes))
        m_configRefreshMinutes = refreshMinutes;
    m_uses.state.configRefreshDue = false;
    // The clock restarts with the value given even when it was not kept. Unlike the news timer,
    // the window timer is not stopped when the clock does not run.
    m_configClock.restart(refreshMinutes);
    if (m_configClock.isRunning())
        m_uses.configRefreshTimer.start();
}

void Pipeline::stopRefreshClocks() {
    m_uses.newsRefreshTimer.stop();
    m_uses.configRefreshTimer.stop();
    // Default-constructed clocks drop their counts.
    m_newsClock = NewsRefreshClock();
    m_configClock = ConfigRefreshClock();
    m_uses.state.newsRefreshDue = false;
    m_uses.state.configRefreshDue = false;
}

void Pipeline::onNewsRefreshTimer() {
    if (closing())
        return;
    // Only newsRefreshDue is raised and the timer stopped; this class starts no fetch for it.
    if (m_newsClock.tick()) {
        m_uses.state.newsRefreshDue = true;
        m_uses.newsRefreshTimer.stop();
        qCInfo(lcApp) << "news refresh due";
    }
}

void Pipeline::onConfigRefreshTimer() {
    if (closing())
        return;
    TickerState& s = m_uses.state;
    // The clock decides from the connection and the display mode: keep counting, go offline and
    // show the cache, mark the refresh due at the end of the pass, or reset the chain and fetch
    // from server "1" at once.
    switch (m_configClock.tick(s.isOnline(), s.displayMode)) {
    case ConfigRefreshClock::Tick::Counting: return;
    case ConfigRefreshClock::Tick::Offline:
        m_uses.configRefreshTimer.stop();
        m_uses.goOffline();
        m_uses.offline.showCache();
        return;
    case ConfigRefreshClock::Tick::DueAtPass:
        m_uses.configRefreshTimer.stop();
        s.configRefreshDue = true;
        qCInfo(lcApp) << "configuration refresh due at the end of the pass";
        return;
    case ConfigRefreshClock::Tick::FetchNow:
        m_uses.configRefreshTimer.stop();
        resetPipeline();
        requestConfig(u"1"_s);
        return;
    }
}

} // namespace zavnews
