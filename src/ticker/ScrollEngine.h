#pragma once

#include "ScrollRules.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavnews {

class SettingsStore;
class ScrollTimer;
class TickerPanel;
struct TickerState;

// What the end of a pass may call out to.
struct ScrollHooks {
    std::function<void()> refreshConfig; // reset the pipeline, ask server 1 for the configuration
    std::function<void()> refreshNews;   // reset the category state, fetch its news again
    std::function<void()> goOffline;
    std::function<void()> showCache;
};

// Moves the item panel one step per tick of the row timer and decides at the end of each pass; the arrow
// and pause buttons of the strip.
class ScrollEngine {
public:
    ScrollEngine(TickerState& state, SettingsStore& settings, TickerPanel& panel, QWidget& window,
                 ScrollTimer& rowTimer, ScrollHooks hooks);

    void onRowTimer();
    // Milliseconds until the row's pass ends at its speed, or -1 when it does not move; the
    // collapsed strip's single wake-up is set by it.
    int msToPassEnd() const;
    // The row could not be seen during its pass: it is where the pass ends, and the end is handled.
    void passEndWhileResting();
    void onPauseClicked();
    // Stops or starts the row whatever it did before (a command, not a toggle); false while the
    // row is not shown, when there is nothing to stop or start.
    bool setPaused(bool paused);
    void onForwardPressed() { arrowDown(QStringLiteral("L to R")); }
    void onForwardReleased() { arrowUp(QStringLiteral("L to R")); }
    void onBackPressed() { arrowDown(QStringLiteral("R to L")); }
    void onBackReleased() { arrowUp(QStringLiteral("R to L")); }

    const QString& savedSpeedStep() const { return m_savedSpeedStep; }

private:
    // What the end of a pass is decided on, from the shared state.
    PassInputs passInputs() const;
    bool running() const;
    void arrowDown(const QString& arrowDirection);
    void arrowUp(const QString& arrowDirection);
    void endOfPass(const ScrollTick& tick);
    struct PassEndAhead {
        int ticks = 0;   // ticks from now, the last one ending the pass
        ScrollTick tick; // that last tick
    };
    std::optional<PassEndAhead> nextPassEnd() const;
    void planAhead();
    // Reduced motion: the row stands, and every few seconds the next headline comes to the edge.
    void stepAfterAWhile();
    void stopMovies();

    TickerState& m_state;
    SettingsStore& m_settings;
    TickerPanel& m_panel;
    QWidget& m_window;
    ScrollTimer& m_rowTimer;
    ScrollHooks m_hooks;
    QString m_savedSpeedStep;
    bool m_arrowHeld = false;
    bool m_stepping = false;
    int m_ticksSinceStep = 0;
};

} // namespace zavnews
