// A strip collapsed to its auto-hide line: the row's clock rests, and one wake-up stands in for
// the end of its pass, so the refreshes that wait for that end are delayed, never lost.
#include "InstallTree.h"
#include "TickerWindowFixture.h"
#include "desktop/AppBar.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class CollapsedStrip : public test::TickerWindowFixture {
protected:
    void SetUp() override {
        // Installed, so the start-up the first event loop runs leaves the ticker going.
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        TickerWindowFixture::SetUp();
        QCoreApplication::processEvents();
        ASSERT_TRUE(state().startupDone);
        state().user.speedStep = u"2"_s;
        // Collapsed first (the arrow towards the strip's own edge): the row is built on a strip
        // that shows only its line.
        ticker->appBar().onUpClicked();
        ASSERT_TRUE(ticker->appBar().collapsed());
        setHeadlines({u"One"_s, u"Two"_s});
        state().categoryDirection = u"rtol"_s;
        state().connectionStatus = u"Connection"_s;
        state().modes.networkBack();
        ticker->buildLiveRow();
        ASSERT_TRUE(ticker->m_rowTimer.isActive());
    }
    test::InstallTree install;
    // Ticks of the row timer until the row at `left` ends its pass, moving right to left by 2 pixels.
    int ticksToPassEnd(int left) { return (left + panel().rowWidth() + 1) / 2; }
};

} // namespace

TEST_F(CollapsedStrip, theRowRestsAndOneWakeUpIsSetForTheEndOfItsPass) {
    EXPECT_FALSE(ticker->m_rowTimer.isTicking());
    const QTimer& wakeUp = ticker->m_rowTimer.passEndTimer();
    ASSERT_TRUE(wakeUp.isActive());
    EXPECT_TRUE(wakeUp.isSingleShot());
    EXPECT_EQ(wakeUp.interval(), ticksToPassEnd(panel().left()) * ticker->m_rowTimer.interval());

    // Shown again: the row's own clock runs and the wake-up is not needed.
    ticker->appBar().onDownClicked();
    EXPECT_TRUE(ticker->m_rowTimer.isTicking());
    EXPECT_FALSE(wakeUp.isActive());
    // Paused while collapsed: no pass ends, nothing wakes.
    ticker->appBar().onUpClicked();
    ASSERT_TRUE(wakeUp.isActive());
    ticker->onPauseClicked();
    EXPECT_FALSE(wakeUp.isActive());
}

TEST_F(CollapsedStrip, aRefreshDueAtTheEndOfThePassRunsWhenThePassWouldHaveEnded) {
    const struct {
        const char* what;
        bool news;
        bool everyCycle;
    } cases[] = {
        {"the news refresh clock ran out", true, false},
        {"the category is fetched after every pass", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setHeadlines({u"One"_s, u"Two"_s});
        ticker->buildLiveRow();
        state().newsRefreshDue = c.news;
        state().refreshEveryCycle = c.everyCycle ? u"on"_s : QString();
        ASSERT_TRUE(ticker->m_rowTimer.passEndTimer().isActive());
        ticker->m_rowTimer.wakeAtPassEnd();
        EXPECT_FALSE(state().newsRefreshDue);
        EXPECT_FALSE(ticker->m_rowTimer.isActive()) << "the category is being fetched again";
        EXPECT_FALSE(ticker->m_rowTimer.passEndTimer().isActive());
    }
}

TEST_F(CollapsedStrip, aPassThatEndsWithNothingDueRestartsTheRowAndWaitsForTheNextEnd) {
    ticker->m_rowTimer.wakeAtPassEnd();
    EXPECT_EQ(panel().left(), ticker->width()) << "the row starts its next pass";
    EXPECT_FALSE(ticker->m_rowTimer.isTicking());
    ASSERT_TRUE(ticker->m_rowTimer.passEndTimer().isActive());
    EXPECT_EQ(ticker->m_rowTimer.passEndTimer().interval(), ticksToPassEnd(ticker->width()) * ticker->m_rowTimer.interval());
}
