/*
 * Drives the row's ticks from a plain QTimer or, once a RowStage is set, from the stage's clock.
 * `m_active` records whether the row should run and `m_suspended` whether it may tick. While
 * suspended, start and stop only arm or clear `m_passEnd`, a single-shot timer set from the
 * pass-end reader. Resuming stops that timer and restarts the real clock.
 */
#include "ScrollTimer.h"

#include "platform/RowStage.h"

namespace zavnews {

ScrollTimer::ScrollTimer(QObject* parent) : QObject(parent) {
    // A precise timer keeps the intervals even, since each tick moves the row.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScrollTimer::timeout);
    m_passEnd.setSingleShot(true);
    connect(&m_passEnd, &QTimer::timeout, this, &ScrollTimer::wakeAtPassEnd);
}

ScrollTimer::~ScrollTimer() {
    // The stage's callback captures `this`, so its clock is stopped before this object goes.
    if (m_stage)
        m_stage->stopClock();
}

void ScrollTimer::setStage(RowStage* stage) {
    const bool active = m_active;
    // The clock is stopped on the old stage before it is replaced, then restarted on the new one
    // if the row was running.
    stop();
    m_stage = stage;
    if (active)
        start();
}

void ScrollTimer::setInterval(int ms) {
    m_timer.setInterval(ms);
    // A restart makes the new interval apply at once; while suspended it re-arms the pass-end
    // wake-up instead.
    if (m_active)
        start();
}

void ScrollTimer::start() {
    m_active = true;
    if (!m_suspended)
        startClock();
    else
        armPassEnd();
}

void ScrollTimer::stop() {
    m_active = false;
    stopClock();
    m_passEnd.stop();
}

void ScrollTimer::setSuspended(bool suspended) {
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    if (suspended) {
        stopClock();
        if (m_active)
            armPassEnd();
    } else {
        m_passEnd.stop();
        if (m_active)
            startClock();
    }
}

void ScrollTimer::armPassEnd() {
    // Without a reader, or with a negative answer, no wake-up is set.
    const int ms = m_msToPassEnd ? m_msToPassEnd() : -1;
    if (ms < 0) {
        m_passEnd.stop();
        return;
    }
    m_passEnd.start(ms);
}

void ScrollTimer::wakeAtPassEnd() {
    m_passEnd.stop();
    // A wake-up that outlived a stop or a resume does nothing.
    if (!m_active || !m_suspended)
        return;
    Q_EMIT passEndWhileResting();
    // The end of the pass may have stopped the row (a refresh) or started another one.
    if (m_active && m_suspended && !m_passEnd.isActive())
        armPassEnd();
}

void ScrollTimer::startClock() {
    if (m_stage) {
        m_stage->startClock(m_timer.interval(), [this] { Q_EMIT timeout(); });
        return;
    }
    m_timer.start();
}

void ScrollTimer::stopClock() {
    // Both clocks are stopped, since either may be running.
    m_timer.stop();
    if (m_stage)
        m_stage->stopClock();
}

} // namespace zavnews
