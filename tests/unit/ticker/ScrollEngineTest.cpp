#include "TickerWindowFixture.h"
#include "ticker/ScrollEngine.h"

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class Scrolling : public test::TickerWindow {
protected:
    void SetUp() override {
        TickerWindow::SetUp();
        setHeadlines({u"One"_s, u"Two"_s});
        state().categoryDirection = u"rtol"_s;
        ticker->SetupTicker();
        state().offlineMode = true; // the loss of the connection is already handled
        fake.settings.user.clear();
    }
};

} // namespace

TEST_F(Scrolling, eachTickMovesTheRowOneStepAndAPassRestartsIt) {
    const int width = panel().rowWidth();
    ticker->Timer1Timer();
    EXPECT_EQ(panel().left(), 998);
    int ticks = 1;
    while (panel().left() != 1000 && ticks < 10000) {
        ticker->Timer1Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, (1000 + width + 1) / 2) << "until the right edge reaches the window's left edge";
    EXPECT_EQ(panel().y(), 0);
}

TEST_F(Scrolling, theEndOfAPassHandlesALostConnectionOnce) {
    state().offlineMode = false;
    panel().setLeft(-panel().rowWidth() + 1);
    ticker->Timer1Timer();
    EXPECT_TRUE(state().offlineMode);
    EXPECT_EQ(state().displayState, u"No_Cache"_s) << "the cache display ran after going offline";
    EXPECT_EQ(panel().left(), 1000);

    state().displayState = u"Marker"_s;
    panel().setLeft(-panel().rowWidth() + 1);
    ticker->Timer1Timer();
    EXPECT_EQ(state().displayState, u"Marker"_s);
    EXPECT_EQ(panel().left(), 1000);
}

TEST_F(Scrolling, aDueRefreshLeavesTheRowWhereItIs) {
    state().connectionStatus = u"Connection"_s;
    state().refreshEveryCycle = u"on"_s;
    const int end = -panel().rowWidth() + 1;
    panel().setLeft(end);
    ticker->Timer1Timer();
    EXPECT_EQ(panel().left(), end - 2);
    // The category is fetched again; the row waits, stopped, for the new layout.
    EXPECT_FALSE(ticker->Timer1.isActive());
}

TEST_F(Scrolling, holdingAnArrowRunsFastAndReleasingKeepsTheNewDirection) {
    state().user.speedStep = u"3"_s;
    ticker->spdRightMouseDown();
    EXPECT_EQ(state().user.direction, u"L to R"_s);
    EXPECT_EQ(state().user.speedStep, u"8"_s);
    EXPECT_EQ(fake.settings.user.value(u"Direction"_s), u"L to R"_s);
    EXPECT_EQ(fake.settings.user.value(u"Speed"_s), u"8"_s);
    panel().setLeft(100);
    ticker->Timer1Timer();
    EXPECT_EQ(panel().left(), 108);
    ticker->spdRightMouseUp();
    EXPECT_EQ(state().user.direction, u"L to R"_s);
    EXPECT_EQ(state().user.speedStep, u"3"_s);

    fake.settings.user.clear();
    ticker->spdLeftMouseDown();
    EXPECT_EQ(fake.settings.user.value(u"Speed"_s), u"2"_s);
    ticker->spdLeftMouseUp();
    EXPECT_EQ(state().user.direction, u"R to L"_s);
    EXPECT_EQ(state().user.speedStep, u"3"_s);
}

TEST_F(Scrolling, arrowsDoNothingWhileTheRowIsStopped) {
    ticker->spdPauseClick();
    ticker->spdRightMouseDown();
    EXPECT_EQ(state().user.direction, u"R to L"_s);
    EXPECT_TRUE(fake.settings.user.isEmpty());
    // Released after the row was started again: nothing was saved, so nothing is restored.
    ticker->spdPauseClick();
    ticker->spdRightMouseUp();
    EXPECT_EQ(state().user.speedStep, u"2"_s);
}

TEST_F(Scrolling, pauseTogglesOnlyWhileTheRowIsShown) {
    ticker->spdPauseClick();
    EXPECT_FALSE(ticker->Timer1.isActive());
    ticker->spdPauseClick();
    EXPECT_TRUE(ticker->Timer1.isActive());
    panel().hide();
    ticker->spdPauseClick();
    EXPECT_TRUE(ticker->Timer1.isActive());
    ticker->Timer1.stop();
    ticker->spdPauseClick();
    EXPECT_FALSE(ticker->Timer1.isActive());
}

TEST_F(Scrolling, theButtonsOfTheStripDriveTheHandlers) {
    ticker->strip().spdPause->click();
    EXPECT_FALSE(ticker->Timer1.isActive());
    ticker->strip().spdPause->click();
    Q_EMIT ticker->strip().spdLeft->pressed();
    EXPECT_EQ(state().user.speedStep, u"8"_s);
    Q_EMIT ticker->strip().spdLeft->released();
    EXPECT_EQ(state().user.speedStep, u"2"_s);
}

TEST_F(Scrolling, aViewportChangeKeepsTheRowInItsPlace) {
    panel().setLeft(321);
    ticker->strip().lblmenu->setText(u"A much longer category caption"_s);
    ticker->layoutStrip();
    EXPECT_EQ(panel().left(), 321);
    const QRect view = ticker->strip().tickerViewport->geometry();
    EXPECT_GE(view.left(), ticker->strip().picmenu->geometry().right() + 1);
    EXPECT_LE(view.right(), ticker->strip().picnet->geometry().left() - 1);
}
