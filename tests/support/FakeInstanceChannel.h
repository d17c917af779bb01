#pragma once

#include "platform/InstanceChannel.h"

#include <QStringList>
#include <utility>

namespace zavnews::test {

// The channel between two starts without a socket: a test delivers requests to what listens with
// deliver(), and scripts what a second start's send() gets back.
class FakeInstanceChannel final : public InstanceChannel {
public:
    bool listen(RequestHandler handler) override {
        if (!listenWorks)
            return false;
        m_handler = std::move(handler);
        return true;
    }
    Reply send(const QString& request) override {
        sent << request;
        return nextReply;
    }

    bool listening() const { return static_cast<bool>(m_handler); }
    // A request arriving from a second start; the listener's answer.
    Answer deliver(const QString& request) { return m_handler ? m_handler(request) : Answer{false, {}}; }

    bool listenWorks = true;
    Reply nextReply;  // what send() answers; not delivered unless set
    QStringList sent; // what send() was given

private:
    RequestHandler m_handler;
};

} // namespace zavnews::test
