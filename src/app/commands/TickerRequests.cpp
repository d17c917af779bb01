/*
 * Registers the pause, play, refresh and headlines words with the instance request handler. Each
 * handler asks for the running ticker at the time of the request, not at install time, answers
 * "still starting" when there is none, and otherwise runs the command and turns its outcome into
 * an answer.
 */
#include "TickerRequests.h"

#include "CommandTarget.h"
#include "InstanceRequests.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace TickerRequests {

namespace {

using Answer = InstanceChannel::Answer;

Answer notYet() { return {false, u"the ticker is still starting"_s}; }

} // namespace

void install(InstanceRequests& requests, std::function<CommandTarget*()> ticker) {
    // Wraps a command so the ticker is looked up on every request.
    const auto onTicker = [ticker](std::function<Answer(CommandTarget&)> run) {
        return [ticker, run] {
            CommandTarget* window = ticker();
            return window ? run(*window) : notYet();
        };
    };
    const auto pauseOrPlay = [](bool paused) {
        return [paused](CommandTarget& window) {
            // Pause and play share this; false from setPaused means the strip has no news yet.
            if (window.setPaused(paused))
                return Answer{true, {}};
            return Answer{false, u"the strip shows no news yet"_s};
        };
    };
    requests.handleCommand(u"pause"_s, onTicker(pauseOrPlay(true)));
    requests.handleCommand(u"play"_s, onTicker(pauseOrPlay(false)));
    // Refresh has no failing case and always answers done.
    requests.handleCommand(u"refresh"_s, onTicker([](CommandTarget& window) {
                               window.refresh();
                               return Answer{true, {}};
                           }));
    requests.handleCommand(u"headlines"_s, onTicker([](CommandTarget& window) {
                               if (window.openHeadlines())
                                   return Answer{true, {}};
                               return Answer{false, u"the strip is hidden"_s};
                           }));
}

} // namespace TickerRequests

} // namespace zavnews
