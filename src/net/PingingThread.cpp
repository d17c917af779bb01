#include "net/PingingThread.h"

#include "platform/ConnectivityCheck.h"
#include "platform/Log.h"

#include <QDeadlineTimer>

#include <exception>

namespace zavnews {

PingingThread::PingingThread(std::shared_ptr<ConnectivityCheck> check, const QString& firstTarget,
                             const QString& secondTarget, std::shared_ptr<const std::atomic<int>> intervalMs)
    : m_check(std::move(check)), m_firstTarget(firstTarget), m_secondTarget(secondTarget),
      m_intervalMs(std::move(intervalMs)) {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void PingingThread::run() {
    try {
        while (!isInterruptionRequested()) {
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

// In short slices, so a stop request is heard during the pause too.
void PingingThread::pause() {
    const QDeadlineTimer deadline(m_intervalMs->load());
    while (!deadline.hasExpired() && !isInterruptionRequested())
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(20, qMax<qint64>(1, deadline.remainingTime()))));
}

} // namespace zavnews
