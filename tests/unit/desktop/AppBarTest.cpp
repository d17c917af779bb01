#include "desktop/AppBar.h"
#include "lang/Labels.h"

#include "FakeAppBarShell.h"
#include "FakePrompter.h"
#include "FakeSettingsStore.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

const QString kOnePerSide =
    u"A toolbar is already hidden on this side of your screen\nYou can have only one auto-hide toolbar per side"_s;

// The strip on a 1280 x 800 fake screen with a pointer the test moves.
class AppBarTest : public testing::Test {
protected:
    void SetUp() override { labels.loadDefaults(store, u"https://zavnews.test/"_s); }

    // Starts the bar as the ticker window does, then docks it at the stored edge.
    void start(const QString& docked, const QString& mode, bool answerShow = false) {
        store.user.insert(u"Docked"_s, docked);
        store.user.insert(u"AppBarHideOrShow"_s, mode);
        prompter.answers = {answerShow};
        window.resize(1280, 30);
        bar.setCursorReader([this] { return cursor; });
        bar.setOwnWindowOpenReader([this] { return ownWindowOpen; });
        bar.startUp(&window);
        if (docked == u"Down"_s)
            bar.dockBottom();
        else
            bar.dockTop();
    }

    test::FakeSettingsStore store;
    test::FakePrompter prompter;
    test::FakeAppBarShell shell;
    Labels labels;
    QWidget window;
    AppBar bar{shell, store, prompter, labels};
    QPoint cursor{600, 400};
    bool ownWindowOpen = false;
};

TEST_F(AppBarTest, aStoredHiddenStripKeptHiddenGrowsAgainWhenThePointerTouchesIt) {
    start(u"Up"_s, u"Hide"_s, false);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1280, 2));
    // Only the line is reserved, so maximised windows take the rest of the screen.
    EXPECT_EQ(shell.reserved, QRect(0, 0, 1280, 2));
    ASSERT_TRUE(bar.autoHideTimer().isActive());
    EXPECT_EQ(bar.autoHideTimer().interval(), 2000);
    EXPECT_TRUE(bar.collapsed());

    cursor = {700, 1};
    bar.onAutoHideTimer();
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1280, 30));
    EXPECT_FALSE(bar.autoHideLineVisible());
    EXPECT_FALSE(bar.collapsed());
    EXPECT_EQ(shell.reserved, QRect(0, 0, 1280, 2)) << "growing leaves the reservation alone";

    cursor = {700, 200};
    ownWindowOpen = true;
    bar.onAutoHideTimer();
    EXPECT_EQ(window.height(), 30) << "an open window of the strip keeps it grown";
    ownWindowOpen = false;
    bar.onAutoHideTimer();
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1280, 2));
    EXPECT_TRUE(bar.autoHideLineVisible());
    EXPECT_TRUE(bar.collapsed());
}

TEST_F(AppBarTest, atTheBottomTheStripGrowsUpwardsFromTheLastRows) {
    start(u"Down"_s, u"Hide"_s, false);
    EXPECT_EQ(window.geometry(), QRect(0, 798, 1280, 2));
    cursor = {5, 799};
    bar.onAutoHideTimer();
    EXPECT_EQ(window.geometry(), QRect(0, 770, 1280, 30));
    cursor = {5, 760};
    bar.onAutoHideTimer();
    EXPECT_EQ(window.geometry(), QRect(0, 798, 1280, 2));
}

TEST_F(AppBarTest, switchingAutoHideStoresTheModeAndReservesLineOrStrip) {
    start(u"Up"_s, u"Show"_s);
    QSignalSpy modes(&bar, &AppBar::modeChanged);
    QSignalSpy collapsed(&bar, &AppBar::collapsedChanged);
    bar.toggleAutoHide();
    EXPECT_EQ(store.user.value(u"AppBarHideOrShow"_s), u"Hide"_s);
    EXPECT_EQ(shell.reserved.height(), 2);
    EXPECT_TRUE(bar.autoHideTimer().isActive());
    bar.toggleAutoHide();
    EXPECT_EQ(store.user.value(u"AppBarHideOrShow"_s), u"Show"_s);
    EXPECT_EQ(shell.reserved, QRect(0, 0, 1280, 30));
    EXPECT_FALSE(bar.autoHideTimer().isActive());
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes.at(0).at(0).toString(), u"Hide"_s);
    EXPECT_EQ(modes.at(1).at(0).toString(), u"Show"_s);
    ASSERT_EQ(collapsed.size(), 2);
    EXPECT_FALSE(collapsed.at(1).at(0).toBool());
}

TEST_F(AppBarTest, anEdgeWithAnotherAutoHideBarRefuses) {
    shell.othersAutoHideAt = {Edge::Top};
    start(u"Up"_s, u"Show"_s);
    bar.toggleAutoHide();
    EXPECT_EQ(prompter.informed, QStringList{kOnePerSide});
    EXPECT_EQ(bar.appBarMode(), u"Show"_s);
    EXPECT_EQ(window.height(), 30);
    EXPECT_FALSE(bar.autoHideTimer().isActive());

    // Hidden at the bottom, asked to move to the occupied top: it stays hidden at the bottom.
    prompter.informed.clear();
    bar.dockBottom();
    bar.onDownClicked();
    ASSERT_EQ(bar.appBarMode(), u"Hide"_s);
    bar.onUpClicked(); // at the bottom and hidden, the up arrow shows the strip
    EXPECT_EQ(bar.appBarMode(), u"Show"_s);
    bar.toggleAutoHide();
    bar.dockTop();
    EXPECT_EQ(prompter.informed, QStringList{kOnePerSide});
    EXPECT_EQ(bar.dockedEdge(), u"Down"_s);
    EXPECT_EQ(bar.appBarMode(), u"Hide"_s);
    EXPECT_EQ(window.geometry(), QRect(0, 798, 1280, 2));
}

TEST_F(AppBarTest, theArrowsDockHideAndShowByTheTable) {
    start(u"Up"_s, u"Show"_s);
    bar.onDownClicked();
    EXPECT_EQ(bar.dockedEdge(), u"Down"_s);
    EXPECT_EQ(store.user.value(u"Docked"_s), u"Down"_s);
    EXPECT_EQ(window.geometry(), QRect(0, 770, 1280, 30));
    bar.onDownClicked();
    EXPECT_EQ(bar.appBarMode(), u"Hide"_s);
    const auto calls = shell.autoHideCalls;
    bar.onDownClicked(); // docked at the bottom and hidden already: nothing
    EXPECT_EQ(shell.autoHideCalls, calls);
    EXPECT_EQ(window.geometry(), QRect(0, 798, 1280, 2));
    bar.onUpClicked();
    EXPECT_EQ(bar.appBarMode(), u"Show"_s);
    bar.onUpClicked();
    EXPECT_EQ(bar.dockedEdge(), u"Up"_s);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1280, 30));
}

TEST_F(AppBarTest, theStripMovesWhenPanelsChangeTheFreeSpace) {
    start(u"Up"_s, u"Show"_s);
    shell.panelTop = 24;
    bar.workAreaChanged();
    EXPECT_EQ(window.geometry(), QRect(0, 24, 1280, 30));
    EXPECT_EQ(shell.reserved, QRect(0, 24, 1280, 30));

    // Hidden at the bottom above a 40-pixel panel: the line sits on the panel and grows upwards.
    bar.dockBottom();
    bar.toggleAutoHide();
    shell.panelBottom = 40;
    bar.workAreaChanged();
    EXPECT_EQ(window.geometry(), QRect(0, 758, 1280, 2));
    EXPECT_TRUE(bar.collapsed());
    cursor = {100, 759};
    bar.onAutoHideTimer();
    EXPECT_EQ(window.geometry(), QRect(0, 730, 1280, 30));
}

// A monitor change sends a burst of screen signals; the strip is placed once, after it, on the new
// primary screen, at its edge and as hidden as it was.
TEST_F(AppBarTest, aBurstOfScreenChangesPlacesTheStripOnceOnTheNewScreen) {
    start(u"Down"_s, u"Hide"_s, false);
    ASSERT_EQ(window.geometry(), QRect(0, 798, 1280, 2));
    const int before = shell.placements;
    shell.screen = QRect(1280, 100, 1920, 1080);
    for (int i = 0; i < 3; ++i)
        bar.screenChanged();
    EXPECT_EQ(shell.placements, before) << "placed before the burst was over";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.placements > before; }, 2000));
    QTest::qWait(2 * bar.screenSettleTimer().interval());
    EXPECT_EQ(shell.placements, before + 1);
    EXPECT_EQ(window.geometry(), QRect(1280, 1178, 1920, 2));
    EXPECT_EQ(shell.reserved, QRect(1280, 1178, 1920, 2));
    EXPECT_EQ(shell.reservedEdge, Edge::Bottom);
    EXPECT_EQ(bar.dockedEdge(), u"Down"_s);
    EXPECT_EQ(bar.appBarMode(), u"Hide"_s);
    EXPECT_TRUE(bar.collapsed());
    EXPECT_TRUE(bar.autoHideLineVisible());

    // Once the strip is removed, a later change reserves nothing again.
    bar.remove();
    shell.screen = QRect(0, 0, 1280, 800);
    bar.screenChanged();
    QTest::qWait(2 * bar.screenSettleTimer().interval());
    EXPECT_EQ(shell.placements, before + 1);
}

TEST_F(AppBarTest, stackingFollowsTheStaysOnTopFlagAndKeepsTheReservation) {
    start(u"Down"_s, u"Show"_s);
    window.show();
    bar.setStaysOnTop(false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shell.window, &window);
    EXPECT_EQ(shell.reserved, QRect(0, 770, 1280, 30));
    bar.setStaysOnTop(true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), QRect(0, 770, 1280, 30));
}

// What may happen to a grown auto-hidden strip: it stays grown, or it collapses with its line;
// never is it only the line high without the line, or grown while the line still shows.
TEST_F(AppBarTest, aGrownAutoHiddenStripIsNeverLeftCollapsedWithoutItsLine) {
    const struct {
        const char* what;
        std::function<void(AppBar&)> act;
        int height;
    } cases[] = {
        {"always on top off", [](AppBar& b) { b.setStaysOnTop(false); }, 30},
        {"always on top on", [](AppBar& b) { b.setStaysOnTop(true); }, 30},
        {"docked at the other edge", [](AppBar& b) { b.dockBottom(); }, 2},
        {"the free space changed", [](AppBar& b) { b.workAreaChanged(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(u"Up"_s, u"Hide"_s, false);
        cursor = {700, 1};
        bar.onAutoHideTimer();
        ASSERT_EQ(window.geometry(), QRect(0, 0, 1280, 30));
        c.act(bar);
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(bar.collapsed(), c.height == 2);
        EXPECT_EQ(bar.autoHideLineVisible(), c.height == 2);
    }
}

// A larger headline font makes the shown strip taller: a docked strip reserves the new height at once,
// an auto-hidden one keeps reserving its line and grows to the new height.
TEST_F(AppBarTest, theShownHeightFollowsTheFontAtEitherEdgeAndInAutoHide) {
    const struct {
        const char* docked;
        const char* mode;
        QRect placed;   // the window once the height became 36
        QRect reserved; // what the shell holds for the strip then
        QRect grown;    // the window after the pointer touched the line; null when shown
    } cases[] = {
        {"Up", "Show", {0, 0, 1280, 36}, {0, 0, 1280, 36}, {}},
        {"Down", "Show", {0, 764, 1280, 36}, {0, 764, 1280, 36}, {}},
        {"Up", "Hide", {0, 0, 1280, 2}, {0, 0, 1280, 2}, {0, 0, 1280, 36}},
        {"Down", "Hide", {0, 798, 1280, 2}, {0, 798, 1280, 2}, {0, 764, 1280, 36}},
    };
    int height = 30;
    bar.setShownHeightReader([&height] { return height; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.docked) + " " + c.mode);
        height = 30;
        start(QString::fromLatin1(c.docked), QString::fromLatin1(c.mode), false);
        height = 36;
        EXPECT_TRUE(bar.shownHeightChanged());
        EXPECT_EQ(window.geometry(), c.placed);
        EXPECT_EQ(shell.reserved, c.reserved);
        if (c.grown.isNull())
            continue;
        cursor = c.placed.topLeft() + QPoint(700, 1);
        bar.onAutoHideTimer();
        EXPECT_EQ(window.geometry(), c.grown);
        // Back to the small font while grown: it takes the small height at once, at the same edge.
        height = 30;
        bar.shownHeightChanged();
        EXPECT_EQ(window.height(), 30);
        if (QString::fromLatin1(c.docked) == u"Down"_s)
            EXPECT_EQ(window.geometry().bottom(), c.grown.bottom());
        else
            EXPECT_EQ(window.geometry().top(), c.grown.top());
        // Left by the pointer, it collapses onto its edge again.
        cursor = {600, 400};
        bar.onAutoHideTimer();
        EXPECT_EQ(window.geometry(), c.placed);
        bar.toggleAutoHide();
        EXPECT_EQ(store.user.value(u"AppBarHideOrShow"_s), u"Show"_s);
    }
    // A font never makes the strip lower than it has always been.
    height = 0;
    EXPECT_TRUE(bar.shownHeightChanged());
    EXPECT_EQ(window.height(), 30);
}

TEST_F(AppBarTest, aStripNotYetPlacedLeavesItsHeightToTheWindow) {
    bar.setShownHeightReader([] { return 36; });
    EXPECT_FALSE(bar.shownHeightChanged());
}

} // namespace
