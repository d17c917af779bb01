/*
 * Tests two countdown clocks that advance one step per tick call. A NewsRefreshClock started with
 * a number of minutes reports due only on its final tick and then stops. A ConfigRefreshClock is
 * restarted from period text, and when it runs out it reports a tick kind chosen from the
 * connection state and the display mode.
 */
#include "ServiceTestSupport.h"
#include "feeds/ConfigRefreshClock.h"
#include "feeds/NewsRefreshClock.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

TEST(NewsRefreshClock, DueAfterItsMinutes) {
    NewsRefreshClock clock;
    clock.start(2);
    EXPECT_TRUE(clock.isRunning());
    // With 2 minutes, ticks 1 to 119 report nothing and the 120th is the first to fire, so one
    // minute is 60 ticks.
    for (int s = 1; s < 120; ++s)
        ASSERT_FALSE(clock.tick()) << s;
    EXPECT_TRUE(clock.tick());
    EXPECT_TRUE(clock.isDue());
    EXPECT_FALSE(clock.isRunning());
    // Once it has fired the clock is stopped, so later ticks return false until it is started
    // again.
    EXPECT_FALSE(clock.tick());
    clock.start(-1); // a new strip clears the flag; no minutes, no clock
    EXPECT_FALSE(clock.isDue());
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FALSE(clock.tick());
}

TEST(ConfigRefreshClock, WhatADueClockStarts) {
    using T = ConfigRefreshClock::Tick;
    struct Case {
        bool connected;
        QString displayMode;
        T tick;
        bool due;
    };
    // Connected in "Online" or "Cache" mode gives DueAtPass and leaves the due flag set. Connected
    // in any other mode, including empty, gives FetchNow without the flag. Disconnected gives
    // Offline.
    const Case cases[] = {
        {true, u"Online"_s, T::DueAtPass, true}, {true, u"Cache"_s, T::DueAtPass, true},
        {true, u"Demo"_s, T::FetchNow, false},   {true, QString(), T::FetchNow, false},
        {false, u"Online"_s, T::Offline, false},
    };
    for (const Case& c : cases) {
        ConfigRefreshClock clock;
        clock.restart(u"1"_s);
        // Period "1" lasts 60 ticks, so 59 report Counting and the 60th reports the case's kind.
        for (int s = 1; s < 60; ++s)
            ASSERT_EQ(clock.tick(c.connected, c.displayMode), T::Counting);
        EXPECT_EQ(clock.tick(c.connected, c.displayMode), c.tick) << c.displayMode;
        EXPECT_EQ(clock.isDue(), c.due);
        EXPECT_FALSE(clock.isRunning()); // offline it would otherwise report every second
        EXPECT_EQ(clock.tick(c.connected, c.displayMode), T::Counting);
    }
    ConfigRefreshClock idle;
    // Empty, zero and non-numeric periods each leave the clock idle.
    for (const QString& period : {QString(), u"0"_s, u"x"_s}) {
        idle.restart(period);
        EXPECT_FALSE(idle.isRunning()) << period;
    }
}

} // namespace
