#pragma once

#include <functional>

namespace zavnews {

class CommandTarget;
class InstanceRequests;

// The words of --command done by the running ticker: pause, play, refresh, headlines.
namespace TickerRequests {

// `ticker` gives the running ticker, or null while the start-up has not made it yet (the request is
// then answered "not done": the welcome splash or the language question is still up).
void install(InstanceRequests& requests, std::function<CommandTarget*()> ticker);

} // namespace TickerRequests

} // namespace zavnews
