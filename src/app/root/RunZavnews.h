#pragma once

namespace zavnews {

// The whole program: wires the Linux services to the ticker and runs the event loop.
int runZavnews(int argc, char** argv);

} // namespace zavnews
