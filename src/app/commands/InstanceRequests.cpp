/*
 * Routes one line from a second start. dispatch parses it with CommandLine::fromChannelLine and
 * answers a refusal with the parser's message. A --command word goes to its word handler, and any
 * other action to the handler registered for it. Both tables are hash maps filled by handle and
 * handleCommand.
 */
#include "InstanceRequests.h"

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace zavnews {

using Action = CommandLineRequest::Action;

void InstanceRequests::handle(Action action, Handler handler) {
    // The action is stored as its integer value, so a later handler for the same action replaces
    // the earlier one.
    m_handlers.insert(static_cast<int>(action), std::move(handler));
}

void InstanceRequests::handleCommand(const QString& word, WordHandler handler) {
    m_words.insert(word, std::move(handler));
}

InstanceChannel::Answer InstanceRequests::dispatch(const QString& line) const {
    const CommandLineRequest request = CommandLine::fromChannelLine(line);
    if (request.action == Action::Refused) {
        qCWarning(lcApp) << "request from a second start refused:" << request.message;
        return {false, request.message};
    }
    // Only the first 200 characters are logged, so a long line cannot flood the log.
    qCInfo(lcApp) << "request from a second start:" << line.left(200);
    if (request.action == Action::Command)
        return runCommand(request.value);
    const auto handler = m_handlers.constFind(static_cast<int>(request.action));
    // An empty std::function counts as no handler. The refusal quotes the line's first
    // space-separated word.
    if (handler == m_handlers.cend() || !*handler)
        return {false, u"this ticker does not take \"%1\""_s.arg(line.section(u' ', 0, 0))};
    return (*handler)(request);
}

InstanceChannel::Answer InstanceRequests::runCommand(const QString& word) const {
    const auto handler = m_words.constFind(word);
    // An unknown word, or one whose handler is empty, is answered "not done" with the word named.
    if (handler == m_words.cend() || !*handler)
        return {false, u"this ticker does not take the command \"%1\""_s.arg(word)};
    return (*handler)();
}

} // namespace zavnews
