#pragma once

#include <QString>

#include <optional>

namespace zavnews {

// Which end-of-pass test fired on a tick, if any.
enum class PassEnd { None, LeftToRightEnd, RightToLeftEnd };

struct ScrollTick {
    int left = 0; // the panel's left after the move
    PassEnd end = PassEnd::None;
    int restartLeft = 0; // where the row starts again when the pass ended
};

// One tick: move by the step in the direction ("L to R" right, "R to L" left; a step that is not
// a number moves nothing), then the two end tests. Positions are in window coordinates.
ScrollTick scrollTick(int left, int panelWidth, int windowWidth, const QString& direction, const QString& speedStep);

// Where the row starts again after a pass that ended at `end`; the width is the row's now.
int restartLeft(PassEnd end, int panelWidth, int windowWidth);

// How many of the next ticks, up to `limit`, only move the row: none of them ends a pass. They
// may be run without asking the end-of-pass questions; the tick after them must ask.
int plainTicks(int left, int panelWidth, int windowWidth, const QString& direction, const QString& speedStep,
               int limit);

// Where a freshly laid out row starts: just outside the near edge. No value for another direction.
std::optional<int> initialLeft(const QString& direction, int panelWidth, int windowWidth);

// What the end of a pass leads to.
enum class PassDecision {
    RefreshConfig, // fetch the configuration again from server 1; the row stays where it is
    RefreshNews,   // fetch the category's news again; the row stays where it is
    GoOffline,     // the loss of the connection is handled, then the row restarts
    Restart,
};

struct PassInputs {
    QString connectionStatus;
    bool configRefreshDue = false;
    QString refreshEveryCycle;
    bool newsRefreshDue = false;
    bool offlineMode = false;
};

PassDecision endOfPassDecision(const PassInputs& in);

// An arrow button pressed: the direction it runs the row ("L to R" for the right arrow).
struct ArrowPress {
    bool directionChanged = false; // direction and the speed setting are written
    QString speedToWrite;          // empty: the speed setting is left as it is
    QString direction;
    QString savedSpeedStep;
    QString speedStep;
};

ArrowPress arrowPress(const QString& arrowDirection, const QString& direction, const QString& speedStep);

inline constexpr int kFastStep = 8;

} // namespace zavnews
