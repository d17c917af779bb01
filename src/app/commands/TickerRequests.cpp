#include "TickerRequests.h"

#include "DesktopComponents.h"
#include "InstanceRequests.h"
#include "TickerAccess.h"
#include "app/root/TickerWindow.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace TickerRequests {

namespace {

using Answer = InstanceChannel::Answer;

Answer notYet() { return {false, u"the ticker is still starting"_s}; }

} // namespace

void install(InstanceRequests& requests, std::function<TickerWindow*()> ticker) {
    const auto onTicker = [ticker](std::function<Answer(TickerWindow&)> run) {
        return [ticker, run] {
            TickerWindow* window = ticker();
            return window ? run(*window) : notYet();
        };
    };
    const auto pauseOrPlay = [](bool paused) {
        return [paused](TickerWindow& window) {
            if (window.setPaused(paused))
                return Answer{true, {}};
            return Answer{false, u"the strip shows no news yet"_s};
        };
    };
    requests.handleCommand(u"pause"_s, onTicker(pauseOrPlay(true)));
    requests.handleCommand(u"play"_s, onTicker(pauseOrPlay(false)));
    requests.handleCommand(u"refresh"_s, onTicker([](TickerWindow& window) {
        window.desktop().commands().onRefreshClicked();
        return Answer{true, {}};
    }));
    requests.handleCommand(u"headlines"_s, onTicker([](TickerWindow& window) {
        if (window.access().openHeadlinesAtStrip())
            return Answer{true, {}};
        return Answer{false, u"the strip is hidden"_s};
    }));
}

} // namespace TickerRequests

} // namespace zavnews
