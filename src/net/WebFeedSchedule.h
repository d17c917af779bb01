#pragma once

#include "net/WebFeedState.h"

#include <QByteArrayView>
#include <QDateTime>

#include <optional>

namespace zavnews {

// What one fetch of a web feed came to, as far as its clock is concerned.
struct WebFeedOutcome {
    enum class Kind {
        Fresh,       // a new body was read as a feed
        NotModified, // 304: the copy kept is still the feed
        Unreadable,  // a body came, but it is not a feed the reader takes
        Failed,      // no answer, an error status, a transfer fault
        Gone,        // 410: the feed was removed for good
        Stopped,     // the refresher stopped it; nothing is learnt
    };
    Kind kind = Kind::Failed;
    long status = 0;      // HTTP status, 0 when none came
    QString error;        // for the user: why it failed
    QString finalAddress; // where the answer came from
    bool permanentlyMoved = false;
    QByteArray etag; // validators of the answer
    QByteArray lastModified;
    QByteArray cacheControl; // the answer's fields the clock reads
    QByteArray retryAfter;
    std::optional<qint64> feedIntervalSeconds; // the feed's own hint (ttl, update period), when read
};

// The clock of each web feed: when it is asked again after an answer. Every number a server gives
// is read by the bounded parser and capped, so no answer can silence a feed for more than a day or
// make the ticker ask more than once every few minutes.
namespace WebFeedSchedule {

constexpr qint64 kDefaultIntervalSeconds = 15 * 60;
// No server-given wait (max-age, ttl, Retry-After) and no back-off goes past this.
constexpr qint64 kLongestWaitSeconds = 24 * 60 * 60;
// Header values longer than this are not read at all.
constexpr qsizetype kMaxFieldLength = 1024;

// The max-age of a Cache-Control value, in seconds, capped at kLongestWaitSeconds; none when absent
// or malformed (with a log line for a malformed number).
std::optional<qint64> maxAgeSeconds(QByteArrayView cacheControl);

// When a Retry-After value (delay seconds or an HTTP date) allows the next request; capped at
// now + kLongestWaitSeconds, never before now. None when absent or malformed.
std::optional<QDateTime> retryAfter(QByteArrayView value, const QDateTime& now);

// The regular wait of a feed that answered: the user's interval, stretched to what the feed asks
// (its max-age and its own hint), capped at kLongestWaitSeconds.
qint64 regularWaitSeconds(qint64 intervalSeconds, std::optional<qint64> maxAge, std::optional<qint64> feedHint);

// The wait after failures in a row (1 for the first): the regular wait, doubled for each failure
// after the first, capped at kLongestWaitSeconds.
qint64 backoffSeconds(qint64 regularWait, int failures);

// The feed's state after an outcome at now. A moved feed keeps its new address only when the answer
// was a success and every redirect on the way was permanent. Unreadable bodies leave the validators
// alone, so a broken answer is fetched whole again instead of confirmed by a 304.
WebFeedState afterFetch(const WebFeedState& before, const WebFeedOutcome& outcome, const QDateTime& now,
                        qint64 intervalSeconds = kDefaultIntervalSeconds);

// Whether the feed is to be fetched at now.
bool isDue(const WebFeedState& state, const QDateTime& now);

} // namespace WebFeedSchedule

} // namespace zavnews
