#pragma once

#include "ConnectivityCheck.h"

#include <memory>
#include <mutex>

namespace zavnews {

// Opens a TCP connection (no request) with a bounded wait.
class CurlConnectivityCheck final : public ConnectivityCheck {
public:
    explicit CurlConnectivityCheck(long timeoutMs = 5000);
    ~CurlConnectivityCheck() override;
    int check(const QString& url) override;

private:
    struct Handle;

    long m_timeoutMs;
    // One handle kept between checks: curl then keeps its resolver results and internal event
    // loop instead of making them again every few seconds. A check that finds it busy (another
    // thread is checking) uses a handle of its own.
    std::mutex m_reusedMutex;
    std::unique_ptr<Handle> m_reused;
};

} // namespace zavnews
