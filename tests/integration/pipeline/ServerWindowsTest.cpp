// The windows the configuration switches on, in a whole ticker against the fixture service: an
// archived day from the strip menu and back, an archive no server has, the update dialog, and
// the flash news after the first strip.
#include "OnlineTickerFixture.h"
#include "app/CategoryChain.h"
#include "app/ServerWindows.h"
#include "app/StripControls.h"
#include "app/TQuarraNews.h"
#include "platform/PrivateFolder.h"
#include "service/frmUpdate.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

const QString kDay = u"/quarranews/backup/2010-03-14/live/"_s;

class ServerWindowsOnline : public test::OnlineTickerFixture {
public:
    // The day the archive asks for: its own configuration, title file and feed.
    void serveArchiveDay() {
        test::FixtureServer& server = service.server();
        const QByteArray config =
            "<quarranews><configuration><sections><updates/>"
            "<service><run-news-service>yes</run-news-service><message/></service>"
            "<a2/><a3/><a4/><a5/><a6/><a7/><a8/><a9/>"
            "<config-label-files><lang1>categories/titles.xml</lang1></config-label-files>"
            "</sections><categories><newsupdated/>"
            "<item><caption>Day</caption><label-file>lang1</label-file><tag>world</tag>"
            "<urlnews>feeds/day.xml</urlnews><scroll-direction>ltor</scroll-direction><urladvt>no</urladvt></item>"
            "</categories></configuration></quarranews>";
        server.serve(kDay + u"config.xml"_s, config);
        server.serve(kDay + u"categories/titles.xml"_s,
                     "<titles><list><entry><link>world</link><title>That Day</title></entry></list></titles>");
        server.serve(kDay + u"feeds/day.xml"_s, test::OnlineService::newsFeed(2, u"Archived"_s));
    }

    // Opens the archive from the strip menu and chooses 14-03-2010.
    void chooseDay(TQuarraNews& ticker) {
        QAction* archives = entry(ticker.categories().popAppBar(), u"Archives"_s);
        ASSERT_NE(archives, nullptr);
        archives->trigger();
        frmArchive* dialog = ticker.serverWindows().archiveDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(ticker.isEnabled()) << "the strip waits for the dialog";
        EXPECT_EQ(dialog->mcArchive->maximumDate(), QDate::currentDate().addDays(-1));
        dialog->mcArchive->setSelectedDate(QDate(2010, 3, 14));
        dialog->cmdOk->click();
        EXPECT_TRUE(ticker.isEnabled());
    }
};

TEST_F(ServerWindowsOnline, anArchivedDayFromTheMenuAndBackToLive) {
    service.serveConfig({service.root(), u"no"_s});
    serveArchiveDay();
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    const QString liveCache = fake.settings.machine.value(u"XMLNewsFile"_s);

    chooseDay(*ticker);
    ASSERT_TRUE(waitFor([&] {
        return ticker->state().archiveMode == u"Yes"_s && ticker->state().displayMode == u"Online"_s;
    })) << ticker->state().displayState.toStdString();
    const TickerState& s = ticker->state();
    EXPECT_EQ(service.count(kDay + u"config.xml"_s), 1);
    EXPECT_EQ(s.news.newsCount, 2);
    EXPECT_EQ(ticker->strip().lblmenu->text(), u"That Day 14-03-2010"_s);
    EXPECT_EQ(s.statusKey, u"Running online Archive From Server"_s);
    EXPECT_EQ(ticker->strip().cmdDrop1->toolTip(), u"Running Online\nArchive 14-03-2010\nFrom Server1"_s);
    EXPECT_EQ(captions(ticker->categories().popAppBar()),
              (QStringList{u"That Day"_s, u"-"_s, u"Back to Live"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s,
                           u"Close"_s}));
    EXPECT_FALSE(ticker->tmr_news_refresh.isActive()) << "an archived day is never refreshed";
    EXPECT_EQ(fake.settings.machine.value(u"XMLNewsFile"_s), liveCache) << "nothing of the day is cached";

    entry(ticker->categories().popAppBar(), u"Back to Live"_s)->trigger();
    ASSERT_TRUE(waitFor([&] {
        return s.archiveMode.isEmpty() && s.statusKey == u"Running online From Server"_s &&
               s.displayState == u"SetupTicker_Completed"_s;
    }));
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 2);
    EXPECT_EQ(s.feedSource, u"live"_s);
    EXPECT_EQ(ticker->strip().lblmenu->text(), u"World News"_s);
    EXPECT_EQ(entry(ticker->categories().popAppBar(), u"Back to Live"_s), nullptr);
}

TEST_F(ServerWindowsOnline, anArchiveNoServerHasGivesTheReducedMenu) {
    service.serveConfig({service.root(), u"no"_s, service.root()});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    chooseDay(*ticker);
    ASSERT_TRUE(waitFor([&] { return ticker->state().statusKey == u"Archive Server UnAvailable"_s; }));
    EXPECT_EQ(service.count(kDay + u"config.xml"_s), 1) << "server 2 is \"no\": server 3 is never asked";
    EXPECT_EQ(ticker->state().archiveMode, u"Yes"_s);
    EXPECT_EQ(captions(ticker->categories().popAppBar()),
              (QStringList{u"Back to Live"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s, u"Close"_s}));
    EXPECT_TRUE(ticker->strip().shpServerFailure->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().shpgreen->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->strip().cmdDrop1->toolTip(), u"Archive 14-03-2010 Server Temporarly Unavailable"_s);
}

TEST_F(ServerWindowsOnline, aMinorUpdateDeclinedLetsTheConfigurationGoOn) {
    service.updatesSection = u"<updates><version>quarranews-final-1.1</version><update-type>Minor </update-type>"
                             "<new-ver-url>no</new-ver-url><new-ver-exe>dl/setup.deb</new-ver-exe>"
                             "<release-date>01-02-2026</release-date></updates>"_s;
    service.serveConfig({service.root(), u"no"_s});
    QStringList seen;
    // The dialog is modal: only look and click from a timer, assert after it has ended.
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<frmUpdate*>(QApplication::activeModalWidget())) {
            seen << dialog->UpdateType->text() << dialog->NewUpdatedVersion->text();
            dialog->NotNowClick();
        }
    });
    clicker.start();
    auto ticker = start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    watchdog.start(15000);
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s, 15000));
    EXPECT_EQ(seen, (QStringList{u"Minor"_s, u"-final-1.1"_s}));
    EXPECT_EQ(ticker->serverWindows().updateCheck().displayedOnce(), u"DisplayedOnce"_s);
    EXPECT_TRUE(ticker->tmrcheck.isActive());
    EXPECT_TRUE(ticker->tmrQuickCheckForInternet.isActive());
    EXPECT_TRUE(ticker->state().closeReason.isEmpty());
}

TEST_F(ServerWindowsOnline, aMajorUpdateClosesTheTickerWhateverTheAnswer) {
    service.updatesSection = u"<updates><version>quarranews-final-2.0</version><update-type>major</update-type>"
                             "<new-ver-url>no</new-ver-url><new-ver-exe>dl/setup.deb</new-ver-exe></updates>"_s;
    service.serveConfig({service.root(), u"no"_s});
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<frmUpdate*>(QApplication::activeModalWidget()))
            dialog->NotNowClick();
    });
    clicker.start();
    auto ticker = start();
    ASSERT_TRUE(waitFor([&] { return ticker->state().closeReason == u"Update"_s; }, 15000));
    EXPECT_EQ(ticker->state().closeState, u"Closed"_s);
    EXPECT_EQ(service.count(u"/quarranews/live/categories/titles.xml"_s), 0) << "nothing further is applied";
}

TEST_F(ServerWindowsOnline, theFlashNewsShowsAfterTheFirstStripAndOkStoresItsVersion) {
    service.flashSection = u"<flash-news><flash-version>f-9</flash-version><display-flash-news>yes</display-flash-news>"
                           "<f-title>Flash</f-title><f-message>Something happened</f-message><f-link>no</f-link>"
                           "<f-display-seconds>5</f-display-seconds><f-interval-minutes>2</f-interval-minutes>"
                           "<f-sound>no</f-sound></flash-news>"_s;
    service.serveConfig({service.root(), u"no"_s});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    FlashNews& flash = ticker->serverWindows().flashNews();
    ASSERT_NE(flash.popup(), nullptr);
    EXPECT_EQ(flash.popup()->lblFlashTitle->text(), u"Flash"_s);
    EXPECT_TRUE(ticker->tmrFlash.isActive());
    EXPECT_EQ(ticker->tmrFlash.interval(), 120000);
    flash.popup()->cmdStatusOk->click();
    EXPECT_EQ(fake.settings.machine.value(u"FlashVersion"_s), u"f-9"_s);
    EXPECT_EQ(ticker->state().machine.flashVersion, u"f-9"_s);
    EXPECT_FALSE(ticker->tmrFlash.isActive());
}

TEST_F(ServerWindowsOnline, theInstallerOfTheLastRunIsClearedAtTheNextConfiguration) {
    service.serveConfig({service.root(), u"no"_s});
    // The installer lives in the user's own cache, not in the data folder others may share.
    const QString install = PrivateFolder::installerFolder();
    EXPECT_TRUE(install.startsWith(qEnvironmentVariable("XDG_CACHE_HOME") + u"/zavnews/"_s));
    ASSERT_EQ(PrivateFolder::make(install), QString());
    const QString shared = data.filePath(u"Quarra News/install/"_s);
    QDir().mkpath(shared);
    for (const QString& path : {install + u"zavnews-update.deb"_s, install + u".zavnews-update-1.part"_s,
                                shared + u"about.jpg"_s}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fake.settings.machine.insert(u"UpdateDownloaded"_s, u"zavnews-update.deb"_s);
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_EQ(QDir(install).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(QFile::exists(shared + u"about.jpg"_s)) << "nothing is removed from the data folder";
    EXPECT_TRUE(fake.settings.machine.value(u"UpdateDownloaded"_s).isEmpty());
}

TEST_F(ServerWindowsOnline, theAboutWindowDisablesTheStripAndTheArchiveWaitsForTheNetwork) {
    service.serveConfig({service.root(), u"no"_s});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    QList<bool> aboutOpen;
    QObject::connect(&ticker->serverWindows(), &ServerWindows::aboutOpenChanged,
                     [&aboutOpen](bool open) { aboutOpen << open; });
    ticker->serverWindows().openAbout();
    QPointer<frmAbout> about = ticker->serverWindows().aboutWindow();
    ASSERT_FALSE(about.isNull());
    EXPECT_FALSE(about->showsPicture()) << "the service published no about picture";
    EXPECT_FALSE(ticker->isEnabled());
    ticker->serverWindows().openAbout(); // a second command while it is open opens nothing more
    EXPECT_EQ(ticker->serverWindows().aboutWindow(), about.data());
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(ticker->isEnabled());
    EXPECT_EQ(aboutOpen, (QList<bool>{true, false}));

    ticker->state().connectionStatus = u"NoConnection"_s;
    ticker->serverWindows().openArchiveDialog();
    EXPECT_EQ(ticker->serverWindows().archiveDialog(), nullptr) << "no archive while offline";
}

} // namespace
