#pragma once

#include "app/commands/FeedCommands.h"
#include "core/CommandLine.h"

#include <QString>

namespace zavnews {

class InstanceChannel;

// A start that was asked for something other than the ticker: the help, the version, a wrong
// argument, or a request for the ticker already running in this session.
class SecondStart {
public:
    struct Outcome {
        int exitStatus = 0;
        QString out; // for the standard output
        QString err; // for the standard error
    };

    // True when `request` is for this start to answer rather than to run the ticker.
    static bool handles(const CommandLineRequest& request);
    // What the start prints and how it ends. A request that travels goes through `channel`; it
    // ends with 0 only when the running ticker did what was asked. With a look-up, --add-feed first
    // finds out here whether the address is a feed or a page naming feeds, so that the running
    // ticker is handed a feed's address and never waits on the network.
    static Outcome run(const CommandLineRequest& request, InstanceChannel& channel,
                       const FeedCommands::LookUp& lookUp = {});
};

} // namespace zavnews
