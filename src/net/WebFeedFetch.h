#pragma once

#include "net/DownloadSettings.h"
#include "net/HttpClient.h"
#include "net/WebFeedSchedule.h"
#include "net/WebFeedState.h"

#include <QByteArray>
#include <QString>

#include <any>
#include <atomic>
#include <functional>
#include <optional>

namespace zavnews {

// What the reading step made of a feed's body.
struct WebFeedReading {
    bool ok = false;
    QString error;                         // why the body is not a feed, when !ok
    std::optional<qint64> intervalSeconds; // the feed's own refresh hint (ttl, update period)
    std::any content;                      // the reader's items, passed on untouched
};

// Reads a body fetched from address. Runs on worker threads, several at once: it may use only
// its arguments and must not touch shared state.
using WebFeedReadStep = std::function<WebFeedReading(const QByteArray& body, const QString& address)>;

// Everything one fetch of one feed needs, copied in before it starts.
struct WebFeedFetchJob {
    QString key;        // the subscription, as the user gave it
    WebFeedState state; // the address to ask and the validators to send
    QString copyPath;   // the feed's last good copy
    QString userAgent;
    std::optional<HttpProxy> proxy;
    DownloadSettings settings;
    WebFeedReadStep reader;
};

struct WebFeedFetchResult {
    QString key;
    WebFeedOutcome outcome;
    WebFeedReading reading; // for a Fresh outcome, and for a copy read from the cache
};

// One fetch of a feed on the calling (worker) thread: a conditional GET when a good copy is kept,
// the body read by the job's reader, and a readable body kept as the new copy. A 304 reads nothing.
namespace WebFeedFetch {

WebFeedFetchResult run(const WebFeedFetchJob& job, const std::atomic<bool>& abort);

// The feed's last good copy read by the job's reader; a reading that is not ok when there is none.
WebFeedFetchResult readCopy(const WebFeedFetchJob& job);

} // namespace WebFeedFetch

} // namespace zavnews
