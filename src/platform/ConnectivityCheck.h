#pragma once

#include <QString>

namespace zavnews {

// Whether a web site answers at all. Safe to call from any thread.
class ConnectivityCheck {
public:
    virtual ~ConnectivityCheck() = default;
    // 1 when a connection to the address's host and port could be made, else 0.
    virtual int check(const QString& url) = 0;
    // For shutdown: a check running now returns 0 promptly, later ones return 0 at once, and when
    // this returns no check is left inside the network library. A check that cannot be
    // interrupted may do nothing here.
    virtual void cancel() {}
};

} // namespace zavnews
