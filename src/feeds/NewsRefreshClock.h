#pragma once

namespace zavnews {

// Counts the seconds until the current category's feeds are due again. The window's one-second
// timer calls tick() while isRunning(); the end of a strip pass reads isDue().
class NewsRefreshClock {
public:
    // After a live strip was built: nothing is due; with refreshMins -1 the clock stays stopped.
    void start(int refreshMins);
    void stop() { m_running = false; }
    // Counts one second; returns true on the second the refresh becomes due (the clock stops).
    bool tick();

    bool isRunning() const { return m_running; }
    bool isDue() const { return m_due; }
    void clearDue() { m_due = false; }
    int seconds() const { return m_seconds; }

private:
    int m_minutes = -1;
    int m_seconds = 0;
    bool m_running = false;
    bool m_due = false;
};

} // namespace zavnews
