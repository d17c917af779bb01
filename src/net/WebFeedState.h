#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zavnews {

// What the ticker remembers of fetching one subscribed web feed between runs.
struct WebFeedState {
    QString address; // where the feed is asked for now; a permanent redirect moves it
    QString etag;    // validators of the last good answer, sent back to ask "changed?"
    QString lastModified;
    QDateTime lastSuccess;                     // UTC; invalid when never
    QString lastError;                         // empty after a success
    QDateTime nextTry;                         // UTC; invalid = at once
    int failures = 0;                          // in a row
    bool gone = false;                         // the server said 410: never asked again
    bool goneNotice = false;                   // the user is yet to be told that the feed is gone
    std::optional<qint64> feedIntervalSeconds; // the feed's own refresh hint, from its last reading

    bool operator==(const WebFeedState&) const = default;
};

} // namespace zavnews
