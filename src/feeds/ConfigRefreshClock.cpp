#include "feeds/ConfigRefreshClock.h"

#include "core/BoundedNumber.h"
#include "platform/Log.h"

#include <climits>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Minutes become milliseconds in a timer: beyond this they would overflow an int.
constexpr int kLongestMinutes = INT_MAX / 60000;

int minutesOf(const QString& refreshMinutes) {
    return boundedInt(refreshMinutes, {"refresh", 0, kLongestMinutes, 0}, lcFeeds());
}

} // namespace

bool ConfigRefreshClock::isPeriod(const QString& refreshMinutes) { return minutesOf(refreshMinutes) > 0; }

void ConfigRefreshClock::restart(const QString& refreshMinutes) {
    m_minutes = minutesOf(refreshMinutes);
    m_seconds = 0;
    m_running = m_minutes > 0;
}

ConfigRefreshClock::Tick ConfigRefreshClock::tick(bool connected, const QString& displayMode) {
    if (!m_running)
        return Tick::Counting;
    if (++m_seconds < m_minutes * 60)
        return Tick::Counting;
    m_seconds = 0;
    // Stopped in every case: offline, it would otherwise report Offline again every second;
    // the chain that starts when the network returns restarts it.
    m_running = false;
    if (!connected)
        return Tick::Offline;
    if (displayMode == u"Online"_s || displayMode == u"Cache"_s) {
        m_due = true;
        return Tick::DueAtPass;
    }
    return Tick::FetchNow;
}

} // namespace zavnews
