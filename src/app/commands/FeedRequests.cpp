#include "FeedRequests.h"

#include "app/chains/OwnFeeds.h"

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
    const FeedCommandResult result = FeedCommands(subscriptionsPath).run(request);
    if (result.changed && ownFeeds)
        ownFeeds->reload();
    if (result.exitStatus != 0)
        return {false, result.error.trimmed()};
    // A warning beside a success (an old file kept aside) still reaches the user.
    return {true, result.output + result.error};
}

} // namespace zavnews::FeedRequests
