#pragma once

#include "DownloadStarter.h"
#include "app/strip/ProgressPanel.h"
#include "feeds/ConfigRefreshClock.h"
#include "feeds/NewsRefreshClock.h"
#include "feeds/XmlDocument.h"
#include "net/DownloadSettings.h"

#include <QEvent>
#include <QString>

#include <functional>

class QWidget;
class QTimer;

namespace zavnews {

class AdPictureQueue;
class ArchiveChain;
class CategoryChain;
class ConfigApplier;
class DownloadDispatch;
class DownloadThread;
class Labels;
class OfflineDisplays;
class ScrollTimer;
class SettingsStore;
class StripView;
class ThreadList;
struct DataDirectories;
struct TickerState;

// What one registered download is for.
struct DownloadRequest {
    QString kind;
    QString mode;       // "stream" or "file"
    QString itemName;   // the local file name, or "stream"
    QString targetPath; // where a "file" download is saved
    QString url;
    QString entryText;  // the worker list text: the address, or the live base for the configuration

    // A download kept in memory (configuration, feeds, title files); listed under its address.
    static DownloadRequest stream(const QString& kind, const QString& url, const QString& imagesDir);
    // A download saved as imagesDir + the address's file name; listed under its address. A name
    // ServerFileName refuses leaves targetPath empty, and such a download saves nothing.
    static DownloadRequest file(const QString& kind, const QString& url, const QString& imagesDir);
};

// The online chain: requests with their fail-over, the completion protocol of every download
// message, the connection checks and the refresh clocks. The steps themselves live in the
// components the window owns; this class decides when each runs.
class Pipeline : public DownloadStarter {
public:
    struct Uses {
        TickerState& state;
        SettingsStore& settings;
        const DataDirectories& dirs;
        const Labels& labels;
        StripView& view;
        QWidget& window; // owns the workers and receives their messages
        ThreadList& threads;
        OfflineDisplays& offline;
        ScrollTimer& rowTimer;
        QTimer& newsRefreshTimer;
        QTimer& configRefreshTimer;
        QTimer& flashTimer;
        // The steps of the chain, which this class sets going.
        AdPictureQueue& adPictures;
        ArchiveChain& archive;
        CategoryChain& categories;
        ConfigApplier& config;
        DownloadDispatch& dispatch;
        std::function<void()> goOffline;
        std::function<void()> hidePopups;    // the pop-ups of the strip's items and services
        std::function<void()> sendStartPage; // the usage ping's start page, when still owed
        std::function<bool()> installed;     // the installation marker is in place
        std::function<void()> notInstalledStop;
    };

    explicit Pipeline(Uses uses);

    void requestConfig(const QString& index);
    void resetPipeline();
    // What the chains before brought or still bring is dropped: the running downloads' results
    // and the queued ad pictures. Every new chain (a reset, a picked day) begins with it.
    void dropChain();
    // Starts a worker whose end runs the download dispatch; nothing when it cannot be created.
    DownloadThread* startRegisteredDownload(const DownloadRequest& request) override;

    // The termination callback of every registered worker: dispatch, then post the message.
    void onWorkerEnded(DownloadThread* worker);
    // The base addresses and the country text of the server in serverIndex.
    void applyServerIndex();

    // The completion protocol; true when the event was a download message.
    bool handleWorkerEvent(QEvent* event);

    // Timers.
    void onConfigCheckTimer();
    void onConnectionCheckTimer();
    void onNewsRefreshTimer();
    void onConfigRefreshTimer();
    void startNewsRefreshClock(int refreshMins);
    void startConfigRefreshClock(const QString& refreshMinutes);
    // Both refresh clocks stopped, their counts and due flags cleared.
    void stopRefreshClocks();

    ProgressPanel& progress() { return m_progress; }
    // The documents of the current cycle: configuration, news feed, ads feed.
    XmlDocument configXml;
    XmlDocument newsXml;
    XmlDocument adsXml;
    // Time-outs and certificates of every download; tests shorten them.
    void setDownloadSettings(const DownloadSettings& settings) { m_downloadSettings = settings; }

    // The fallback display after the connection was found lost.
    void fallbackDisplay();

private:
    // The worker is already freed here; the dispatch recorded what the next step needs.
    void continueAfter(QEvent::Type type);
    bool closing() const;

    Uses m_uses;
    ProgressPanel m_progress;
    DownloadSettings m_downloadSettings;
    NewsRefreshClock m_newsClock;
    ConfigRefreshClock m_configClock;
    // The last configuration's refresh period; empty before one was read.
    QString m_configRefreshMinutes;
};

} // namespace zavnews
