#pragma once

#include "core/TickerState.h"
#include "feeds/XmlDocument.h"

#include <QDate>
#include <QEvent>
#include <QString>
#include <QStringList>

#include <functional>

namespace zavnews {

class SettingsStore;

// What the archive needs of the rest of the ticker.
struct ArchiveHooks {
    // The strip stops: news refresh and scrolling stopped, strip and status label hidden, the
    // progress counter and the status hint cleared.
    std::function<void()> stopShowing;
    // Download counts and the title-file list back to nothing; the downloads still running and the
    // queued ad pictures are dropped.
    std::function<void()> resetCycle;
    // The progress panel names the server (its country text) and says it is being checked.
    std::function<void(const QString& index, const QString& countriesText)> showChecking;
    // Starts the registered "archiveconfig" download of this address (one more expected).
    std::function<void(const QString& url)> startDownload;
    // One more finished download, shown.
    std::function<void()> countFinished;
    // The day's title files: fetched one after the other, then the archive menu is built.
    std::function<void(const QStringList& addresses)> fetchTitleFiles;
    // The day's service is suspended: its notice shows in the strip.
    std::function<void(const QString& message)> showNotice;
    // No server has the day: progress hidden, only the server-failure lamp, the reduced menu.
    std::function<void()> showServerFailure;
    std::function<void(const QString& statusKey)> setStatus;
    // Back to live: the live reset, then the live configuration from server 1.
    std::function<void()> resetLive;
    std::function<void()> requestLiveConfig;
};

// The news of a past day: the day chosen in the archive dialog, its configuration requested
// with fail-over across the servers, its title files, and the way back to the live news.
class ArchiveChain {
public:
    ArchiveChain(TickerState& state, SettingsStore& settings, ArchiveHooks hooks);

    // OK in the archive dialog.
    void showDay(const QDate& day);
    void resetForArchive();
    void requestArchiveConfig(const QString& index);
    // The download dispatch's part: what the arrival of the day's configuration means
    // (WM_TICKER_ARCHIVE_CONFIG_READY, _RETRY, _SERVERS_DOWN, or a plain retirement offline).
    QEvent::Type configArrived(bool ok, const QByteArray& body);
    void readArchiveConfig();
    void archiveServerUnavailable();
    void backToLive();

    const XmlDocument& archiveXml() const { return m_archiveXml; }

private:
    bool closing() const { return m_state.closeState == QStringLiteral("Closed"); }

    TickerState& m_state;
    SettingsStore& m_settings;
    ArchiveHooks m_hooks;
    QString m_livePath;
    QString m_redirectPath;
    XmlDocument m_archiveXml;
};

} // namespace zavnews
