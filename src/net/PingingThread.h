#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zavnews {

class ConnectivityCheck;

// The background probe: checks the first target, and the second when the first gives 0, reports
// the result and pauses for the probe interval, until told to stop. It deletes itself when it ends.
// An exception from the check ends the thread like a stop would; its owner then starts a new one.
class PingingThread : public QThread {
    Q_OBJECT
public:
    PingingThread(std::shared_ptr<ConnectivityCheck> check, const QString& firstTarget, const QString& secondTarget,
                  std::shared_ptr<const std::atomic<int>> intervalMs);

    // Result of the last check: 1 reachable, 0 not. Written by the probe thread.
    int lastResult() const { return m_lastResult.load(); }

    // Asks the probe to end; it does so after its current check, without finishing the pause.
    void requestStop();

Q_SIGNALS:
    // Emitted from the probe thread after every check; connect queued to reach the main thread.
    void report(int lastResult);

protected:
    void run() override;

private:
    void pause();

    std::shared_ptr<ConnectivityCheck> m_check;
    const QString m_firstTarget;
    const QString m_secondTarget;
    std::shared_ptr<const std::atomic<int>> m_intervalMs;
    std::atomic<int> m_lastResult{0};
    // The pause sleeps on this until its time is up or a stop is asked for: no polling.
    std::mutex m_pauseMutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
};

} // namespace zavnews
