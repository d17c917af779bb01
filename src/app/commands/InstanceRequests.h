#pragma once

#include "core/CommandLine.h"
#include "platform/InstanceChannel.h"

#include <QHash>
#include <QString>

#include <functional>

namespace zavnews {

// Answers what a second start asks of the running ticker through the instance channel. Each kind
// of request (an action of the command line) has a handler of its own; the words of --command
// each have theirs. A kind nobody handles, or a line that reads as nothing, is answered "not done"
// with the reason, so the second start ends with a failure status instead of a silent success.
class InstanceRequests {
public:
    using Handler = std::function<InstanceChannel::Answer(const CommandLineRequest& request)>;
    using WordHandler = std::function<InstanceChannel::Answer()>;

    // The handler of one kind of request (--add-feed, --list-feeds ...); a later one replaces it.
    void handle(CommandLineRequest::Action action, Handler handler);
    // The handler of one word of --command (pause, play, refresh, headlines).
    void handleCommand(const QString& word, WordHandler handler);

    // One line from the channel: read, handed to its handler, answered.
    InstanceChannel::Answer dispatch(const QString& line) const;

private:
    InstanceChannel::Answer runCommand(const QString& word) const;

    QHash<int, Handler> m_handlers;
    QHash<QString, WordHandler> m_words;
};

} // namespace zavnews
