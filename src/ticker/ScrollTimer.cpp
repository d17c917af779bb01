#include "ScrollTimer.h"

#include "platform/RowStage.h"

namespace zavnews {

ScrollTimer::ScrollTimer(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScrollTimer::timeout);
}

ScrollTimer::~ScrollTimer() {
    if (m_stage)
        m_stage->stopClock();
}

void ScrollTimer::setStage(RowStage* stage) {
    const bool active = m_active;
    stop();
    m_stage = stage;
    if (active)
        start();
}

void ScrollTimer::setInterval(int ms) {
    m_timer.setInterval(ms);
    if (m_active)
        start();
}

void ScrollTimer::start() {
    m_active = true;
    if (!m_suspended)
        startClock();
}

void ScrollTimer::stop() {
    m_active = false;
    stopClock();
}

void ScrollTimer::setSuspended(bool suspended) {
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    if (suspended)
        stopClock();
    else if (m_active)
        startClock();
}

void ScrollTimer::startClock() {
    if (m_stage) {
        m_stage->startClock(m_timer.interval(), [this] { Q_EMIT timeout(); });
        return;
    }
    m_timer.start();
}

void ScrollTimer::stopClock() {
    m_timer.stop();
    if (m_stage)
        m_stage->stopClock();
}

} // namespace zavnews
