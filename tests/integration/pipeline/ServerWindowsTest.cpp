// The windows the configuration switches on, in a whole ticker against the fixture service: an
// archived day from the strip menu and back, an archive no server has, the update dialog, and
// the flash news after the first strip.
#include "OnlineTickerFixture.h"
#include "app/chains/CategoryChain.h"
#include "app/dialogs/ServerWindows.h"
#include "app/strip/StripControls.h"
#include "app/root/TickerWindow.h"
#include "platform/PrivateFolder.h"
#include "windows/UpdateDialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Path prefix of the archived day that chooseDay picks unless told otherwise. serveArchiveDay
// serves that day's configuration, title file and feed below it, and the tests count requests made
// under it.
const QString kDay = u"/quarranews/backup/2010-03-14/live/"_s;
// A second archived day, used when two days are picked one after the other so the first can be
// left waiting.
const QString kOtherDay = u"/quarranews/backup/2010-03-15/live/"_s;
// The live feed of the default category. The late-feed test re-serves it with a delay so that it
// is still on its way when a day is picked.
const QString kLiveNews = u"/quarranews/live/feeds/world.xml"_s;

// Adds archive helpers to the online fixture. service, fake, start, waitFor, entry, captions and
// settled are taken from the base fixture as they stand.
class ServerWindowsOnline : public test::OnlineTickerFixture {
public:
    // Builds an archived day's configuration with one category, captioned Day, tagged world and
    // reading feeds/day.xml. With titleFiles the sections name categories/titles.xml as lang1, the
    // label file the item asks for, so the menu caption becomes that file's title for world ("That
    // Day"). Without it an empty element takes that slot and the caption stays "Day".
    static QByteArray dayConfig(bool titleFiles) {
        const QByteArray labels =
            titleFiles ? "<config-label-files><lang1>categories/titles.xml</lang1></config-label-files>" : "<a10/>";
        return "<quarranews><configuration><sections><updates/>"
               "<service><run-news-service>yes</run-news-service><message/></service>"
               "<a2/><a3/><a4/><a5/><a6/><a7/><a8/><a9/>" + labels +
               "</sections><categories><newsupdated/>"
               "<item><caption>Day</caption><label-file>lang1</label-file><tag>world</tag>"
               "<urlnews>feeds/day.xml</urlnews><scroll-direction>ltor</scroll-direction><urladvt>no</urladvt></item>"
               "</categories></configuration></quarranews>";
    }

    // The day the archive asks for: its own configuration, title file and feed.
    void serveArchiveDay(const QString& day = kDay, bool titleFiles = true) {
        test::FixtureServer& server = service.server();
        // All three paths sit below the day prefix, and the relative names match the ones
        // dayConfig publishes. A day served here therefore needs nothing from the live tree.
        server.serve(day + u"config.xml"_s, dayConfig(titleFiles));
        server.serve(day + u"categories/titles.xml"_s,
                     "<titles><list><entry><link>world</link><title>That Day</title></entry></list></titles>");
        // Two items, so an archived strip shows newsCount 2 and the first title reads "Archived
        // headline 0".
        server.serve(day + u"feeds/day.xml"_s, test::OnlineService::newsFeed(2, u"Archived"_s));
    }

    // Opens the archive from the strip menu and chooses a day (14-03-2010 unless told).
    void chooseDay(TickerWindow& ticker, QDate day = QDate(2010, 3, 14)) {
        // A failed ASSERT inside this void helper leaves only the helper; the calling test goes on
        // with its next line.
        QAction* archives = entry(ticker.categories().appBarMenu(), u"Archives"_s);
        ASSERT_NE(archives, nullptr);
        // Triggering the action must create the dialog at once: no event loop runs between this
        // line and the archiveDialog() check.
        archives->trigger();
        ArchiveDialog* dialog = ticker.serverWindows().archiveDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(ticker.isEnabled()) << "the strip waits for the dialog";
        // The calendar stops at yesterday, so only past days can be chosen; every test picks one
        // well before that.
        EXPECT_EQ(dialog->calendar->maximumDate(), QDate::currentDate().addDays(-1));
        dialog->calendar->setSelectedDate(day);
        // OK ends the dialog and gives the strip back, but the day's configuration is fetched
        // afterwards. Callers therefore wait for archiveMode before checking anything of the day.
        dialog->okButton->click();
        EXPECT_TRUE(ticker.isEnabled());
    }
};

TEST_F(ServerWindowsOnline, anArchivedDayFromTheMenuAndBackToLive) {
    // The list names the configuration's servers; "no" marks a slot with no server.
    service.serveConfig({service.root(), u"no"_s});
    serveArchiveDay();
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    // Kept so the test can later check that showing an archived day did not overwrite the live
    // cache setting.
    const QString liveCache = fake.settings.machine.value(u"XMLNewsFile"_s);

    chooseDay(*ticker);
    // Both flags must be set: archiveMode alone can be "Yes" before the strip is online, as the
    // unavailable-archive test shows.
    ASSERT_TRUE(waitFor([&] {
        return ticker->state().archiveMode == u"Yes"_s && ticker->state().displayMode == u"Online"_s;
    })) << ticker->state().displayState.toStdString();
    const TickerState& s = ticker->state();
    EXPECT_EQ(service.count(kDay + u"config.xml"_s), 1);
    EXPECT_EQ(s.news.newsCount, 2);
    // The caption comes from the day's title file, followed by the picked day written
    // day-month-year.
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"That Day 14-03-2010"_s);
    EXPECT_EQ(s.statusKey, u"Running online Archive From Server"_s);
    EXPECT_EQ(ticker->strip().dropButton->toolTip(), u"Running Online\nArchive 14-03-2010\nFrom Server1"_s);
    // The day's one category, a separator, then the archive entries. "Back to Live" appears only
    // while a day is shown.
    EXPECT_EQ(captions(ticker->categories().appBarMenu()),
              (QStringList{u"That Day"_s, u"-"_s, u"Back to Live"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s,
                           u"Close"_s}));
    EXPECT_FALSE(ticker->m_newsRefreshTimer.isActive()) << "an archived day is never refreshed";
    EXPECT_EQ(fake.settings.machine.value(u"XMLNewsFile"_s), liveCache) << "nothing of the day is cached";

    entry(ticker->categories().appBarMenu(), u"Back to Live"_s)->trigger();
    ASSERT_TRUE(waitFor([&] {
        return s.archiveMode.isEmpty() && s.statusKey == u"Running online From Server"_s &&
               s.displayState == u"SetupTicker_Completed"_s;
    }));
    // Two requests: one from the start and one from returning to live, which reloads the live
    // configuration instead of reusing the first one.
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 2);
    EXPECT_EQ(s.feedSource, u"live"_s);
    // The caption is again the live category's own, with no day appended.
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"World News"_s);
    EXPECT_EQ(entry(ticker->categories().appBarMenu(), u"Back to Live"_s), nullptr);
}

// Servers are root, "no", root. Only the first is asked for the day and it has nothing to give.
// Had the search gone past the "no" slot, the third server, which has the same root, would have
// raised the count to 2.
TEST_F(ServerWindowsOnline, anArchiveNoServerHasGivesTheReducedMenu) {
    service.serveConfig({service.root(), u"no"_s, service.root()});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    chooseDay(*ticker);
    ASSERT_TRUE(waitFor([&] { return ticker->state().statusKey == u"Archive Server UnAvailable"_s; }));
    EXPECT_EQ(service.count(kDay + u"config.xml"_s), 1) << "server 2 is \"no\": server 3 is never asked";
    // The archive mode stays "Yes" even though no server could give the day, which is why the
    // reduced menu still offers Back to Live.
    EXPECT_EQ(ticker->state().archiveMode, u"Yes"_s);
    EXPECT_EQ(captions(ticker->categories().appBarMenu()),
              (QStringList{u"Back to Live"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s, u"Close"_s}));
    // The failure lamp replaces the online lamp; isVisibleTo checks visibility relative to the
    // ticker, not to the screen.
    EXPECT_TRUE(ticker->strip().serverFailureLamp->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().onlineLamp->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->strip().dropButton->toolTip(), u"Archive 14-03-2010 Server Temporarly Unavailable"_s);
}

TEST_F(ServerWindowsOnline, aMinorUpdateDeclinedLetsTheConfigurationGoOn) {
    // The type carries a trailing space and the version its product prefix. The dialog is expected
    // to show "Minor" and "-final-1.1", so the type is trimmed and the prefix dropped.
    service.updatesSection = u"<updates><version>quarranews-final-1.1</version><update-type>Minor </update-type>"
                             "<new-ver-url>no</new-ver-url><new-ver-exe>dl/setup.deb</new-ver-exe>"
                             "<release-date>01-02-2026</release-date></updates>"_s;
    service.serveConfig({service.root(), u"no"_s});
    QStringList seen;
    // The dialog is modal: only look and click from a timer, assert after it has ended.
    QTimer clicker;
    clicker.setInterval(20);
    // Runs every 20 ms inside the dialog's own event loop. Outside that loop activeModalWidget
    // gives no UpdateDialog, and the tick does nothing.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget())) {
            seen << dialog->updateTypeValue->text() << dialog->newVersionValue->text();
            dialog->onNotNowClicked();
        }
    });
    // Started before start(), because the dialog opens during the first configuration, which
    // start's waiting drives.
    clicker.start();
    auto ticker = start();
    // Closes whatever modal window is still up after 15 s, so a dialog the clicker misses cannot
    // hold the test forever; waitFor uses the same limit.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    watchdog.start(15000);
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s, 15000));
    // A second showing of the dialog would have appended two more entries, so this also proves the
    // notice came up once.
    EXPECT_EQ(seen, (QStringList{u"Minor"_s, u"-final-1.1"_s}));
    EXPECT_EQ(ticker->serverWindows().updateCheck().displayedOnce(), u"DisplayedOnce"_s);
    // Declining a minor update leaves the periodic checks running and records no close reason.
    EXPECT_TRUE(ticker->m_configCheckTimer.isActive());
    EXPECT_TRUE(ticker->m_connectionCheckTimer.isActive());
    EXPECT_TRUE(ticker->state().closeReason.isEmpty());
}

TEST_F(ServerWindowsOnline, aMajorUpdateClosesTheTickerWhateverTheAnswer) {
    // Declining a major update still ends the ticker: closeReason becomes "Update" and the live
    // title file is never fetched.
    service.updatesSection = u"<updates><version>quarranews-final-2.0</version><update-type>major</update-type>"
                             "<new-ver-url>no</new-ver-url><new-ver-exe>dl/setup.deb</new-ver-exe></updates>"_s;
    service.serveConfig({service.root(), u"no"_s});
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget()))
            dialog->onNotNowClicked();
    });
    clicker.start();
    auto ticker = start();
    ASSERT_TRUE(waitFor([&] { return ticker->state().closeReason == u"Update"_s; }, 15000));
    EXPECT_EQ(ticker->state().closeState, u"Closed"_s);
    EXPECT_EQ(service.count(u"/quarranews/live/categories/titles.xml"_s), 0) << "nothing further is applied";
}

TEST_F(ServerWindowsOnline, theFlashNewsShowsAfterTheFirstStripAndOkStoresItsVersion) {
    // f-interval-minutes 2 becomes a flash timer interval of 2 × 60 × 1000 = 120000 ms.
    service.flashSection = u"<flash-news><flash-version>f-9</flash-version><display-flash-news>yes</display-flash-news>"
                           "<f-title>Flash</f-title><f-message>Something happened</f-message><f-link>no</f-link>"
                           "<f-display-seconds>5</f-display-seconds><f-interval-minutes>2</f-interval-minutes>"
                           "<f-sound>no</f-sound></flash-news>"_s;
    service.serveConfig({service.root(), u"no"_s});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    FlashNews& flash = ticker->serverWindows().flashNews();
    // The popup must already exist once the first strip is complete; no extra wait is done for it.
    ASSERT_NE(flash.popup(), nullptr);
    EXPECT_EQ(flash.popup()->titleLabel->text(), u"Flash"_s);
    EXPECT_TRUE(ticker->m_flashTimer.isActive());
    EXPECT_EQ(ticker->m_flashTimer.interval(), 120000);
    // OK stores the flash version both in the machine settings and in the ticker state, and stops
    // the repeat timer.
    flash.popup()->okButton->click();
    EXPECT_EQ(fake.settings.machine.value(u"FlashVersion"_s), u"f-9"_s);
    EXPECT_EQ(ticker->state().machine.flashVersion, u"f-9"_s);
    EXPECT_FALSE(ticker->m_flashTimer.isActive());
}

TEST_F(ServerWindowsOnline, theInstallerOfTheLastRunIsClearedAtTheNextConfiguration) {
    service.serveConfig({service.root(), u"no"_s});
    // The installer lives in the user's own cache, not in the data folder others may share.
    const QString install = PrivateFolder::installerFolder();
    // The installer folder lies below XDG_CACHE_HOME/zavnews/, which the fixture's environment
    // sets.
    EXPECT_TRUE(install.startsWith(qEnvironmentVariable("XDG_CACHE_HOME") + u"/zavnews/"_s));
    // make reports success with an empty string, so any text here is an error message.
    ASSERT_EQ(PrivateFolder::make(install), QString());
    const QString shared = data.filePath(u"Quarra News/install/"_s);
    QDir().mkpath(shared);
    // The partial download starts with a dot and is a hidden file. The check after configuration
    // lists with QDir::Hidden so that it would be seen.
    for (const QString& path : {install + u"zavnews-update.deb"_s, install + u".zavnews-update-1.part"_s,
                                shared + u"about.jpg"_s}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The setting names the installer of the last run; the next configuration is expected to clear
    // it along with the files.
    fake.settings.machine.insert(u"UpdateDownloaded"_s, u"zavnews-update.deb"_s);
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    // Both the finished installer and the hidden partial download are gone, while the shared
    // folder's file survives.
    EXPECT_EQ(QDir(install).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(QFile::exists(shared + u"about.jpg"_s)) << "nothing is removed from the data folder";
    EXPECT_TRUE(fake.settings.machine.value(u"UpdateDownloaded"_s).isEmpty());
}

TEST_F(ServerWindowsOnline, theAboutWindowDisablesTheStripAndTheArchiveWaitsForTheNetwork) {
    service.serveConfig({service.root(), u"no"_s});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    QList<bool> aboutOpen;
    // Records every open/close report so the sequence can be checked as a whole.
    QObject::connect(&ticker->serverWindows(), &ServerWindows::aboutOpenChanged,
                     [&aboutOpen](bool open) { aboutOpen << open; });
    ticker->serverWindows().openAbout();
    QPointer<AboutWindow> about = ticker->serverWindows().aboutWindow();
    ASSERT_FALSE(about.isNull());
    // The service published no about picture, so the window opens without one.
    EXPECT_FALSE(about->showsPicture()) << "the service published no about picture";
    EXPECT_FALSE(ticker->isEnabled());
    ticker->serverWindows().openAbout(); // a second command while it is open opens nothing more
    EXPECT_EQ(ticker->serverWindows().aboutWindow(), about.data());
    // Closing schedules the window's deletion. Posting the DeferredDelete events is what makes the
    // QPointer null and gives the strip back.
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(ticker->isEnabled());
    // Exactly one open and one close: the second openAbout reported nothing.
    EXPECT_EQ(aboutOpen, (QList<bool>{true, false}));

    // Only the status string is set here. The archive command checks it and opens no dialog.
    ticker->state().connectionStatus = u"NoConnection"_s;
    ticker->serverWindows().openArchiveDialog();
    EXPECT_EQ(ticker->serverWindows().archiveDialog(), nullptr) << "no archive while offline";
}

// A live feed still on its way when a day is picked lands while the day's configuration is still
// awaited: it must build no strip, neither then nor once the day is shown.
TEST_F(ServerWindowsOnline, aLiveFeedLandingAfterADayWasPickedIsDropped) {
    service.serveConfig({service.root(), u"no"_s});
    serveArchiveDay();
    // The day's configuration is held back for 1500 ms, so it is still awaited after the live feed
    // lands.
    service.server().stall(kDay + u"config.xml"_s, 1500, dayConfig(true));
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    // Request count before the new live fetch, so the wait below sees the new request rather than
    // the one made at start.
    const int asked = service.count(kLiveNews);
    // The new live feed arrives after 300 ms with four "Late" items, while the day's configuration
    // is still held.
    service.server().stall(kLiveNews, 300, test::OnlineService::newsFeed(4, u"Late"_s));
    ticker->categories().resetCategoryState();
    ticker->categories().downloadNewsFeed(ticker->state().currentCategory);
    // Only once the server has the live request is the day picked, so the feed is surely in flight
    // at that moment.
    ASSERT_TRUE(waitFor([&] { return service.count(kLiveNews) > asked; }));
    chooseDay(*ticker);
    // The live feed has landed; only the day's configuration is still on its way.
    ASSERT_TRUE(waitFor([&] { return ticker->threads().count() <= 1; }, 5000));
    // Extra time for anything the landed feed might still trigger before the strip is checked.
    QTest::qWait(300);
    EXPECT_FALSE(ticker->strip().rowPanel->isVisibleTo(ticker.get())) << "a live strip was built";
    // value(0) gives a default item when the list is empty, so this also holds while no strip
    // exists yet.
    EXPECT_NE(ticker->state().news.newsItems.value(0).title, u"Late headline 0"_s);
    ASSERT_TRUE(waitFor([&] { return ticker->state().archiveMode == u"Yes"_s; }));
    ASSERT_TRUE(settled(*ticker));
    const TickerState& s = ticker->state();
    // Once the day is shown, its own feed fills the strip instead of the late live one.
    EXPECT_EQ(s.news.newsItems.value(0).title, u"Archived headline 0"_s);
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"That Day 14-03-2010"_s);
}

// Two days picked one after the other: the first day's configuration, landing late, is dropped.
TEST_F(ServerWindowsOnline, theFirstOfTwoDaysPickedQuicklyIsDropped) {
    service.serveConfig({service.root(), u"no"_s});
    serveArchiveDay(kOtherDay);
    // Serving the same path again replaces the two-item feed from serveArchiveDay; the checks
    // later expect "Later headline 0".
    service.server().serve(kOtherDay + u"feeds/day.xml"_s, test::OnlineService::newsFeed(3, u"Later"_s));
    // The first day's configuration is held for 1500 ms, so it lands after the second day was
    // picked.
    service.server().stall(kDay + u"config.xml"_s, 1500, dayConfig(true));
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    chooseDay(*ticker);
    // The second pick waits until the first request has reached the server, so that request is in
    // flight when the second day is chosen.
    ASSERT_TRUE(waitFor([&] { return service.count(kDay + u"config.xml"_s) == 1; }));
    chooseDay(*ticker, QDate(2010, 3, 15));
    ASSERT_TRUE(waitFor([&] { return ticker->state().archiveMode == u"Yes"_s; }));
    ASSERT_TRUE(settled(*ticker));
    QTest::qWait(100);
    const TickerState& s = ticker->state();
    // The state names the second day, written day-month-year.
    EXPECT_EQ(s.archiveDay, u"15-03-2010"_s);
    EXPECT_EQ(s.news.newsItems.value(0).title, u"Later headline 0"_s);
    // One fetch each of the second day's title file and feed shows its menu and strip were built
    // once.
    EXPECT_EQ(service.count(kOtherDay + u"categories/titles.xml"_s), 1) << "the first day's menu was built again";
    EXPECT_EQ(service.count(kOtherDay + u"feeds/day.xml"_s), 1);
}

// A day whose configuration names no title files still gets its menu; the progress panel goes.
TEST_F(ServerWindowsOnline, aDayWithoutTitleFilesGetsItsMenuAndFreesTheStrip) {
    service.serveConfig({service.root(), u"no"_s});
    // titleFiles false: the configuration names no title file.
    serveArchiveDay(kDay, false);
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    chooseDay(*ticker);
    ASSERT_TRUE(waitFor([&] {
        return ticker->state().archiveMode == u"Yes"_s && ticker->state().displayMode == u"Online"_s;
    })) << ticker->state().displayState.toStdString();
    // The progress panel must be gone once the day shows, even though no title file was loaded.
    EXPECT_FALSE(ticker->strip().progressPanel->isVisibleTo(ticker.get()));
    EXPECT_EQ(captions(ticker->categories().appBarMenu()),
              (QStringList{u"Day"_s, u"-"_s, u"Back to Live"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s,
                           u"Close"_s}));
    // With no title file, the item's own caption "Day" is used in front of the picked day.
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"Day 14-03-2010"_s);
}

// While the update notice is up the ticker lives on: the network may go, a reset may start a new
// chain, the ticker may begin closing. The configuration the notice interrupted then goes no further.
TEST_F(ServerWindowsOnline, theConfigurationStopsAfterTheUpdateNoticeWhenTheTickerMovedOn) {
    service.updatesSection = u"<updates><version>quarranews-final-1.1</version><update-type>Minor</update-type>"
                             "<new-ver-url>no</new-ver-url><new-ver-exe>dl/setup.deb</new-ver-exe></updates>"_s;
    service.serveConfig({service.root(), u"no"_s});
    const QString titles = u"/quarranews/live/categories/titles.xml"_s;
    // Each entry runs while the notice is up, just before it is declined.
    const struct {
        const char* what;
        std::function<void(TickerWindow&)> meanwhile;
    } cases[] = {
        {"the network went",
         [this](TickerWindow& t) {
             // Going offline sets the fake link, the state and the ticker's own offline path
             // together.
             fake.connectivity->online = false;
             t.state().connectionStatus = u"NoConnection"_s;
             t.goOffline();
         }},
        {"a reset started a new chain", [](TickerWindow& t) { t.pipeline().resetPipeline(); }},
        // A close from the menus or the window manager waits for the notice; a confirmed one that
        // was already on its way does not.
        {"closing began", [](TickerWindow& t) { t.desktop().shutdown().requestClose(); }},
    };
    // Each case gets a fresh ticker, but the service's request counts carry over from earlier
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A ticker closed before in this process leaves a quit request that would end the
        // notice's loop at once; it is spent first.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // The network case turns the fake link off, so it is switched back on before the next
        // ticker starts.
        fake.connectivity->online = true;
        // Baseline per case, since the counts add up across the loop.
        const int titlesBefore = service.count(titles);
        // Declared before the clicker so the lambda can see it. It is still null while start()
        // runs, yet the notice can already be up then, hence the null check.
        std::unique_ptr<TickerWindow> ticker;
        bool acted = false;
        QTimer clicker;
        clicker.setInterval(20);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
            if (!dialog || !ticker)
                return;
            // The notice must be recorded as up at the moment the case acts.
            EXPECT_TRUE(ticker->state().modes.dialogUp(TickerModes::Dialog::Update));
            c.meanwhile(*ticker);
            acted = true;
            // Declining ends the notice's loop, and the interrupted configuration decides whether
            // to go on.
            dialog->onNotNowClicked();
        });
        clicker.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* stuck = QApplication::activeModalWidget())
                stuck->close();
        });
        watchdog.start(15000);
        ticker = start();
        ASSERT_TRUE(waitFor([&] { return acted; }, 15000));
        // Stopped so later notices in this ticker are not declined by this case's lambda.
        clicker.stop();
        ASSERT_TRUE(settled(*ticker));
        QTest::qWait(100);
        EXPECT_FALSE(ticker->state().modes.dialogUp());
        // An unchanged count means the title file was not fetched again: the configuration stopped
        // after the notice.
        EXPECT_EQ(service.count(titles), titlesBefore) << "the interrupted configuration went on";
        EXPECT_FALSE(ticker->strip().progressPanel->isVisibleTo(ticker.get()));
    }
}

// The installer download gets its own deadline: the feeds' two minutes would end a large installer
// on a slow link every time, and a major update leaves no other way on.
TEST(InstallerDownloadRequest, hasItsOwnLongerDeadlineAndTheTickersProxy) {
    TickerState state;
    // Request fields are copied from the ticker state; the settings come from the installer's own
    // rules.
    state.userAgent = u"Agent/1"_s;
    state.machine.useProxy = u"yes"_s;
    state.machine.proxyServerName = u"proxy.example"_s;
    state.machine.proxyPort = u"3128"_s;
    const InstallerRequest request = ServerWindows::installerRequest(state);
    // At least 30 × 60 × 1000 = 1800000 ms, and more than the default download deadline.
    EXPECT_GE(request.settings.transferDeadlineMs, 30 * 60 * 1000);
    EXPECT_GT(request.settings.transferDeadlineMs, DownloadSettings{}.transferDeadlineMs);
    EXPECT_EQ(request.settings.readTimeoutMs, 15000) << "a stalled link still fails soon";
    EXPECT_EQ(request.userAgent, u"Agent/1"_s);
    EXPECT_EQ(request.useProxy, u"yes"_s);
    EXPECT_EQ(request.proxy.server, u"proxy.example"_s);
    EXPECT_EQ(request.proxy.port, u"3128"_s);
}

} // namespace
