#pragma once

#include "ConnectivityCheck.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zavnews {

// Opens a TCP connection (no request) with a bounded wait.
class CurlConnectivityCheck final : public ConnectivityCheck {
public:
    explicit CurlConnectivityCheck(long timeoutMs = 5000);
    ~CurlConnectivityCheck() override;
    int check(const QString& url) override;
    // Every running check gives up within kPollMs; waits for them, then frees the kept handle.
    void cancel() override;

    // How often a running check looks at a cancel request.
    static constexpr int kPollMs = 20;

private:
    struct Handle;

    int connectOnce(Handle& handle, const QString& url);

    long m_timeoutMs;
    // One handle kept between checks: curl then keeps its resolver results and internal event
    // loop instead of making them again every few seconds. A check that finds it busy (another
    // thread is checking) uses a handle of its own.
    std::mutex m_reusedMutex;
    std::unique_ptr<Handle> m_reused;
    // Checks inside libcurl now, and whether they were told to give up.
    std::mutex m_flightMutex;
    std::condition_variable m_landed;
    int m_inFlight = 0;
    std::atomic<bool> m_cancelled{false};
};

} // namespace zavnews
