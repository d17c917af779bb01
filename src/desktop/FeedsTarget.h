#pragma once

#include "net/WebFeedState.h"
#include "webfeeds/FeedLookup.h"
#include "webfeeds/SubscriptionList.h"

#include <QString>

#include <functional>
#include <optional>

namespace zavnews {

// What the Feeds page of the settings dialog reads and changes: the user's subscriptions, how
// fetching each of them went, and a look at an address the user types.
class FeedsTarget {
public:
    virtual ~FeedsTarget() = default;

    // The subscriptions as stored. problem: why the stored file could not be read (the list is
    // then empty; a save keeps that file aside first).
    virtual SubscriptionList subscriptions(QString* problem) = 0;
    // Writes the list atomically and has the running feeds take it at once; "" on success, else
    // why nothing was written.
    virtual QString save(const SubscriptionList& list) = 0;
    // How fetching the feed went; none when not known yet.
    virtual std::optional<WebFeedState> state(const QString& address) const = 0;
    // Fetches the address off the GUI thread and calls done later on the GUI thread, never from
    // within lookUp. A new look-up or cancelLookUp() drops the one before without an answer.
    virtual void lookUp(const QString& address, std::function<void(const FeedLookup::Answer&)> done) = 0;
    virtual void cancelLookUp() = 0;
};

} // namespace zavnews
