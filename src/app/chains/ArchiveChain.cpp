/*
 * Drives the display of a past day's news. showDay() derives the day's paths, resets the running
 * cycle through the hooks and asks server 1 for the day's configuration. configArrived() turns the
 * answer into an event type for the dispatch: ready, retry with the next server, all servers down,
 * or a plain download-done when offline. readArchiveConfig() then reads the parsed document, kept
 * in m_archiveXml for the category menu, and either records a suspension or hands over the
 * title-file addresses; backToLive() clears archive mode and restarts the live configuration.
 * requestArchiveConfig, readArchiveConfig and archiveServerUnavailable return early once
 * closeState is "Closed".
 */
#include "ArchiveChain.h"

#include "TickerEvents.h"
#include "feeds/ArchiveRules.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ArchiveConfigReader.h"
#include "service/ServerRecord.h"

using namespace Qt::StringLiterals;

namespace zavnews {

ArchiveChain::ArchiveChain(TickerState& state, SettingsStore& settings, ArchiveHooks hooks)
    : m_state(state), m_settings(settings), m_hooks(std::move(hooks)) {}

void ArchiveChain::showDay(const QDate& day) {
    m_livePath = ArchiveRules::livePath(day);
    m_redirectPath = ArchiveRules::redirectPath(day);
    m_state.archiveDay = ArchiveRules::dayText(day);
    qCInfo(lcFeeds) << "archive day" << m_state.archiveDay << "requested";
    // The reset comes before the request, so downloads of the earlier cycle are dropped before the
    // day's configuration is counted.
    resetForArchive();
    requestArchiveConfig(u"1"_s);
}

void ArchiveChain::resetForArchive() {
    m_hooks.resetCycle();
    m_state.modes.chainStarted(TickerModes::Source::Archive);
    m_state.archiveMode.clear();
    m_state.feedSource = u"archive"_s;
    m_hooks.stopShowing();
}

void ArchiveChain::requestArchiveConfig(const QString& index) {
    if (closing())
        return;
    m_state.archiveServerIndex = index;
    bool ok = false;
    const int n = index.toInt(&ok);
    // Only the indexes "1" to "5" pick servers[0..4]; anything else, such as "0" or "7", gives an
    // empty server, so both base URLs become the bare day paths.
    const QString server = ok && n >= 1 && n <= 5 ? m_state.machine.servers[std::size_t(n - 1)] : QString();
    m_state.archiveLiveBaseUrl = server + m_livePath;
    m_state.archiveRedirectBaseUrl = server + m_redirectPath;
    m_hooks.showChecking(index, ServerRecord::countriesText(m_state.machine.serverCountries, n));
    // Offline the panel still names the server being checked, but nothing is downloaded.
    if (!m_state.isOnline())
        return;
    m_hooks.startDownload(m_state.archiveLiveBaseUrl + m_state.configFileName);
}

QEvent::Type ArchiveChain::configArrived(bool ok, const QByteArray& body) {
    if (ok) {
        m_archiveXml = XmlDocument::parse(body);
        // A body that arrives but does not parse falls through to the fail-over below, the same as
        // a failed download.
        if (m_archiveXml.isLoaded()) {
            m_hooks.countFinished();
            return WM_TICKER_ARCHIVE_CONFIG_READY;
        }
        qCWarning(lcFeeds) << "archive configuration from server" << m_state.archiveServerIndex
                           << "cannot be read:" << m_archiveXml.errorText();
    }
    // Offline there is no fail-over; the download simply counts as done.
    if (!m_state.isOnline())
        return WM_TICKER_DOWNLOAD_DONE;
    const QString next = ArchiveRules::nextServer(m_state.archiveServerIndex, m_state.machine.servers);
    if (next.isEmpty()) {
        qCWarning(lcFeeds) << "no server has the archive of" << m_state.archiveDay;
        return WM_TICKER_ARCHIVE_SERVERS_DOWN;
    }
    // The next index is stored before returning the retry, so the following request and its log
    // lines refer to that server.
    m_state.archiveServerIndex = next;
    qCInfo(lcFeeds) << "archive: trying server" << next;
    return WM_TICKER_ARCHIVE_CONFIG_RETRY;
}

void ArchiveChain::readArchiveConfig() {
    if (closing())
        return;
    const ArchiveConfig day = ArchiveConfigReader::read(m_archiveXml, m_state.archiveLiveBaseUrl);
    // A suspended service turns RunService off in the machine settings, keeps its message there,
    // and fetches no title files.
    if (day.suspended) {
        qCInfo(lcFeeds) << "the archive service is suspended:" << day.message;
        m_settings.write(Hive::Machine, u"RunService"_s, u"no"_s);
        m_settings.write(Hive::Machine, u"Message"_s, day.message);
        // Said now too: otherwise the strip would stay empty with nothing to say why.
        m_hooks.showNotice(day.message);
        return;
    }
    // Without title files the day's categories keep their own captions; the menu is built all the
    // same, or the progress panel would stay up and lock the menu and Refresh for good.
    if (!day.hasTitleFiles)
        qCWarning(lcFeeds) << "the archive configuration of" << m_state.archiveDay << "names no title files";
    m_hooks.fetchTitleFiles(day.titleFileAddresses);
}

void ArchiveChain::archiveServerUnavailable() {
    if (closing())
        return;
    m_hooks.showServerFailure();
    m_hooks.setStatus(u"Archive Server UnAvailable"_s);
    // Archive mode is marked even though no day is shown.
    m_state.archiveMode = u"Yes"_s;
}

void ArchiveChain::backToLive() {
    qCInfo(lcFeeds) << "back to the live news";
    // Cleared before the live reset, so the live steps that follow no longer see the archive mode.
    m_state.archiveMode.clear();
    m_hooks.resetLive();
    m_hooks.requestLiveConfig();
}

} // namespace zavnews
