#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace zavnews {

class RowStage;

// The row timer, the clock of the scrolling row. On its own it is a plain Qt timer. Given a row stage,
// the stage keeps the time on a thread of its own and runs the ticks that only move the row
// there; `timeout` then fires only for the ticks it leaves to the GUI thread.
class ScrollTimer : public QObject {
    Q_OBJECT
public:
    explicit ScrollTimer(QObject* parent = nullptr);
    ~ScrollTimer() override;

    void setStage(RowStage* stage);
    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // While suspended (nothing of the row can be seen) the clock does not tick; start and stop
    // are remembered and take effect when it resumes.
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }
    // Whether a clock is really ticking now.
    bool isTicking() const { return m_active && !m_suspended; }

    // While suspended one single-shot timer stands in for the clock: it fires when the row's pass
    // would have ended, `ms` milliseconds from now (none when the reader gives less than 0).
    void setPassEndReader(std::function<int()> ms) { m_msToPassEnd = std::move(ms); }
    QTimer& passEndTimer() { return m_passEnd; }
    // The wake-up's handler: `passEndWhileResting` is emitted, then the next wake-up set.
    void wakeAtPassEnd();

Q_SIGNALS:
    void timeout();
    // The pass of a row nobody can see would have ended now.
    void passEndWhileResting();

private:
    QTimer m_timer;
    RowStage* m_stage = nullptr;
    void startClock();
    void stopClock();
    void armPassEnd();

    QTimer m_passEnd;
    std::function<int()> m_msToPassEnd;

    bool m_active = false;
    bool m_suspended = false;
};

} // namespace zavnews
