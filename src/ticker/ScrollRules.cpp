/*
 * Pure functions for the row's motion, taking positions and settings as arguments and keeping no
 * state. `scrollTick` moves the row by one step and runs the two end tests; `plainTicks` repeats
 * it until a tick ends a pass or moves nothing. `endOfPassDecision` chooses what an ended pass
 * leads to, and `arrowPress` works out the settings changes for a held arrow.
 */
#include "ScrollRules.h"

#include "SpeedMapping.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Rows far beyond any screen saturate instead of overflowing.
int saturatedAdd(int a, long long b) {
    // Example: a = INT_MAX - 2 and b = 8 give a sum past the maximum, and INT_MAX is returned.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

ScrollTick scrollTick(int left, int panelWidth, int windowWidth, const QString& direction, const QString& speedStep) {
    ScrollTick t;
    t.left = left;
    bool ok = false;
    // A step that does not parse, or a direction other than the two known ones, leaves the
    // position unchanged; the end tests still run.
    const int step = speedStep.toInt(&ok);
    if (ok) {
        if (direction == u"L to R"_s)
            t.left = saturatedAdd(left, step);
        else if (direction == u"R to L"_s)
            t.left = saturatedAdd(left, -static_cast<long long>(step));
    }
    // Example: window 800, left 795, step 8 gives 803 ≥ 800, so the pass ends and the row restarts
    // at -panelWidth.
    if (t.left >= windowWidth && direction == u"L to R"_s) {
        t.end = PassEnd::LeftToRightEnd;
        t.restartLeft = restartLeft(t.end, panelWidth, windowWidth);
        return t;
    }
    // This test covers every case not ended above. It is done in long long so that left + width
    // cannot overflow. Example: left -500 with width 500 gives 0, so the pass ends and the row
    // restarts at windowWidth.
    if (static_cast<long long>(t.left) + panelWidth > 0)
        return t;
    t.end = PassEnd::RightToLeftEnd;
    t.restartLeft = restartLeft(t.end, panelWidth, windowWidth);
    return t;
}

int restartLeft(PassEnd end, int panelWidth, int windowWidth) {
    // The row restarts just outside the edge it comes in from.
    return end == PassEnd::LeftToRightEnd ? -panelWidth : windowWidth;
}

int plainTicks(int left, int panelWidth, int windowWidth, const QString& direction, const QString& speedStep,
               int limit) {
    int ticks = 0;
    // Example, "R to L" with step 2 and width 300: from left -296, the first tick reaches -298
    // (right edge 2 > 0) and is counted; the second reaches -300 and ends the pass, so 1 is
    // returned. A step of "0" returns 0.
    for (; ticks < limit; ++ticks) {
        const ScrollTick tick = scrollTick(left, panelWidth, windowWidth, direction, speedStep);
        // A row that does not move has nothing to run ahead.
        if (tick.end != PassEnd::None || tick.left == left)
            break;
        left = tick.left;
    }
    return ticks;
}

std::optional<int> initialLeft(const QString& direction, int panelWidth, int windowWidth) {
    if (direction == u"L to R"_s)
        return -panelWidth;
    if (direction == u"R to L"_s)
        return windowWidth;
    return std::nullopt;
}

PassDecision endOfPassDecision(const PassInputs& in) {
    const bool connected = in.connectionStatus == u"Connection"_s;
    // When connected, the configuration comes before the news. When disconnected, a ticker already
    // offline just restarts.
    if (connected) {
        if (in.configRefreshDue)
            return PassDecision::RefreshConfig;
        if (in.refreshEveryCycle == u"on"_s || in.newsRefreshDue)
            return PassDecision::RefreshNews;
        return PassDecision::Restart;
    }
    return in.offlineMode ? PassDecision::Restart : PassDecision::GoOffline;
}

ArrowPress arrowPress(const QString& arrowDirection, const QString& direction, const QString& speedStep) {
    ArrowPress p;
    // The direction and speed are written only on a change of direction; the held step becomes
    // kFastStep, and the old step is saved so the release can restore it.
    if (direction != arrowDirection) {
        p.directionChanged = true;
        p.speedToWrite = speedForStep(arrowDirection, speedStep);
    }
    p.savedSpeedStep = speedStep;
    p.direction = arrowDirection;
    p.speedStep = QString::number(kFastStep);
    return p;
}

} // namespace zavnews
