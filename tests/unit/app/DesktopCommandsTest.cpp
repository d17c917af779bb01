#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/chains/CategoryChain.h"
#include "app/chains/Pipeline.h"
#include "app/commands/ManualRefreshRule.h"
#include "app/dialogs/TickerDialogs.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A started ticker on fake services, offline, with its data tree in a temporary folder.
class DesktopCommands : public testing::Test {
protected:
    // SetUp must run before start(): the window looks for its install next to exeDir and reads
    // GlobalDirectory from machine settings, so both must be in place before the window is built.
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        fake.settings.machine.insert(u"GlobalDirectory"_s, data.path());
    }

    // Sending the posted events runs the start-up work queued by show, so startupDone is set
    // before the test continues. The window is owned by ticker, and ticker.reset() destroys it.
    TickerWindow& start() {
        SiteDefaults site = SiteDefaults::builtIn();
        site.primaryServer = u"http://127.0.0.1:9/one/"_s;
        site.probeTarget1 = u"http://127.0.0.1:9/probe/"_s;
        ticker = std::make_unique<TickerWindow>(fake.platform(), site);
        ticker->show();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(ticker->state().startupDone);
        return *ticker;
    }
    // This is only valid after start(), because it goes through the live window's options menu.
    QAction* item(OptionsCommand command) { return ticker->desktop().optionsMenu().action(command); }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    // ticker is declared last, so it is destroyed first while the fakes it uses are still alive.
    std::unique_ptr<TickerWindow> ticker;
};

// Destroying the window hides the tray icon and removes it exactly once.
TEST_F(DesktopCommands, theTrayIconCarriesTheOptionsMenuUntilTheWindowGoes) {
    start();
    EXPECT_TRUE(fake.tray.shown);
    EXPECT_EQ(fake.tray.tip, u"QuarraNews"_s);
    EXPECT_FALSE(fake.tray.icon.isNull());
    EXPECT_EQ(fake.tray.menu, ticker->desktop().optionsMenu().menu());
    ticker.reset();
    EXPECT_FALSE(fake.tray.shown);
    EXPECT_EQ(fake.tray.removals, 1);
}

// The stored choices must be read at start-up, so they are inserted before start().
TEST_F(DesktopCommands, theStoredChoicesTickTheMenuAtStartUp) {
    fake.settings.user.insert(u"AlwaysOnTop"_s, u"no"_s);
    fake.settings.user.insert(u"Sound"_s, u"off"_s);
    fake.settings.user.insert(u"Docked"_s, u"Down"_s);
    fake.settings.user.insert(u"AppBarHideOrShow"_s, u"Hide"_s);
    fake.prompter.answers = {false}; // keep it hidden
    start();
    EXPECT_FALSE(item(OptionsCommand::AlwaysOnTop)->isChecked());
    EXPECT_FALSE(ticker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(item(OptionsCommand::SoundAlerts)->isChecked());
    EXPECT_FALSE(item(OptionsCommand::DockedUp)->isChecked());
    EXPECT_TRUE(item(OptionsCommand::DockedDown)->isChecked());
    // Entry 1 of the options menu is the hide/show toggle, and while the strip is collapsed it
    // offers "Show".
    EXPECT_EQ(ticker->desktop().optionsMenu().menu()->actions().at(1)->text(), u"Show QuarraNews"_s);
    // Collapsed: the row's clock rests until the pointer grows the strip.
    EXPECT_TRUE(ticker->m_rowTimer.isSuspended());
    ASSERT_TRUE(ticker->appBar().autoHideTimer().isActive());
    // The cursor reader is replaced so that the timer tick sees the pointer on the bottom row (y
    // 799) without a real mouse. The strip then grows to 30 pixels with its top at 770, that is
    // 800 minus 30.
    ticker->appBar().setCursorReader([] { return QPoint(600, 799); });
    ticker->appBar().onAutoHideTimer();
    EXPECT_EQ(ticker->geometry(), QRect(0, 770, 1280, 30));
    EXPECT_FALSE(ticker->m_rowTimer.isSuspended());
    // Hiding the window puts the row clock to rest again.
    ticker->hide();
    EXPECT_TRUE(ticker->m_rowTimer.isSuspended());
}

// Each trigger must both store its choice and apply it. Turning always-on-top off keeps the top
// reservation of 0,0,1280,30. Docking down moves the strip to y 770. Hiding shrinks the
// reservation to a 2-pixel line at y 798 and shows the auto-hide line.
TEST_F(DesktopCommands, theMenuHandlersStoreTheirChoicesAndMoveTheStrip) {
    start();
    EXPECT_TRUE(item(OptionsCommand::AlwaysOnTop)->isChecked()) << "on top unless told otherwise";
    item(OptionsCommand::AlwaysOnTop)->trigger();
    EXPECT_EQ(fake.settings.user.value(u"AlwaysOnTop"_s), u"no"_s);
    EXPECT_FALSE(ticker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(fake.appBar.reserved, QRect(0, 0, 1280, 30)) << "the reservation survives the flag change";
    item(OptionsCommand::AlwaysOnTop)->trigger();
    EXPECT_EQ(fake.settings.user.value(u"AlwaysOnTop"_s), u"yes"_s);
    EXPECT_TRUE(ticker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    item(OptionsCommand::SoundAlerts)->trigger();
    EXPECT_EQ(fake.settings.user.value(u"Sound"_s), u"off"_s);
    EXPECT_EQ(ticker->state().user.sound, u"off"_s);
    EXPECT_FALSE(item(OptionsCommand::SoundAlerts)->isChecked());

    item(OptionsCommand::DockedDown)->trigger();
    EXPECT_EQ(fake.settings.user.value(u"Docked"_s), u"Down"_s);
    EXPECT_EQ(fake.appBar.reservedEdge, Edge::Bottom);
    EXPECT_EQ(ticker->geometry(), QRect(0, 770, 1280, 30));
    EXPECT_TRUE(item(OptionsCommand::DockedDown)->isChecked());
    EXPECT_FALSE(item(OptionsCommand::DockedUp)->isChecked());

    ticker->desktop().optionsMenu().menu()->actions().at(1)->trigger();
    EXPECT_EQ(fake.settings.user.value(u"AppBarHideOrShow"_s), u"Hide"_s);
    EXPECT_EQ(fake.appBar.reserved, QRect(0, 798, 1280, 2));
    EXPECT_TRUE(ticker->strip().autoHideLine->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->desktop().optionsMenu().menu()->actions().at(1)->text(), u"Show QuarraNews"_s);
}

TEST_F(DesktopCommands, helpOpensTheShippedPageThroughTheShell) {
    start();
    const QString page = ticker->dirs().help + u"help-en.html"_s;
    // The page is removed first, to show that the button refuses a missing page while the menu
    // entry does not.
    QFile::remove(page);
    ticker->strip().helpButton->click();
    EXPECT_TRUE(fake.shell.openedFiles.isEmpty()) << "the button needs the page to exist";
    item(OptionsCommand::Help)->trigger();
    EXPECT_EQ(fake.shell.openedFiles, QStringList{page}) << "the menu opens it regardless, as a file of ours";
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ticker->strip().helpButton->click();
    EXPECT_EQ(fake.shell.openedFiles, (QStringList{page, page}));
    EXPECT_TRUE(fake.shell.opened.isEmpty()) << "never through the door for server addresses";
}

// "No" to the question leaves closeState empty. "Yes", from the menu, starts a five-second
// countdown shown centred in the strip's label with the close, refresh and drop-panel controls
// disabled. After five ticks the window is gone with closeReason "Timer".
TEST_F(DesktopCommands, closingAsksThenCountsDownInTheStripThatEndsTheProgram) {
    start();
    fake.prompter.answers = {false};
    ticker->strip().closeButton->click();
    EXPECT_EQ(fake.prompter.asked, QStringList{u"Do you want to close QuarraNews?"_s});
    EXPECT_TRUE(ticker->state().closeState.isEmpty());

    fake.prompter.answers = {true};
    item(OptionsCommand::Close)->trigger();
    EXPECT_EQ(ticker->state().closeState, u"Closed"_s);
    EXPECT_EQ(ticker->state().displayState, u"Closing_QuarraNews"_s);
    QLabel* label = ticker->strip().invalidAddressLabel;
    EXPECT_EQ(label->text(), u"Closing QuarraNews...5"_s);
    EXPECT_TRUE(label->isVisibleTo(ticker.get()));
    EXPECT_EQ(label->x(), (ticker->width() - label->width()) / 2);
    EXPECT_FALSE(ticker->strip().closeButton->isEnabled());
    EXPECT_FALSE(ticker->strip().refreshButton->isEnabled());
    EXPECT_FALSE(ticker->strip().dropPanel->isEnabled());

    // Each call stands for one second of the countdown, so the test needs no real waiting.
    for (int second = 0; second < 5; ++second)
        ticker->desktop().shutdown().onCloseTimer();
    EXPECT_EQ(ticker->state().closeReason, u"Timer"_s);
    EXPECT_FALSE(ticker->isVisible());
}

// Each variant starts the countdown, lets one second pass, then closes again by another route.
// That second close must end the program at once, stop the close timer, keep closeReason "Timer"
// and not ask a second time.
TEST_F(DesktopCommands, aSecondCloseDuringTheCountdownEndsTheProgramWithoutAskingAgain) {
    const std::function<void(TickerWindow&)> secondCloses[] = {
        [](TickerWindow& t) { t.close(); }, // the window manager's
        [](TickerWindow& t) { t.desktop().commands().runStripCommand(TickerCommands::kCloseTag); },
        [](TickerWindow& t) { t.desktop().commands().optionsClose(); },
    };
    for (const auto& secondClose : secondCloses) {
        // Resetting first gives every variant a fresh window. On the first pass ticker is still
        // empty, and resetting it does nothing.
        ticker.reset();
        start();
        fake.prompter.asked.clear();
        fake.prompter.answers = {true};
        item(OptionsCommand::Close)->trigger();
        ticker->desktop().shutdown().onCloseTimer();
        ASSERT_TRUE(ticker->isVisible());
        secondClose(*ticker);
        EXPECT_FALSE(ticker->isVisible());
        EXPECT_EQ(ticker->state().closeReason, u"Timer"_s);
        EXPECT_FALSE(ticker->desktop().shutdown().closeTimer().isActive());
        EXPECT_EQ(fake.prompter.asked.size(), 1);
    }
}

// A close from the window manager (its close button, Alt+F4, wmctrl -c) asks first, as the close
// button does; No leaves the ticker running.
TEST_F(DesktopCommands, theWindowManagersCloseAsksFirst) {
    // The close event is sent directly and is ignored for both answers, so the window stays. Only
    // "Yes" starts the countdown and the closing display state.
    start();
    for (const bool yes : {false, true}) {
        fake.prompter.asked.clear();
        fake.prompter.answers = {yes};
        QCloseEvent fromOutside;
        QCoreApplication::sendEvent(ticker.get(), &fromOutside);
        EXPECT_FALSE(fromOutside.isAccepted()) << "the window stays while the countdown runs";
        EXPECT_EQ(fake.prompter.asked, QStringList{u"Do you want to close QuarraNews?"_s}) << yes;
        EXPECT_TRUE(ticker->isVisible());
        EXPECT_EQ(ticker->state().closeState, yes ? u"Closed"_s : QString()) << yes;
        EXPECT_EQ(ticker->state().displayState == u"Closing_QuarraNews"_s, yes);
    }
}

// Archives are refused while offline and allowed once connectionStatus is "Connection".
// More-features pops up the options menu, which the test hides so that it does not stay open for
// the rest of the test.
TEST_F(DesktopCommands, theStripMenuCommandsAskForTheirWindows) {
    start();
    QSignalSpy archives(&ticker->desktop().commands(), &TickerCommands::archivesRequested);
    QSignalSpy backToLive(&ticker->desktop().commands(), &TickerCommands::backToLiveRequested);
    ticker->desktop().commands().runStripCommand(TickerCommands::kArchivesTag);
    EXPECT_EQ(archives.size(), 0) << "archives only online";
    ticker->state().connectionStatus = u"Connection"_s;
    ticker->desktop().commands().runStripCommand(TickerCommands::kArchivesTag);
    ticker->desktop().commands().runStripCommand(TickerCommands::kBackToLiveTag);
    EXPECT_EQ(archives.size(), 1);
    EXPECT_EQ(backToLive.size(), 1);
    ticker->desktop().commands().runStripCommand(TickerCommands::kMoreFeaturesTag);
    EXPECT_TRUE(ticker->desktop().optionsMenu().menu()->isVisible());
    ticker->desktop().optionsMenu().menu()->hide();

    // The offline strip menu's "Close" entry goes through the same question.
    fake.prompter.answers = {false};
    // In the offline strip menu, the last entry is the close command.
    const QList<QAction*> entries = ticker->categories().appBarMenu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    entries.last()->trigger();
    EXPECT_EQ(fake.prompter.asked, QStringList{u"Do you want to close QuarraNews?"_s});
}

// The clock is only requested once clock.swf exists in the images folder, and an empty file is
// enough.
TEST_F(DesktopCommands, theClockNeedsItsMovie) {
    start();
    QSignalSpy clock(&ticker->desktop().commands(), &TickerCommands::clockRequested);
    ticker->desktop().commands().onTimeClicked();
    EXPECT_EQ(clock.size(), 0);
    QFile movie(ticker->dirs().images + u"clock.swf"_s);
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.close();
    ticker->desktop().commands().onTimeClicked();
    EXPECT_EQ(clock.size(), 1);
}

// While docked up, the pointer at y 12 puts the hint at y 32, 20 pixels below it. Leaving the
// button hides the hint.
TEST_F(DesktopCommands, hintsShowAtThePointerAwayFromTheDockedEdge) {
    start();
    QToolButton* close = ticker->strip().closeButton;
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), QPoint(1260, 12));
    QCoreApplication::sendEvent(close, &hint);
    HintWindow& window = ticker->desktop().hintWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.text(), u"Close"_s);
    EXPECT_EQ(window.pos(), QPoint(1260, 32));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(close, &leave);
    EXPECT_FALSE(window.isVisible());

    // At the bottom the hint opens above the pointer; a long one wraps at 400 pixels.
    item(OptionsCommand::DockedDown)->trigger();
    // Twenty repetitions make the text far wider than kMaxWidth, so it must wrap into a hint
    // taller than 40 pixels. Docked down, the pointer at y 785 puts the hint's top at 755.
    ticker->strip().menuLabel->setToolTip(QString(u"a long category description "_s).repeated(20));
    QHelpEvent below(QEvent::ToolTip, QPoint(5, 5), QPoint(60, 785));
    QCoreApplication::sendEvent(ticker->strip().menuLabel, &below);
    EXPECT_EQ(window.pos(), QPoint(60, 755));
    EXPECT_LE(window.width(), HintWindow::kMaxWidth);
    EXPECT_GT(window.height(), 40);
}

// A dialog that holds the strip (settings, about, archive) disables it; the options menu on the
// tray icon is the tray's own and stays usable.
TEST_F(DesktopCommands, theOptionsMenuStaysUsableWhileADialogHoldsTheStrip) {
    // Opening settings disables the window, but the options menu stays enabled apart from its
    // Settings entry. Rejecting the dialog and running deferred deletions must enable the window
    // again.
    start();
    ticker->dialogs().openSettings();
    ASSERT_FALSE(ticker->isEnabled());
    const QMenu* options = ticker->desktop().optionsMenu().menu();
    EXPECT_TRUE(options->isEnabled());
    EXPECT_TRUE(item(OptionsCommand::Help)->isEnabled());
    EXPECT_FALSE(item(OptionsCommand::Settings)->isEnabled()) << "only the open dialog's own entry waits";
    ticker->dialogs().settingsWindow()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ticker->isEnabled());
}

// Every rebuild of the strip menu (a new configuration, a language switch) replaces its submenus;
// the old ones must go with it.
TEST_F(DesktopCommands, rebuildingTheStripMenuLeavesNoOldSubmenusBehind) {
    // The configuration has one parent category, World, holding Europe. After one build, three
    // relabels and another build, the menu may hold only the current World submenu. Deferred
    // deletions are run first so that menus already scheduled for deletion are not counted.
    start();
    ticker->pipeline().configXml = XmlDocument::parse(
        "<quarranews><configuration><sections/><categories>"
        "<item><caption>World</caption><urlnews>no</urlnews><urladvt>no</urladvt>"
        "<item><caption>Europe</caption><urlnews>feeds/europe.xml</urlnews><urladvt>no</urladvt></item></item>"
        "</categories></configuration></quarranews>");
    CategoryChain& categories = ticker->categories();
    categories.buildCategoryMenu();
    for (int rebuild = 0; rebuild < 3; ++rebuild)
        categories.relabel(false);
    categories.buildCategoryMenu();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QMenu*> submenus = categories.appBarMenu()->findChildren<QMenu*>();
    ASSERT_EQ(submenus.size(), 1) << "submenus left from earlier builds";
    EXPECT_EQ(submenus.first()->menuAction()->text(), u"World"_s);
    EXPECT_EQ(submenus.first()->actions().value(0)->text(), u"Europe"_s);
}

// The categories are one choice, in every submenu alike: radio items of one exclusive group, and
// rebuilding keeps it so.
TEST_F(DesktopCommands, everyCategoryOfTheStripMenuIsARadioItemOfOneGroup) {
    // The test walks the whole menu tree after a build and again after a relabel. Every category
    // leaf, nested or not, must be checkable, and all must belong to the same exclusive action
    // group.
    start();
    ticker->pipeline().configXml = XmlDocument::parse(
        "<quarranews><configuration><sections/><categories>"
        "<item><caption>World</caption><urlnews>no</urlnews><urladvt>no</urladvt>"
        "<item><caption>Europe</caption><urlnews>feeds/europe.xml</urlnews><urladvt>no</urladvt></item>"
        "<item><caption>Asia</caption><urlnews>feeds/asia.xml</urlnews><urladvt>no</urladvt></item></item>"
        "<item><caption>Sport</caption><urlnews>feeds/sport.xml</urlnews><urladvt>no</urladvt></item>"
        "</categories></configuration></quarranews>");
    CategoryChain& categories = ticker->categories();
    for (const bool relabel : {false, true}) {
        if (relabel)
            categories.relabel(false);
        else
            categories.buildCategoryMenu();
        QStringList seen;
        QActionGroup* group = nullptr;
        // The lambda receives itself as a parameter because a lambda cannot refer to itself by
        // name.
        const auto visit = [&](const auto& self, const QMenu* menu) -> void {
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                if (action->menu()) {
                    self(self, action->menu());
                    continue;
                }
                // The text filter skips command entries, so that only the category leaves are
                // checked.
                if (!QStringList{u"Europe"_s, u"Asia"_s, u"Sport"_s}.contains(action->text()))
                    continue; // a command
                seen << action->text();
                EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
                if (!group)
                    group = action->actionGroup();
                EXPECT_NE(action->actionGroup(), nullptr) << action->text().toStdString();
                EXPECT_EQ(action->actionGroup(), group) << action->text().toStdString();
            }
        };
        visit(visit, categories.appBarMenu());
        EXPECT_EQ(seen, (QStringList{u"Europe"_s, u"Asia"_s, u"Sport"_s})) << "relabelled " << relabel;
        ASSERT_NE(group, nullptr) << "relabelled " << relabel;
        EXPECT_TRUE(group->isExclusive());
    }
}

// Close from the options menu waits while the update notice is up.
TEST_F(DesktopCommands, closeFromTheOptionsMenuIsIgnoredWhileTheUpdateNoticeIsUp) {
    // Two "No" answers are queued, but only one question is expected. The close asked while the
    // Update dialog is open must not reach the prompter at all.
    start();
    fake.prompter.answers = {false, false};
    ticker->state().modes.dialogOpened(TickerModes::Dialog::Update);
    ticker->desktop().commands().optionsClose();
    EXPECT_TRUE(fake.prompter.asked.isEmpty());
    ticker->state().modes.dialogClosed(TickerModes::Dialog::Update);
    ticker->desktop().commands().optionsClose();
    EXPECT_EQ(fake.prompter.asked.size(), 1) << "once the notice is gone the question comes";
}

// Nothing grows or collapses a strip that is closing: the auto-hide timer stops with the row,
// whether the user closes or a signal asks for the end.
TEST_F(DesktopCommands, closingStopsTheAutoHideTimer) {
    // The user's confirmed close and closeNow must each stop the auto-hide timer. After that,
    // neither the hide/show toggle nor the up arrow may start it again. "Show" is stored first so
    // that toggling starts the timer, and each case ends with reset so that the next case starts a
    // fresh window.
    const struct {
        const char* what;
        std::function<void(TickerWindow&)> close;
    } cases[] = {
        {"closed by the user, who confirms",
         [this](TickerWindow& t) {
             fake.prompter.answers = {true};
             t.close();
         }},
        {"a termination signal", [](TickerWindow& t) { t.closeNow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.settings.user.insert(u"AppBarHideOrShow"_s, u"Show"_s);
        start();
        ticker->appBar().toggleAutoHide();
        ASSERT_TRUE(ticker->appBar().autoHideTimer().isActive());
        c.close(*ticker);
        EXPECT_EQ(ticker->state().closeState, u"Closed"_s);
        EXPECT_FALSE(ticker->appBar().autoHideTimer().isActive());
        // Neither the options menu's hide/show nor the arrows start it again.
        ticker->appBar().toggleAutoHide();
        ticker->appBar().onUpClicked();
        EXPECT_FALSE(ticker->appBar().autoHideTimer().isActive());
        ticker.reset();
    }
}

// An empty established value is the news-before case and "No" is the never-news case. A shown
// download wins with Nothing, and so does an unknown word. leaveOfflineMode is expected only for
// online, in offline mode, with "No_Net_Connection", which asks for the configuration again.
TEST(ManualRefresh, followsWhatWasReceivedTheConnectionAndTheStrip) {
    using ManualRefreshRule::Action;
    struct Case {
        const char* what;
        bool downloadShown;
        QString established;
        bool online;
        bool offlineMode;
        QString displayState;
        Action action;
        bool leaveOffline;
    };
    const Case cases[] = {
        {"a download is shown", true, QString(), true, false, u"SetupTicker_Completed"_s, Action::Nothing, false},
        {"news before, offline", false, QString(), false, true, QString(), Action::OfflineCache, false},
        {"news before, strip built", false, QString(), true, false, u"SetupTicker_Completed"_s, Action::ReloadNews,
         false},
        {"news before, category missing", false, QString(), true, false, u"Category_Not_Found"_s, Action::ReloadNews,
         false},
        {"news before, back online", false, QString(), true, true, u"No_Net_Connection"_s, Action::RequestConfig, true},
        {"never news, offline", false, u"No"_s, false, true, QString(), Action::OfflineDemo, false},
        {"never news, online", false, u"No"_s, true, false, u"SetupTicker_Completed"_s, Action::RequestConfig, false},
        {"an unknown word", false, u"Maybe"_s, true, false, QString(), Action::Nothing, false},
    };
    for (const Case& c : cases) {
        const auto d =
            ManualRefreshRule::decide(c.downloadShown, c.established, c.online, c.offlineMode, c.displayState);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.leaveOfflineMode, c.leaveOffline) << c.what;
    }
}

} // namespace
