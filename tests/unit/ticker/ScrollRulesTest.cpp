/*
 * Tests the pure scrolling rules without any window. A row's left edge is stepped tick by tick
 * from its start position until a pass ends on either side, and the restart position is checked.
 * Further cases cover the decision taken at a pass end, what an arrow press changes, how many
 * ticks may run ahead without reaching a pass end, and the mapping between slider speeds and
 * steps. Direction and step arrive as strings, so unknown directions and steps that are not
 * numbers are tested as well.
 */
#include "ticker/ScrollRules.h"
#include "ticker/SpeedMapping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Ticks from the start position until the first end of a pass.
struct Pass {
    // Ticks taken, counting the one that ended the pass.
    int ticks = 0;
    // The result of the last tick; its restartLeft tells where the next pass begins.
    ScrollTick last;
};

// The 100000 cap ends the loop for a row that never finishes a pass.
Pass runPass(int panelWidth, int windowWidth, const QString& direction, const QString& step) {
    Pass pass;
    // Dereferenced without a check: callers here pass only R to L or L to R, for which initialLeft
    // has a value.
    int left = *initialLeft(direction, panelWidth, windowWidth);
    while (pass.ticks < 100000) {
        ++pass.ticks;
        pass.last = scrollTick(left, panelWidth, windowWidth, direction, step);
        if (pass.last.end != PassEnd::None)
            break;
        // The position is carried forward only while no end is reported, so at the end last.left
        // stays the final stepped position.
        left = pass.last.left;
    }
    return pass;
}

} // namespace

TEST(ScrollRules, aPassLastsUntilTheRowIsOutOnTheFarSide) {
    EXPECT_EQ(scrollTick(1000, 1500, 1000, u"R to L"_s, u"2"_s).left, 998);

    const Pass leftward = runPass(1500, 1000, u"R to L"_s, u"2"_s);
    // Starting at 1000 with step 2, 1000 - 2 × 1250 = -1500 is the first left edge at or past
    // minus the row's width.
    EXPECT_EQ(leftward.ticks, 1250);
    EXPECT_EQ(leftward.last.end, PassEnd::RightToLeftEnd);
    EXPECT_EQ(leftward.last.restartLeft, 1000);

    const Pass rightward = runPass(1500, 1000, u"L to R"_s, u"5"_s);
    // Starting at -1500 with step 5, -1500 + 5 × 500 = 1000 is the first left edge at or past the
    // window width.
    EXPECT_EQ(rightward.ticks, 500);
    EXPECT_EQ(rightward.last.end, PassEnd::LeftToRightEnd);
    EXPECT_EQ(rightward.last.restartLeft, -1500);
}

TEST(ScrollRules, stepZeroLeftToRightAlternatesBetweenBothEnds) {
    // An unmoved row at -1500 already meets the right-to-left end test, which runs whatever the
    // direction.
    const ScrollTick first = scrollTick(-1500, 1500, 1000, u"L to R"_s, u"0"_s);
    EXPECT_EQ(first.end, PassEnd::RightToLeftEnd);
    EXPECT_EQ(first.restartLeft, 1000);
    // At 1000 the row meets the window width, so the left-to-right end fires and sends it back to
    // -1500, and the two ends keep alternating.
    const ScrollTick second = scrollTick(first.restartLeft, 1500, 1000, u"L to R"_s, u"0"_s);
    EXPECT_EQ(second.end, PassEnd::LeftToRightEnd);
    EXPECT_EQ(second.restartLeft, -1500);

    // The other way the row waits beyond the right edge and never ends a pass.
    const ScrollTick waiting = scrollTick(1000, 1500, 1000, u"R to L"_s, u"0"_s);
    EXPECT_EQ(waiting.left, 1000);
    EXPECT_EQ(waiting.end, PassEnd::None);
}

TEST(ScrollRules, aStepThatIsNoNumberStopsTheRowButNotTheEndTests) {
    // A step that is not a number moves nothing, and an empty step is treated the same way.
    EXPECT_EQ(scrollTick(500, 100, 1000, u"R to L"_s, u"fast"_s).left, 500);
    EXPECT_EQ(scrollTick(500, 100, 1000, u"L to R"_s, QString()).left, 500);
    // The row at -100 is already at minus its width of 100, so the end is reported even with no
    // valid step.
    EXPECT_EQ(scrollTick(-100, 100, 1000, u"R to L"_s, u"x"_s).end, PassEnd::RightToLeftEnd);
    // An unknown direction moves nothing; the right-to-left end test still runs.
    EXPECT_EQ(scrollTick(500, 100, 1000, u"Up"_s, u"3"_s).left, 500);
    EXPECT_EQ(scrollTick(-100, 100, 1000, u"Up"_s, u"3"_s).end, PassEnd::RightToLeftEnd);
    // An unknown direction has no start position at all.
    EXPECT_FALSE(initialLeft(u"Up"_s, 100, 1000).has_value());
}

TEST(ScrollRules, endOfPassDecision) {
    // Among the cases, a due configuration refresh outranks a news refresh; a lost or
    // never-checked connection that is not yet handled goes offline even with refreshes due; a
    // handled loss just restarts.
    const struct {
        const char* name;
        PassInputs in;
        PassDecision expected;
    } cases[] = {
        {"online, nothing due", {u"Connection"_s, false, u"off"_s, false, false}, PassDecision::Restart},
        {"configuration due wins", {u"Connection"_s, true, u"on"_s, true, false}, PassDecision::RefreshConfig},
        {"every cycle", {u"Connection"_s, false, u"on"_s, false, false}, PassDecision::RefreshNews},
        {"news due", {u"Connection"_s, false, QString(), true, false}, PassDecision::RefreshNews},
        {"lost, not yet handled", {u"NoConnection"_s, true, u"on"_s, true, false}, PassDecision::GoOffline},
        {"before the first check", {QString(), false, QString(), false, false}, PassDecision::GoOffline},
        {"lost and handled", {u"NoConnection"_s, false, QString(), false, true}, PassDecision::Restart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endOfPassDecision(c.in), c.expected) << c.name;
}

TEST(ScrollRules, arrowPressTurnsTheRowAndRunsItFast) {
    // The step 3 running in the new direction, left to right, gives speed 8, which is written; the
    // step is saved and the fast step of 8 takes its place.
    const ArrowPress reverse = arrowPress(u"L to R"_s, u"R to L"_s, u"3"_s);
    EXPECT_TRUE(reverse.directionChanged);
    EXPECT_EQ(reverse.speedToWrite, u"8"_s);
    EXPECT_EQ(reverse.direction, u"L to R"_s);
    EXPECT_EQ(reverse.savedSpeedStep, u"3"_s);
    EXPECT_EQ(reverse.speedStep, u"8"_s);

    const ArrowPress same = arrowPress(u"R to L"_s, u"R to L"_s, u"3"_s);
    EXPECT_FALSE(same.directionChanged);
    // Without a change of direction no speed is written, but the fast step still applies.
    EXPECT_TRUE(same.speedToWrite.isEmpty());
    EXPECT_EQ(same.speedStep, u"8"_s);

    const ArrowPress stopped = arrowPress(u"R to L"_s, u"L to R"_s, u"0"_s);
    EXPECT_TRUE(stopped.directionChanged);
    // Step 0 has no slider speed, so nothing is written.
    EXPECT_TRUE(stopped.speedToWrite.isEmpty()) << "a stopped row writes no speed";
}

TEST(SpeedMapping, stepsAndSpeedsBothWays) {
    // Speeds 0 to 10 map to steps 5 down to 0 and back up to 5; speed 5 is a stopped row.
    const char16_t* steps[] = {u"5", u"4", u"3", u"2", u"1", u"0", u"1", u"2", u"3", u"4", u"5"};
    for (int speed = 0; speed <= 10; ++speed)
        EXPECT_EQ(speedStepForSpeed(QString::number(speed)), QString::fromUtf16(steps[speed])) << speed;
    // A value outside 0 to 10, or one with a leading zero such as 07, comes back unchanged.
    EXPECT_EQ(speedStepForSpeed(u"11"_s), u"11"_s);
    EXPECT_EQ(speedStepForSpeed(u"07"_s), u"07"_s);

    const struct {
        const char16_t* step;
        const char16_t* ltor;
        const char16_t* rtol;
    } table[] = {{u"1", u"6", u"4"},  {u"2", u"7", u"3"}, {u"3", u"8", u"2"}, {u"4", u"9", u"1"},
                 {u"5", u"10", u"0"}, {u"0", u"", u""},   {u"8", u"", u""},   {u"x", u"", u""}};
    for (const auto& row : table) {
        const QString step = QString::fromUtf16(row.step);
        EXPECT_EQ(speedForStep(u"L to R"_s, step), QString::fromUtf16(row.ltor)) << step.toStdString();
        EXPECT_EQ(speedForStep(u"R to L"_s, step), QString::fromUtf16(row.rtol)) << step.toStdString();
        EXPECT_TRUE(speedForStep(u"Up"_s, step).isEmpty());
    }
}

// Ticks run ahead of the GUI thread never include one that ends a pass.
TEST(ScrollRules, aRunAheadStopsJustBeforeTheEndOfAPass) {
    struct Case {
        int left, panelWidth, windowWidth;
        const char* direction;
        const char* step;
        int limit, expected;
    };
    const Case cases[] = {
        {1000, 1500, 1000, "R to L", "2", 40, 40}, // far from the end: the whole limit
        {-1490, 1500, 1000, "R to L", "2", 40, 4}, // four steps to -1498; the fifth ends the pass
        {-1500, 1500, 1000, "R to L", "2", 40, 0}, // already out: the next tick ends it
        {990, 1500, 1000, "L to R", "2", 40, 4},   // 998 is the last left short of the edge
        {500, 1500, 1000, "R to L", "0", 40, 0},   // a row that does not move runs nothing ahead
        {500, 1500, 1000, "R to L", "fast", 40, 0}, {500, 1500, 1000, "Up", "2", 40, 0},
        {1000, 1500, 1000, "R to L", "8", 0, 0},
    };
    for (const Case& c : cases) {
        const QString direction = QString::fromLatin1(c.direction);
        const QString step = QString::fromLatin1(c.step);
        // The count is capped by the limit, so a limit of 0 returns 0 even far from the end.
        const int ticks = plainTicks(c.left, c.panelWidth, c.windowWidth, direction, step, c.limit);
        EXPECT_EQ(ticks, c.expected) << c.left << " " << c.direction << " " << c.step;
        // Replays the counted ticks to confirm that none of them ends a pass.
        int left = c.left;
        for (int i = 0; i < ticks; ++i) {
            const ScrollTick tick = scrollTick(left, c.panelWidth, c.windowWidth, direction, step);
            ASSERT_EQ(tick.end, PassEnd::None);
            left = tick.left;
        }
    }
}
