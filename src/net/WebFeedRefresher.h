#pragma once

#include "net/DownloadSettings.h"
#include "net/HttpClient.h"
#include "net/WebFeedFetch.h"
#include "net/WebFeedState.h"
#include "net/WebFeedStore.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace zavnews {

struct WebFeedRefresherSettings {
    QString stateFile;  // the fetch state file (WebFeedStore)
    QString copyFolder; // the folder of the feeds' last good copies, ending with "/"
    QString userAgent;
    std::optional<HttpProxy> proxy;
    DownloadSettings download = feedLimits();
    int maxConcurrent = 4;            // fetches and readings at once
    qint64 intervalSeconds = 15 * 60; // each feed's regular clock
    int checkIntervalMs = 30 * 1000;  // how often due feeds are looked for
    int saveDelayMs = 2000;           // state changes are gathered this long before a write

    // The copies and the state file in a folder of their own ("feeds/") under a cache folder
    // (DataDirectories::cache); cacheFolder ends with "/".
    static WebFeedRefresherSettings inCacheFolder(const QString& cacheFolder) {
        WebFeedRefresherSettings s;
        s.copyFolder = cacheFolder + QStringLiteral("feeds/");
        s.stateFile = s.copyFolder + QString::fromUtf16(WebFeedStore::kFileName);
        return s;
    }

    // A feed is a small document: a body past 16 MB (decoded) is not one.
    static DownloadSettings feedLimits() {
        DownloadSettings s;
        s.maxBodyBytes = qint64(16) * 1024 * 1024;
        s.transferDeadlineMs = 60000;
        return s;
    }
};

// Keeps the user's web feeds fresh, each on its own clock. Lives on the GUI thread; fetches and
// readings run on a small pool of worker threads (at most maxConcurrent at once), each handed a
// copy of what it needs, and their results come back queued to the GUI thread, where the state is
// kept and the signals are emitted. stop() (and the destructor) ends every worker promptly.
class WebFeedRefresher : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>; // UTC now

    // reader runs on worker threads (see WebFeedReadStep). clock defaults to the system's.
    WebFeedRefresher(WebFeedRefresherSettings settings, WebFeedReadStep reader, Clock clock = {},
                     QObject* parent = nullptr);
    ~WebFeedRefresher() override; // stop()

    // The subscriptions, by the address the user gave; before or after start(). New ones are due
    // at once unless the state file remembers them; the state of ones no longer listed is forgotten.
    void setFeeds(const QStringList& keys);
    QStringList feeds() const { return m_keys; }

    // Loads the fetch state, reads every kept copy (feedRead with fromCopy) and starts the clock.
    void start();
    // Stops the clock, aborts transfers, waits for every worker, applies what finished and writes
    // the state. No worker thread is running when it returns. start() may follow.
    void stop();
    bool isRunning() const { return m_running; }

    // Fetches every due feed not already under way. The clock's handler; tests call it directly.
    void checkDue();
    // Whether any fetch or reading is queued or running.
    bool isBusy() const { return !m_pending.isEmpty(); }

    // The state of a subscription; none for an address not subscribed.
    std::optional<WebFeedState> state(const QString& key) const;
    // The states of all subscriptions, by their address.
    const WebFeedStore::States& states() const { return m_states; }
    // The proxy for fetches that start from now on (none: direct, whatever the environment says).
    void setProxy(const std::optional<HttpProxy>& proxy) { m_settings.proxy = proxy; }
    // The user was told that a gone feed is gone: the notice is not raised again.
    void acknowledgeGone(const QString& key);
    // The subscription from is now to (after feedMoved): its state and kept copy go with it, so it
    // is neither fetched again nor lost. When to is subscribed already, that one keeps its own state
    // (and takes the copy only when it has none). False when from is not subscribed.
    bool moveFeed(const QString& from, const QString& to);
    // Removes the copies and the remembered state of every feed not subscribed now, so the cache
    // holds only the feeds of the list. Nothing but copies is touched in the copy folder.
    void discardUnsubscribed();
Q_SIGNALS:
    // New items of a feed: a fresh body, or (fromCopy) the copy kept from an earlier run. A 304
    // sends none: the items last read still stand.
    void feedRead(const QString& key, const zavnews::WebFeedReading& reading, bool fromCopy);
    // The state of a feed changed (success, error, next try, address, gone).
    void feedStateChanged(const QString& key, const zavnews::WebFeedState& state);
    // A feed answered from the address it was permanently moved to (301, 308 all the way), which
    // is not its subscription's: the subscription may take it (moveFeed). Sent after each such answer
    // until it does.
    void feedMoved(const QString& key, const QString& address);
    // Nothing is queued or running any more.
    void idle();

private:
    WebFeedFetchJob jobFor(const QString& key) const;
    void startJob(const QString& key, bool copyOnly);
    void onFinished(WebFeedFetchResult result, bool copyOnly);
    void scheduleSave();
    void saveInBackground();
    void saveNow(); // on this thread; only once no worker runs
    QDateTime now() const;

    WebFeedRefresherSettings m_settings;
    WebFeedReadStep m_reader;
    Clock m_clock;
    QStringList m_keys;
    WebFeedStore::States m_states;     // of the subscribed feeds
    WebFeedStore::States m_remembered; // as the file had them at the start
    QSet<QString> m_pending;           // keys with a job queued or running
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_abort;
    QTimer m_checkTimer;
    QTimer m_saveTimer;
    bool m_running = false;
    bool m_loaded = false; // the state file was read
    bool m_dirty = false;
    bool m_saving = false;
};

} // namespace zavnews

Q_DECLARE_METATYPE(zavnews::WebFeedReading)
Q_DECLARE_METATYPE(zavnews::WebFeedState)
