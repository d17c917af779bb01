/*
 * Tests how a started ticker answers the command lines of a second start through InstanceRequests,
 * which TickerRequests::install wires to a lookup returning the fixture's ticker pointer. Until
 * start() fills that pointer, every command is answered as not done. start() builds the window on
 * fake services with servers on a loopback address, shows it and flushes posted events, and
 * showRow gives it a row of items to act on. Commands are checked through the row timer, the
 * paused mode and the headlines menu.
 */
#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/commands/InstanceRequests.h"
#include "app/commands/TickerAccess.h"
#include "app/commands/TickerRequests.h"
#include "app/root/TickerWindow.h"
#include "desktop/HeadlinesMenu.h"
#include "desktop/OptionsMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A started ticker on fake services, offline and showing its demo row, answering the requests of a
// second start.
class TickerRequestsTest : public testing::Test {
protected:
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        fake.settings.machine.insert(u"GlobalDirectory"_s, data.path());
        // The lookup captures this rather than the pointer, so it sees the window that start()
        // creates later.
        TickerRequests::install(requests, [this] { return ticker.get(); });
    }
    TickerWindow& start() {
        SiteDefaults site = SiteDefaults::builtIn();
        site.primaryServer = u"http://127.0.0.1:9/one/"_s;
        site.probeTarget1 = u"http://127.0.0.1:9/probe/"_s;
        ticker = std::make_unique<TickerWindow>(fake.platform(), site);
        ticker->show();
        QCoreApplication::sendPostedEvents();
        return *ticker;
    }
    void showRow(const QList<NewsItem>& items) {
        ticker->state().news = NewsList{items, int(items.size())};
        ticker->buildDemoRow();
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    std::unique_ptr<TickerWindow> ticker;
    // requests is declared last, so it is destroyed first, before the window its lookup returns.
    InstanceRequests requests;
};

TEST_F(TickerRequestsTest, beforeTheTickerExistsEveryCommandIsAnsweredNotDone) {
    for (const QString& word : {u"pause"_s, u"play"_s, u"refresh"_s, u"headlines"_s}) {
        const InstanceChannel::Answer answer = requests.dispatch(u"command "_s + word);
        EXPECT_FALSE(answer.done) << word.toStdString();
        EXPECT_TRUE(answer.text.contains(u"starting"_s));
    }
}

// Each line is dispatched on the state left by the one before, so the repeated pause and play show
// that a command sets a state rather than flips it. A running row timer is what moving means here.
TEST_F(TickerRequestsTest, pauseAndPlayAreCommandsNotToggles) {
    start();
    showRow({NewsItem{u"One"_s, {}, u"https://a.example/1"_s, {}, {}, {}}});
    ASSERT_TRUE(ticker->m_rowTimer.isActive());
    struct Step {
        QString line;
        bool moving;
    };
    // A shortcut pressed twice must not undo itself.
    for (const Step& step : {Step{u"command pause"_s, false}, Step{u"command pause"_s, false},
                             Step{u"command play"_s, true}, Step{u"command play"_s, true}}) {
        EXPECT_TRUE(requests.dispatch(step.line).done) << step.line.toStdString();
        EXPECT_EQ(ticker->m_rowTimer.isActive(), step.moving) << step.line.toStdString();
        EXPECT_EQ(ticker->state().modes.paused(), !step.moving);
    }
}

TEST_F(TickerRequestsTest, theHeadlinesMenuListsTheRowWithoutMutedHeadlinesAndOpensAtTheStrip) {
    start();
    // The mute word "football" hides the second headline, which is written "Football" with a
    // capital.
    ticker->state().muteWords = WordList::parse(u"football"_s).list;
    showRow({NewsItem{u"Rain tomorrow"_s, {}, u"https://a.example/rain"_s, {}, {}, {}},
             NewsItem{u"Football: the final"_s, {}, u"https://a.example/ball"_s, {}, {}, {}}});
    ASSERT_TRUE(requests.dispatch(u"command headlines"_s).done);
    QMenu* menu = ticker->access().headlinesMenu().menu();
    EXPECT_TRUE(menu->isVisible());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->activeAction(), menu->actions().first()); // the keys work at once
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains(u"Rain tomorrow"_s));
    EXPECT_FALSE(captions.contains(u"Football: the final"_s));
    // The options menu, which the tray icon carries, ends with the same submenu.
    EXPECT_EQ(ticker->desktop().optionsMenu().menu()->actions().last()->menu(), menu);
    menu->hide();

    // Once the ticker is hidden, the headlines command is no longer done.
    ticker->hide();
    EXPECT_FALSE(requests.dispatch(u"command headlines"_s).done);
}

} // namespace
