/*
 * Answers a start that does not run the ticker, returning the texts for standard output and error
 * and an exit status rather than printing them. Help, version and refused arguments are answered
 * here. Any other action becomes a channel line sent to the running ticker, and --add-feed is
 * first resolved to a feed address when a look-up is given. When no ticker takes a feed request,
 * this start runs it against the subscription file itself; other undelivered or undone requests
 * end with status 1.
 */
#include "SecondStart.h"

#include "app/commands/FeedRequests.h"
#include "platform/InstanceChannel.h"
#include "platform/Log.h"
#include "webfeeds/SubscriptionStore.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

using Action = CommandLineRequest::Action;

constexpr int kNotDoneStatus = 1;

// Adds a final newline only when one is missing from non-empty text: "x" becomes "x\n", and ""
// stays "".
QString withNewline(const QString& text) { return text.isEmpty() || text.endsWith(u'\n') ? text : text + u'\n'; }

} // namespace

bool SecondStart::handles(const CommandLineRequest& request) { return request.action != Action::Run; }

SecondStart::Outcome SecondStart::run(const CommandLineRequest& given, InstanceChannel& channel,
                                      const FeedCommands::LookUp& lookUp) {
    // A copy, so the resolved feed address can replace the value without touching the caller's
    // request.
    CommandLineRequest request = given;
    QString notes;
    if (request.action == Action::AddFeed && lookUp) {
        const FeedCommands::Choice choice = FeedCommands::choose(request.value, lookUp);
        if (!choice.error.isEmpty())
            return {FeedCommands::kFailedStatus, {}, withNewline(u"zavnews: "_s + choice.error)};
        request.value = choice.address;
        // The look-up's notes are kept and put before the output of a request that succeeds.
        notes = choice.notes;
    }
    switch (request.action) {
    case Action::Run: return {};
    case Action::Help: return {0, CommandLine::usage(), {}};
    case Action::Version: return {0, u"zavnews " ZAVNEWS_VERSION_TEXT "\n"_s, {}};
    case Action::Refused:
        // A refused request keeps its own non-zero status; a zero there falls back to the general
        // refused status.
        return {request.exitStatus != 0 ? request.exitStatus : CommandLine::kRefusedStatus,
                {},
                u"zavnews: %1\nTry 'zavnews --help' for more information.\n"_s.arg(request.message)};
    default: break;
    }
    const QString line = CommandLine::toChannelLine(request);
    const InstanceChannel::Reply reply = channel.send(line);
    if (!reply.delivered && FeedRequests::isFeedRequest(request)) {
        // The feeds are a file of the user's: without a ticker to take the command, this start runs it.
        const FeedCommandResult here = FeedCommands(SubscriptionStore::defaultPath()).run(request);
        return {here.exitStatus, notes + here.output, here.error.isEmpty() ? QString() : u"zavnews: "_s + here.error};
    }
    if (!reply.delivered) {
        qCInfo(lcApp) << "no running ticker took" << line << ":" << reply.text;
        return {kNotDoneStatus,
                {},
                withNewline(u"zavnews: no ticker is running in this session to take the request"_s +
                            (reply.text.isEmpty() ? QString() : u" (%1)"_s.arg(reply.text)))};
    }
    // Delivered but not done: the ticker's reply text becomes the error, or "not done" when the
    // reply is empty.
    if (!reply.done)
        return {kNotDoneStatus, {}, withNewline(u"zavnews: "_s + (reply.text.isEmpty() ? u"not done"_s : reply.text))};
    return {0, notes + withNewline(reply.text), {}};
}

} // namespace zavnews
