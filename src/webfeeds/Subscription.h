#pragma once

#include <QString>

namespace zavnews {

// One feed the user subscribed to.
struct Subscription {
    QString address;     // the feed's address: absolute http/https, normalised (SubscriptionList::normalised)
    QString name;        // the user's name for it; empty: the feed's own title is shown
    QString folder;      // the folder it is in; empty: top level
    QString siteAddress; // the site's address (OPML htmlUrl); may be empty

    friend bool operator==(const Subscription&, const Subscription&) = default;
};

} // namespace zavnews
