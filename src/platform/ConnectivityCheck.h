#pragma once

#include <QString>

namespace zavnews {

// Whether a web site answers at all. Safe to call from any thread.
class ConnectivityCheck {
public:
    virtual ~ConnectivityCheck() = default;
    // 1 when a connection to the address's host and port could be made, else 0.
    virtual int check(const QString& url) = 0;
};

} // namespace zavnews
