/*
 * Counts one-second ticks up to the refresh interval. The tick that reaches it marks the refresh
 * due and stops the clock until start runs again. With 5 minutes, the 300th tick returns true.
 */
#include "feeds/NewsRefreshClock.h"

namespace zavnews {

void NewsRefreshClock::start(int refreshMins) {
    m_due = false;
    m_minutes = refreshMins;
    m_seconds = 0;
    m_running = refreshMins > 0;
}

bool NewsRefreshClock::tick() {
    if (!m_running)
        return false;
    if (++m_seconds < m_minutes * 60)
        return false;
    m_seconds = 0;
    m_due = true;
    m_running = false;
    return true;
}

} // namespace zavnews
