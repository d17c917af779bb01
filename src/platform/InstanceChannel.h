#pragma once

#include <QString>
#include <functional>

namespace zavnews {

// How a second start of the ticker hands a request to the one already running and gets its
// answer back. A request is one line of text; the answer is any text (the list of feeds, say).
class InstanceChannel {
public:
    // What the running ticker says to a request: whether it did what was asked, and any text
    // for the sender to print (the list of feeds, or why not).
    struct Answer {
        bool done = true;
        QString text;
    };
    // Called on the GUI thread for each request that arrives; it must not wait (a menu is
    // popped up, not executed).
    using RequestHandler = std::function<Answer(const QString& request)>;

    struct Reply {
        bool delivered = false; // the running ticker took the request and answered
        bool done = false;      // ... and did what was asked
        QString text;           // its answer; when not delivered, why not (for the log)
    };

    virtual ~InstanceChannel() = default;

    // The running ticker: starts taking requests. False (with a log line) when it cannot.
    virtual bool listen(RequestHandler handler) = 0;

    // A second start: sends one request and waits a short while for the answer. Never hangs:
    // no running ticker, or one that does not answer in time, gives delivered = false.
    virtual Reply send(const QString& request) = 0;
};

} // namespace zavnews
