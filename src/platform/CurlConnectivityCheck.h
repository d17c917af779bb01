#pragma once

#include "ConnectivityCheck.h"

namespace zavnews {

// Opens a TCP connection (no request) with a bounded wait.
class CurlConnectivityCheck final : public ConnectivityCheck {
public:
    explicit CurlConnectivityCheck(long timeoutMs = 5000) : m_timeoutMs(timeoutMs) {}
    int check(const QString& url) override;

private:
    long m_timeoutMs;
};

} // namespace zavnews
