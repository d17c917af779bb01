/*
 * Connects the feed commands to the instance channel. isFeedRequest picks out the four feed
 * actions. answer runs one of them on a FeedCommands built for that call and turns its result into
 * a channel answer. install registers answer as the handler of each of the four actions.
 */
#include "FeedRequests.h"

#include "InstanceRequests.h"
#include "app/chains/OwnFeeds.h"
#include "webfeeds/SubscriptionStore.h"

using namespace Qt::StringLiterals;

namespace zavnews::FeedRequests {

bool isFeedRequest(const CommandLineRequest& request) {
    using Action = CommandLineRequest::Action;
    switch (request.action) {
    case Action::AddFeed:
    case Action::ImportOpml:
    case Action::ExportOpml:
    case Action::ListFeeds: return true;
    default: return false;
    }
}

InstanceChannel::Answer answer(const CommandLineRequest& request, const QString& subscriptionsPath,
                               OwnFeeds* ownFeeds) {
    if (!isFeedRequest(request))
        return {false, u"not a feed command"_s};
    // No look-up is set here, so an --add-feed handed to the running ticker takes the address as
    // typed, unfetched.
    const FeedCommandResult result = FeedCommands(subscriptionsPath).run(request);
    // Only a changed file reloads the strip's feeds; a null ownFeeds, while the ticker starts,
    // skips the reload.
    if (result.changed && ownFeeds)
        ownFeeds->reload();
    // A failure answers "not done" with the error text, its trailing line break trimmed.
    if (result.exitStatus != 0)
        return {false, result.error.trimmed()};
    // A warning beside a success (an old file kept aside) still reaches the user.
    return {true, result.output + result.error};
}

void install(InstanceRequests& requests, std::function<OwnFeeds*()> ownFeeds) {
    using Action = CommandLineRequest::Action;
    for (const Action action : {Action::AddFeed, Action::ImportOpml, Action::ExportOpml, Action::ListFeeds}) {
        requests.handle(action, [ownFeeds](const CommandLineRequest& request) {
            // ownFeeds is called on every request, not at install, so a ticker that finishes
            // starting later is still reached.
            return answer(request, SubscriptionStore::defaultPath(), ownFeeds());
        });
    }
}

} // namespace zavnews::FeedRequests
