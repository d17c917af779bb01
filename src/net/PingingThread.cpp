/*
 * Runs the connectivity probe loop on its own thread: each round asks the check about the first
 * target, falls back to the second, stores and signals the 0 or 1 result, then sleeps on a
 * condition variable. requestStop sets both the Qt interruption flag and a mutex-guarded stop
 * flag, so both the loop test and the sleeping wait see it.
 */
#include "net/PingingThread.h"

#include "platform/ConnectivityCheck.h"
#include "platform/Log.h"

#include <chrono>
#include <exception>

namespace zavnews {

PingingThread::PingingThread(std::shared_ptr<ConnectivityCheck> check, const QString& firstTarget,
                             const QString& secondTarget, std::shared_ptr<const std::atomic<int>> intervalMs)
    : m_check(std::move(check)), m_firstTarget(firstTarget), m_secondTarget(secondTarget),
      m_intervalMs(std::move(intervalMs)) {
    // The object frees itself through its owner thread's event loop once run returns, whether it
    // ended by a stop or by an exception.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void PingingThread::run() {
    try {
        while (!isInterruptionRequested()) {
            // Any value from the check other than 1 counts as unreachable, and only then is the
            // second target asked.
            int result = m_check->check(m_firstTarget) == 1 ? 1 : 0;
            if (result == 0)
                result = m_check->check(m_secondTarget) == 1 ? 1 : 0;
            m_lastResult = result;
            Q_EMIT report(result);
            pause();
        }
    } catch (const std::exception& error) {
        qCWarning(lcNet) << "connectivity probe ended by an error:" << error.what();
    } catch (...) {
        qCWarning(lcNet) << "connectivity probe ended by an unknown error";
    }
}

void PingingThread::requestStop() {
    requestInterruption();
    {
        std::lock_guard lock(m_pauseMutex);
        // The flag is set under the mutex before the notify, so the wake cannot fall between the
        // predicate test and the wait.
        m_stopRequested = true;
    }
    m_wake.notify_all();
}

void PingingThread::pause() {
    std::unique_lock lock(m_pauseMutex);
    // The interval is read again at each pause, so a change to the shared atomic applies from the
    // next sleep. The predicate ends the wait early on a stop and guards against spurious wakes.
    m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs->load()), [this] { return m_stopRequested; });
}

} // namespace zavnews
