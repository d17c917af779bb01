#pragma once

namespace zavnews {

// A termination signal that arrives before the ticker window exists: while the first-run
// questions are up, or before the application's event loop runs. It is remembered, every loop
// running now ends, and the start-up asks here before it goes on.
class TerminationLatch {
public:
    void request(int signalNumber);
    bool requested() const { return m_requested; }
    // The application's event loop, unless the end was asked for already: then 0 at once.
    int exec();

private:
    bool m_requested = false;
};

} // namespace zavnews
