#pragma once

#include "FeedCommands.h"
#include "core/CommandLine.h"
#include "platform/InstanceChannel.h"

#include <functional>

namespace zavnews {

class InstanceRequests;
class OwnFeeds;

// The feed commands of a second start, as the running ticker answers them and as a start with no
// ticker to hand them to runs them itself. Both write the same subscriptions file.
namespace FeedRequests {

// Whether the request is one of the feed commands (--add-feed, --import-opml, --export-opml,
// --list-feeds).
bool isFeedRequest(const CommandLineRequest& request);

// The running ticker's answer: the command run on the file, and a changed list taken at once by
// the feeds on the strip (ownFeeds may be null while the ticker starts).
InstanceChannel::Answer answer(const CommandLineRequest& request, const QString& subscriptionsPath, OwnFeeds* ownFeeds);

// The running ticker's handlers of the four feed commands; ownFeeds gives null until the ticker runs.
void install(InstanceRequests& requests, std::function<OwnFeeds*()> ownFeeds);

} // namespace FeedRequests

} // namespace zavnews
