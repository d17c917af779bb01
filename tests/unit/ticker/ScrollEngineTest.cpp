/*
 * Tests the ticker window's scrolling row. A fixture builds a ticker whose two live headlines run
 * right to left, with the network loss already handled and the user settings emptied. Each test
 * calls onRowTimer directly or moves the panel's left edge near the end of a pass. It then checks
 * what the pass end, the arrow and pause handlers, the strip's buttons and the settings dialog
 * leave in the shared state, the stored user settings and m_rowTimer. A second fixture puts a fake
 * stage with a clock the test drives under the same strip, so ticks can run ahead of the GUI
 * thread and the stage's pictures can be compared with the panel's own painting.
 */
#include "TickerWindowFixture.h"
#include "desktop/SettingsDialog.h"
#include "net/EncipheredFile.h"
#include "ticker/ScrollEngine.h"
#include "ticker/StripPainter.h"

#include <QSlider>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class Scrolling : public test::TickerWindowFixture {
protected:
    // The user settings are emptied last, so a test that looks for a stored Direction or Speed
    // sees only what it caused itself.
    void SetUp() override {
        TickerWindowFixture::SetUp();
        setHeadlines({u"One"_s, u"Two"_s});
        state().categoryDirection = u"rtol"_s;
        ticker->buildLiveRow();
        state().modes.networkLost(); // the loss of the connection is already handled
        fake.settings.user.clear();
    }
};

} // namespace

// The row starts at the window's right edge of 1000 and moves 2 pixels a tick, so the first tick
// leaves it at 998.
TEST_F(Scrolling, eachTickMovesTheRowOneStepAndAPassRestartsIt) {
    const int width = panel().rowWidth();
    ticker->onRowTimer();
    EXPECT_EQ(panel().left(), 998);
    int ticks = 1;
    // The 10000 cap ends the loop even if the row never comes back to 1000.
    while (panel().left() != 1000 && ticks < 10000) {
        ticker->onRowTimer();
        ++ticks;
    }
    // With a row 1500 wide this is (1000 + 1500 + 1) / 2 = 1250 ticks, the count ScrollRules
    // gives; the last of them restarts the row at 1000, which ends the loop.
    EXPECT_EQ(ticks, (1000 + width + 1) / 2) << "until the right edge reaches the window's left edge";
    EXPECT_EQ(panel().y(), 0);
}

TEST_F(Scrolling, theEndOfAPassHandlesALostConnectionOnce) {
    state().modes.networkBack();
    // One tick short of the end: the step of 2 takes the left edge to -width - 1, past the
    // window's left edge.
    panel().setLeft(-panel().rowWidth() + 1);
    ticker->onRowTimer();
    EXPECT_TRUE(state().modes.offline());
    EXPECT_EQ(state().displayState, u"No_Cache"_s) << "the cache display ran after going offline";
    EXPECT_EQ(panel().left(), 1000);

    // The marker shows whether the second pass end runs the offline display again; the loss is
    // handled by now, so the pass only restarts the row.
    state().displayState = u"Marker"_s;
    panel().setLeft(-panel().rowWidth() + 1);
    ticker->onRowTimer();
    EXPECT_EQ(state().displayState, u"Marker"_s);
    EXPECT_EQ(panel().left(), 1000);
}

TEST_F(Scrolling, aCachedLeftToRightRowShownAtTheEndOfAPassStartsJustOutsideTheLeftEdge) {
    // The cache holds more headlines than the live row: the row that restarts is wider.
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>t</title>";
    // Six items make the cached row wider than the two-headline live row, so the test can tell
    // which width the restart uses.
    for (int i = 0; i < 6; ++i)
        feed += "<item><title>Cached headline " + QByteArray::number(i) + "</title></item>";
    feed += "</channel></rss>";
    ASSERT_TRUE(EncipheredFile::store(OneCrypt(), feed, ticker->dirs().newsCache + u"world"_s));
    fake.settings.machine.insert(u"Title"_s, u"World"_s);
    fake.settings.machine.insert(u"XMLNewsFile"_s, u"world"_s);
    state().user.direction = u"L to R"_s;
    state().modes.networkBack();
    const int liveWidth = panel().rowWidth();

    // 999 plus the step of 2 gives 1001, at or past the window's right edge of 1000, so this
    // single tick ends the left-to-right pass.
    panel().setLeft(999);
    ticker->onRowTimer();
    ASSERT_EQ(state().displayMode, u"Cache"_s);
    ASSERT_GT(panel().rowWidth(), liveWidth);
    // The restart takes the width of the new, wider row; with the live row's width, part of the
    // cached row would already be in view.
    EXPECT_EQ(panel().left(), -panel().rowWidth()) << "its right edge at the window's left edge";
}

TEST_F(Scrolling, aDueRefreshLeavesTheRowWhereItIs) {
    state().connectionStatus = u"Connection"_s;
    state().refreshEveryCycle = u"on"_s;
    // Connection status plus refreshing every cycle makes the pass end a news refresh rather than
    // a restart.
    const int end = -panel().rowWidth() + 1;
    panel().setLeft(end);
    ticker->onRowTimer();
    // The tick still moves the row by its step of 2, but it is not sent back to the right edge.
    EXPECT_EQ(panel().left(), end - 2);
    // The category is fetched again; the row waits, stopped, for the new layout.
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
}

TEST_F(Scrolling, holdingAnArrowRunsFastAndReleasingKeepsTheNewDirection) {
    state().user.speedStep = u"3"_s;
    ticker->onForwardPressed();
    EXPECT_EQ(state().user.direction, u"L to R"_s);
    EXPECT_EQ(state().user.speedStep, u"8"_s);
    EXPECT_EQ(fake.settings.user.value(u"Direction"_s), u"L to R"_s);
    // Speed 8 is the slider value for the saved step 3 running left to right; the fast step
    // written just above is also 8 here.
    EXPECT_EQ(fake.settings.user.value(u"Speed"_s), u"8"_s);
    panel().setLeft(100);
    ticker->onRowTimer();
    // The fast step adds 8 pixels to the left edge of 100.
    EXPECT_EQ(panel().left(), 108);
    ticker->onForwardReleased();
    EXPECT_EQ(state().user.direction, u"L to R"_s);
    // Releasing puts back the saved step but keeps the direction the arrow chose.
    EXPECT_EQ(state().user.speedStep, u"3"_s);

    fake.settings.user.clear();
    ticker->onBackPressed();
    // Step 3 running right to left maps to slider speed 2.
    EXPECT_EQ(fake.settings.user.value(u"Speed"_s), u"2"_s);
    ticker->onBackReleased();
    EXPECT_EQ(state().user.direction, u"R to L"_s);
    EXPECT_EQ(state().user.speedStep, u"3"_s);
}

TEST_F(Scrolling, arrowsDoNothingWhileTheRowIsStopped) {
    ticker->onPauseClicked();
    ticker->onForwardPressed();
    EXPECT_EQ(state().user.direction, u"R to L"_s);
    EXPECT_TRUE(fake.settings.user.isEmpty());
    // Released after the row was started again: nothing was saved, so nothing is restored.
    ticker->onPauseClicked();
    ticker->onForwardReleased();
    // The step is still the fixture's 2, because the ignored press saved nothing.
    EXPECT_EQ(state().user.speedStep, u"2"_s);
}

// The row may stop under a held arrow (a refresh at the end of a pass, the strip hidden); the
// release still ends the fast step.
TEST_F(Scrolling, releasingAnArrowAfterTheRowStoppedEndsTheFastStep) {
    // Each entry stops the row a different way, and the same press and release sequence runs after
    // each.
    const std::vector<std::pair<const char*, std::function<void()>>> stops = {
        {"timer stopped", [this] { ticker->m_rowTimer.stop(); }},
        {"panel hidden", [this] { panel().hide(); }},
    };
    for (const auto& [name, stop] : stops) {
        state().user.direction = u"R to L"_s;
        state().user.speedStep = u"3"_s;
        ticker->m_rowTimer.start();
        panel().show();
        ticker->onForwardPressed();
        ASSERT_EQ(state().user.speedStep, u"8"_s) << name;
        stop();
        ticker->onForwardReleased();
        EXPECT_EQ(state().user.speedStep, u"3"_s) << name;
        EXPECT_EQ(state().user.direction, u"L to R"_s) << name;
        // A second release has nothing left to restore.
        state().user.speedStep = u"4"_s;
        ticker->onForwardReleased();
        EXPECT_EQ(state().user.speedStep, u"4"_s) << name;
    }
}

// Settings OK keeps the chosen speed in memory too: a later layout from the cache, which takes its
// step from the in-memory speed, keeps it.
TEST_F(Scrolling, theSpeedChosenInTheSettingsSurvivesACacheLayout) {
    ticker->dialogs().openSettings();
    SettingsDialog* dialog = ticker->dialogs().settingsWindow();
    ASSERT_NE(dialog, nullptr);
    dialog->speedSlider->setValue(8);
    // The prompter's answer accepts the question OK asks before saving.
    fake.prompter.answers = {true};
    dialog->onOkClicked();
    ASSERT_EQ(fake.settings.user.value(u"Speed"_s), u"8"_s);
    EXPECT_EQ(state().user.speed, u"8"_s);
    // The cache layout derives direction and step from the in-memory speed: speed 8 gives L to R
    // with step 3, as SpeedMapping maps it.
    ticker->buildCachedRow();
    EXPECT_EQ(state().user.direction, u"L to R"_s);
    EXPECT_EQ(state().user.speedStep, u"3"_s);
}

TEST_F(Scrolling, pauseTogglesOnlyWhileTheRowIsShown) {
    ticker->onPauseClicked();
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
    ticker->onPauseClicked();
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    // While the panel is hidden a click leaves the timer as it is, whether it is running or
    // stopped.
    panel().hide();
    ticker->onPauseClicked();
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    ticker->m_rowTimer.stop();
    ticker->onPauseClicked();
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
}

TEST_F(Scrolling, theButtonsOfTheStripDriveTheHandlers) {
    ticker->strip().pauseButton->click();
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
    ticker->strip().pauseButton->click();
    // The back arrow runs the fast step of 8; releasing it restores the fixture's step of 2.
    Q_EMIT ticker->strip().backButton->pressed();
    EXPECT_EQ(state().user.speedStep, u"8"_s);
    Q_EMIT ticker->strip().backButton->released();
    EXPECT_EQ(state().user.speedStep, u"2"_s);
}

TEST_F(Scrolling, aViewportChangeKeepsTheRowInItsPlace) {
    panel().setLeft(321);
    ticker->strip().menuLabel->setText(u"A much longer category caption"_s);
    // Relaying the strip with a longer caption resizes the viewport but must not move the row
    // inside it.
    ticker->layoutStrip();
    EXPECT_EQ(panel().left(), 321);
    const QRect view = ticker->strip().tickerViewport->geometry();
    // The viewport sits strictly between the menu panel on its left and the tool panel on its
    // right.
    EXPECT_GE(view.left(), ticker->strip().menuPanel->geometry().right() + 1);
    EXPECT_LE(view.right(), ticker->strip().toolPanel->geometry().left() - 1);
}

namespace {

// The same strip scrolled through a stage whose clock the test drives.
class StagedScrolling : public Scrolling {
protected:
    void SetUp() override {
        // The stage must be in place before the base fixture builds the ticker, which picks it up
        // during construction.
        fake.rowStage = &stage;
        Scrolling::SetUp();
    }
    void TearDown() override { ticker.reset(); } // before the stage it uses
    int viewX() { return ticker->strip().tickerViewport->x(); }

    // Members of the derived fixture are destroyed before the base fixture's ticker, so without
    // the reset in TearDown the stage would go first while the ticker still used it.
    test::FakeRowStage stage;
};

} // namespace

TEST_F(StagedScrolling, ticksThatOnlyMoveTheRowRunOnTheStageAndThePassEndsOnTheGuiThread) {
    ASSERT_TRUE(panel().staged());
    ASSERT_TRUE(stage.clockRunning) << "the layout started m_rowTimer on the stage's clock";
    // The row timer runs at a 25 millisecond interval on the stage's clock.
    EXPECT_EQ(stage.interval, 25);
    const int passTicks = (1000 + panel().rowWidth() + 1) / 2;
    for (int i = 0; i < passTicks + 3; ++i)
        stage.tick();
    // After the pass ends the row restarts at 1000, and the three extra ticks of 2 pixels leave it
    // at 994.
    EXPECT_EQ(panel().left(), 1000 - 3 * 2) << "restarted at the right edge, then three steps";
    // Only ticks that the stage cannot run ahead, such as the one ending the pass, become dues on
    // the GUI thread.
    EXPECT_LE(stage.dues, passTicks / 30) << "the GUI thread has about one tick in forty";
    // Every tick is counted exactly once, either as a due or as a tick run ahead.
    EXPECT_EQ(stage.dues + stage.ticksRunAhead, passTicks + 3);
}

TEST_F(StagedScrolling, anArrowOrThePauseEndsARunAtOnce) {
    stage.tick();
    ASSERT_GT(stage.runTicks, 0);
    Q_EMIT ticker->strip().backButton->pressed();
    // Pressing cancels the ticks queued ahead, so the old step does not keep running after the
    // press.
    EXPECT_EQ(stage.runTicks, 0) << "the fast step starts with the next tick, not after the run";
    const int before = panel().left();
    stage.tick();
    EXPECT_EQ(panel().left(), before - 8);
    // The run step is negative because the back arrow moves the row right to left.
    EXPECT_EQ(stage.runStep, -8);
    ticker->strip().pauseButton->click();
    EXPECT_FALSE(stage.clockRunning);
    EXPECT_EQ(stage.runTicks, 0);
}

TEST_F(StagedScrolling, theSettingsSliderPreviewEndsARunAtOnce) {
    ticker->dialogs().openSettings();
    SettingsDialog* dialog = ticker->dialogs().settingsWindow();
    ASSERT_NE(dialog, nullptr);
    stage.tick();
    ASSERT_GT(stage.runTicks, 0);
    // Slider speed 0 maps to step 5 running right to left.
    dialog->speedSlider->setValue(0); // right to left, five pixels a tick
    EXPECT_EQ(stage.runTicks, 0) << "the new step shows with the next tick";
    const int before = panel().left();
    stage.tick();
    EXPECT_EQ(panel().left(), before - 5);
    dialog->onCancelClicked();
}

TEST_F(StagedScrolling, theStageShowsWhatThePanelWouldPaint) {
    ASSERT_NE(stage.source(), nullptr);
    panel().setLeft(viewX());
    EXPECT_EQ(stage.currentShift, 0);
    stage.currentShift = 10;
    // The panel's left edge adds the stage's shift to the position last set, so a shift of 10
    // reads back as viewX() + 10.
    EXPECT_EQ(panel().left(), viewX() + 10) << "the row is where the stage's clock moved it";

    // The row from its left edge, and the view with the row off to the right.
    stage.currentShift = 0;
    // Only the part where both the panel and the row have pixels is compared.
    const int width = std::min(panel().width(), panel().rowWidth());
    const QImage row = stage.source()->renderRow(QRect(0, 0, width, TickerPanel::kHeight));
    const QImage shown = panel().grab(QRect(0, 0, width, TickerPanel::kHeight)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(row, shown);
    // A shift of the whole panel width puts the row entirely off to the right, so the stage's
    // background picture must match the whole panel.
    stage.currentShift = panel().width();
    const QImage behind = stage.source()->renderBehind(panel().size());
    EXPECT_EQ(behind, panel().grab().toImage().convertToFormat(QImage::Format_RGB32));

    const int before = stage.invalidations;
    // Clearing the tile changes the background, which has to invalidate the stage's cached
    // pictures.
    panel().background().setTile(QImage());
    EXPECT_GT(stage.invalidations, before) << "a new background draws the row again";
}

// A layout that falls back to the blue window background tells the stage, which would otherwise
// keep showing the old picture around the row.
TEST_F(StagedScrolling, aLayoutThatFallsBackToBlueRedrawsWhatIsBehindTheRow) {
    const QString gif = ticker->dirs().images + u"window.gif"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/ticker/yellow.gif"), gif));
    const std::vector<std::pair<const char*, std::function<void()>>> layouts = {
        {"live", [this] { ticker->buildLiveRow(); }},
        {"cache", [this] { ticker->buildCachedRow(); }},
    };
    // Both layout paths start from the GIF background and must end in BLUE mode with at least one
    // more redraw behind the row.
    for (const auto& [name, layout] : layouts) {
        ticker->painter().setWindowBackground(gif);
        ASSERT_EQ(state().backgroundMode, u"GIF"_s) << name;
        const int before = stage.behindDrawn;
        layout();
        EXPECT_EQ(state().backgroundMode, u"BLUE"_s) << name;
        EXPECT_GT(stage.behindDrawn, before) << name;
    }
}
