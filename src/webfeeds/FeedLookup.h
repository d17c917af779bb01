#pragma once

#include "webfeeds/FeedDiscovery.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zavnews::FeedLookup {

// What an address the user typed turned out to be once fetched.
struct Answer {
    enum class Kind {
        Feed,   // a feed itself: subscribe to the address as typed
        Page,   // a web page naming feeds: `found`, in page order
        NoFeed, // fetched, but neither a feed nor a page naming one
        Failed, // not fetched: `error` says why
    };
    Kind kind = Kind::Failed;
    QString address;                       // as typed, normalised
    QString title;                         // a feed's own title, plain text; may be empty
    QList<FeedDiscovery::FoundFeed> found; // for a page
    QString error;                         // for Failed and NoFeed
    bool reached = true;                   // false: no server answered at all (offline, refused)

    friend bool operator==(const Answer&, const Answer&) = default;
};

// What was fetched from `address`: a body that reads as a feed is one; otherwise it is searched as a
// web page for the feeds it names, resolved against finalAddress (where a redirect ended; "" for
// `address`). fetchError non-empty means nothing usable came back. Pure: a worker thread may call it.
Answer judge(const QString& address, const QByteArray& body, const QString& finalAddress, const QString& fetchError);

} // namespace zavnews::FeedLookup
