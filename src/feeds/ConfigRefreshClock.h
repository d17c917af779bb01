#pragma once

#include <QString>

namespace zavnews {

// Counts the seconds until the configuration is fetched again (its `refresh` minutes).
class ConfigRefreshClock {
public:
    enum class Tick {
        Counting,  // nothing to do yet
        Offline,   // due while not connected: go offline and show the cache
        DueAtPass, // due while news are shown: refresh at the end of the strip pass
        FetchNow,  // due while nothing is shown: fetch the configuration at once
    };

    // Resets the counter and runs with this period (minutes as text; not a positive number:
    // the clock stays stopped).
    void restart(const QString& refreshMinutes);
    // Whether the text is a period the clock runs with.
    static bool isPeriod(const QString& refreshMinutes);
    void stop() { m_running = false; }
    // Counts one second. displayMode is the window's ("Online", "Cache", "Demo" or empty).
    // Whenever it reports something other than Counting the clock has stopped; the next
    // configuration read restarts it.
    Tick tick(bool connected, const QString& displayMode);

    bool isRunning() const { return m_running; }
    bool isDue() const { return m_due; }
    void clearDue() { m_due = false; }
    int seconds() const { return m_seconds; }

private:
    int m_minutes = 0;
    int m_seconds = 0;
    bool m_running = false;
    bool m_due = false;
};

} // namespace zavnews
