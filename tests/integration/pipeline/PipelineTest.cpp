/*
 * Drives a whole ticker against the fixture service and checks what each part of the online chain
 * leaves behind. Each test first sets the service's answers with serveConfig, serve or stall, then
 * calls start(), waits for a display state or a condition, and compares the ticker's state, the
 * fake settings, the cached files and the service's request counts. Clocks are not waited out:
 * their handlers are called by hand, each call counted as one tick. Covered here are the first
 * start, fail-over across servers, the refresh clocks, a suspended service, the network lost
 * mid-download and versioned assets.
 */
#include "OnlineTickerFixture.h"
#include "app/chains/CategoryChain.h"
#include "app/strip/StripControls.h"
#include "app/root/TickerWindow.h"
#include "BuildConfig.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A whole ticker against the fixture service, with the network switchable on and off.
class Online : public test::OnlineTickerFixture {
public:
    // The paths the chain asked for, without the usage pings that run beside it.
    QStringList chainRequests() const {
        // The list is compared in order with EXPECT_EQ, so the touch pings are taken out; they run
        // beside the chain and could fall between its requests.
        QStringList paths = service.requestedPaths();
        paths.removeIf([](const QString& p) { return p.startsWith(u"/quarranews/touch/"_s); });
        return paths;
    }
};

} // namespace

TEST_F(Online, aStartReachesTheBuiltStripWithTheExpectedRequestsAndHeaders) {
    // The configuration served names the fixture as both server 1 and server 2.
    service.serveConfig({service.root(), service.root()});
    auto ticker = start();
    // If the wait times out, the message shows the display state that was reached instead.
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s)) << ticker->state().displayState.toStdString();
    // Order matters: configuration, category titles, the start category's feed, its ads, then the
    // ad's picture, and nothing else.
    const QStringList expected{u"/quarranews/live/config.xml"_s, u"/quarranews/live/categories/titles.xml"_s,
                               u"/quarranews/live/feeds/world.xml"_s, u"/quarranews/live/ads/world.xml"_s,
                               u"/quarranews/live/pictures/ad.gif"_s};
    EXPECT_EQ(chainRequests(), expected);
    // Every recorded request is checked, the pings included: each carries the site's user agent
    // and Basic credentials, base64 of "user:password" from the build.
    for (const test::RecordedRequest& request : service.server().requests()) {
        EXPECT_EQ(request.header("User-Agent"), site.userAgent.toUtf8());
        EXPECT_EQ(request.header("Authorization"),
                  "Basic " + (QByteArray(build::kAuthUser) + ':' + build::kAuthPassword).toBase64());
    }
    const TickerState& s = ticker->state();
    // serverIndex is kept as text; "1" means the first server answered.
    EXPECT_EQ(s.serverIndex, u"1"_s);
    EXPECT_EQ(s.displayMode, u"Online"_s);
    EXPECT_EQ(s.statusKey, u"Running online From Server"_s);
    EXPECT_EQ(s.news.newsCount, 4);
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"World News"_s) << "the caption comes from the title file";
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    // The scroll direction comes from the category's item: World scrolls right to left, and Sport
    // below left to right.
    EXPECT_EQ(s.categoryDirection, u"rtol"_s);
    EXPECT_GT(ticker->strip().rowPanel->rowWidth(), 400) << "four headlines and an ad in the row";
    EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
    EXPECT_TRUE(ticker->strip().onlineLamp->isVisibleTo(ticker.get()));
    // The shown category is cached for the next offline start.
    EXPECT_EQ(fake.settings.machine.value(u"XMLNewsFile"_s), u"world"_s);
    EXPECT_EQ(fake.settings.machine.value(u"Title"_s), u"World News"_s);
    EXPECT_TRUE(QFileInfo::exists(ticker->dirs().newsCache + u"world"_s));
    EXPECT_TRUE(QFileInfo::exists(ticker->dirs().images + u"ad.gif"_s));
    // The count is taken once the strip is complete, so a download thread still listed here would
    // be a leak.
    EXPECT_EQ(ticker->threads().count(), 0) << "every worker was retired";
    // "-" is a separator, and "More >> Features" is a submenu shown with its entry.
    EXPECT_EQ(captions(ticker->categories().appBarMenu()),
              (QStringList{u"World News"_s, u"Sport"_s, u"-"_s, u"Archives"_s, u"More >> Features"_s, u"-"_s,
                           u"Close"_s}));
    EXPECT_TRUE(entry(ticker->categories().appBarMenu(), u"World News"_s)->isChecked());

    // Choosing another category fetches its feed only and shows it; it has no ads.
    entry(ticker->categories().appBarMenu(), u"Sport"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker->state().displayMode == u"Online"_s; }, 5000));
    EXPECT_EQ(ticker->state().news.newsCount, 3);
    EXPECT_EQ(ticker->state().categoryDirection, u"ltor"_s);
    // A change of category fetches only the new feed, and once; the configuration is not asked
    // again.
    EXPECT_EQ(service.count(u"/quarranews/live/feeds/sport.xml"_s), 1);
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 1);
    EXPECT_EQ(fake.settings.machine.value(u"XMLNewsFile"_s), u"sport"_s);
    // After the switch only the shown category stays cached.
    EXPECT_FALSE(QFileInfo::exists(ticker->dirs().newsCache + u"world"_s)) << "the superseded cache is deleted";
}

TEST_F(Online, aDownServerIsPassedOverToTheNextOne) {
    // The site's primary server is dead, and the served configuration also lists the dead server
    // first, so the index must end at "2".
    site.primaryServer = kDeadServer;
    site.secondaryServer = service.root();
    service.serveConfig({kDeadServer, service.root()});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_EQ(ticker->state().serverIndex, u"2"_s);
    // The fixture's root ends in a slash, so the live base is root + "quarranews/live/".
    EXPECT_EQ(ticker->state().liveBaseUrl, service.root() + u"quarranews/live/"_s);
    EXPECT_EQ(ticker->strip().dropButton->toolTip(), u"Running Online\nFrom Server2"_s);
}

TEST_F(Online, failOverStopsAtAServerSetToNoAndShowsTheCacheFallback) {
    site.primaryServer = kDeadServer;
    // A stored ServerVersion makes the stored list take effect: Server1 is dead, and Server2 set
    // to "no" stops fail-over before Server3, the fixture, is ever asked. The config count below
    // is therefore 0 and the index stays "1".
    fake.settings.machine.insert(u"ServerVersion"_s, u"old"_s);
    fake.settings.machine.insert(u"Server1"_s, kDeadServer);
    fake.settings.machine.insert(u"Server2"_s, u"no"_s);
    fake.settings.machine.insert(u"Server3"_s, service.root());
    auto ticker = start();
    ASSERT_TRUE(waitFor([&] { return !ticker->state().statusKey.isEmpty(); }));
    EXPECT_EQ(ticker->state().statusKey, u"Server UnAvailable Cache Not Present"_s);
    EXPECT_EQ(ticker->state().serverIndex, u"1"_s);
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 0);
    EXPECT_TRUE(ticker->strip().serverFailureLamp->isVisibleTo(ticker.get()));
}

TEST_F(Online, afterEveryServerFailedServerOneIsAskedAgainAfterTheRefreshPeriod) {
    service.serveConfig({service.root()});
    // The configuration answers 503, so no server succeeds and no cache exists yet.
    service.server().serve(u"/quarranews/live/config.xml"_s, "down for maintenance", 503);
    auto ticker = start();
    ASSERT_TRUE(waitFor([&] { return !ticker->state().statusKey.isEmpty(); }));
    ASSERT_EQ(ticker->state().statusKey, u"Server UnAvailable Cache Not Present"_s);
    EXPECT_TRUE(ticker->m_configRefreshTimer.isActive()) << "the refresh clock runs on";

    // The server is back; the default period of 15 minutes passes.
    service.serveConfig({service.root()});
    // At most 900 calls stand for the 15 minutes; the loop stops early once the refresh fires and
    // the clock is no longer active.
    for (int second = 0; second < 15 * 60 && ticker->m_configRefreshTimer.isActive(); ++second)
        ticker->pipeline().onConfigRefreshTimer();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_EQ(ticker->state().serverIndex, u"1"_s);
    // Two configuration requests: the failed one at start and the retry on server 1.
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 2);
}

TEST_F(Online, aSuspendedServiceShowsItsMessage) {
    service.serveConfig({service.root()});
    // The flag is sent as " NO " with spaces and capitals; the stored RunService is "no", so the
    // value is trimmed and lower-cased.
    service.server().serve(u"/quarranews/live/config.xml"_s,
                           "<q><c><s><updates/><service><run-news-service> NO </run-news-service>"
                           "<message>Back at noon</message></service></s></c></q>");
    auto ticker = start();
    ASSERT_TRUE(waitFor([&] { return ticker->strip().invalidAddressLabel->text() == u"Back at noon"_s; }));
    EXPECT_EQ(fake.settings.machine.value(u"RunService"_s), u"no"_s);
    EXPECT_TRUE(ticker->m_configRefreshTimer.isActive()) << "the next refresh asks again";
    // A suspended service stops the chain before the category titles.
    EXPECT_EQ(service.count(u"/quarranews/live/categories/titles.xml"_s), 0);
}

TEST_F(Online, theNetworkLostWhileAFeedDownloadsShowsTheCacheAndDropsTheLateResult) {
    service.serveConfig({service.root()});
    // The world feed is held for 1500 ms and then answers with two "Late" items.
    service.server().stall(u"/quarranews/live/feeds/world.xml"_s, 1500, test::OnlineService::newsFeed(2, u"Late"_s));
    auto ticker = start();
    // Waiting for the request to arrive makes sure the download is in flight when the network
    // goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(u"/quarranews/live/feeds/world.xml"_s) == 1; }, 5000));
    // The probe reports the loss; the quick check handles it.
    fake.connectivity->online = false;
    ticker->state().connectionStatus = u"NoConnection"_s;
    // The handler is called directly instead of waiting for the quick check's clock.
    ticker->pipeline().onConnectionCheckTimer();
    EXPECT_TRUE(ticker->state().modes.offline());
    EXPECT_EQ(ticker->state().statusKey, u"No Internet Cache Not Present"_s);
    EXPECT_TRUE(ticker->strip().offlineLamp->isVisibleTo(ticker.get()));
    // Offline, the categories leave the menu; only Archives and the commands remain.
    EXPECT_EQ(captions(ticker->categories().appBarMenu()),
              (QStringList{u"Archives"_s, u"More >> Features"_s, u"-"_s, u"Close"_s}));
    // The stalled download ends; its result changes nothing.
    ASSERT_TRUE(settled(*ticker, 5000));
    QTest::qWait(50);
    // Nothing from the late two-item feed was taken, and the chain did not go on to the ads.
    EXPECT_EQ(ticker->state().news.newsCount, 0);
    EXPECT_NE(ticker->state().displayState, u"SetupTicker_Completed"_s);
    EXPECT_EQ(service.count(u"/quarranews/live/ads/world.xml"_s), 0);

    // The network comes back: the next periodic check starts again from server 1.
    fake.connectivity->online = true;
    ticker->state().connectionStatus = u"Connection"_s;
    // The feed answers at once again, so the restarted chain can complete.
    service.server().serve(u"/quarranews/live/feeds/world.xml"_s, test::OnlineService::newsFeed(4, u"World"_s));
    // The periodic check sees the connection back, leaves offline mode and starts over from server
    // 1; the second configuration request below is that restart.
    ticker->pipeline().onConfigCheckTimer();
    EXPECT_FALSE(ticker->state().modes.offline());
    EXPECT_EQ(ticker->state().serverIndex, u"1"_s);
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 2);
}

TEST_F(Online, theCategoryIsFetchedAgainAfterItsMinutesAndAfterEveryPass) {
    service.serveConfig({service.root()});
    auto ticker = start();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    // With 5 minutes counted as 300 ticks, the clock stops and marks the refresh due instead of
    // fetching.
    ASSERT_TRUE(ticker->m_newsRefreshTimer.isActive()) << "World refreshes every 5 minutes";
    for (int second = 0; second < 5 * 60; ++second)
        ticker->pipeline().onNewsRefreshTimer();
    EXPECT_TRUE(ticker->state().newsRefreshDue);
    EXPECT_FALSE(ticker->m_newsRefreshTimer.isActive());

    // The end of the pass fetches the category again, and only its feeds.
    ticker->categories().downloadNewsFeed(ticker->state().currentCategory);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(u"/quarranews/live/feeds/world.xml"_s) == 2; }, 5000));
    ASSERT_TRUE(settled(*ticker, 5000));
    // A news refresh never asks for the configuration again.
    EXPECT_EQ(service.count(u"/quarranews/live/config.xml"_s), 1);
}

TEST_F(Online, assetsAreFetchedWhenMissingOrNewAndKeptWhenADownloadFails) {
    const QString logo = u"/quarranews/live/pictures/logo.gif"_s;
    // The version is given in capitals ("L1") but stored in lower case ("l1"); the link points to
    // an address nothing answers.
    auto logos = [](const char* version, const char* name) {
        return u"<logos><logo-ver>%1</logo-ver><logoname>%2</logoname><logo-link>http://127.0.0.1:9/home</logo-link>"
               "</logos>"_s.arg(QLatin1String(version), QLatin1String(name));
    };
    // Every run is a fresh ticker over the same fake settings and directories, so the stored
    // LogoVersion and the cached logo carry over to the next run.
    auto runOnce = [&] {
        service.serveConfig({service.root()});
        auto ticker = start();
        EXPECT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
        EXPECT_TRUE(settled(*ticker, 5000));
        return ticker;
    };

    // First run: the announced version is recorded at once and the missing file fetched once.
    service.logosSection = logos("L1", "pictures/logo.gif");
    auto ticker = runOnce();
    EXPECT_EQ(service.count(logo), 1);
    EXPECT_EQ(fake.settings.machine.value(u"LogoVersion"_s), u"l1"_s);
    EXPECT_EQ(ticker->state().logoPath, ticker->dirs().images + u"logo.gif"_s);
    EXPECT_EQ(fake.settings.machine.value(u"ZavnewsLogo"_s), ticker->state().logoPath)
        << "the cached strip needs the logo from the first run on";
    // The ticker is destroyed before the next start, so only one runs against the service at a
    // time.
    ticker.reset();

    // Same version, file present: nothing is fetched.
    ticker = runOnce();
    EXPECT_EQ(service.count(logo), 1);
    EXPECT_EQ(ticker->state().logoPath, ticker->dirs().images + u"logo.gif"_s);
    ticker.reset();

    // A new version is fetched and recorded after it arrived.
    service.logosSection = logos("L2", "pictures/logo.gif");
    ticker = runOnce();
    EXPECT_EQ(service.count(logo), 2);
    EXPECT_EQ(fake.settings.machine.value(u"LogoVersion"_s), u"l2"_s);
    ticker.reset();

    // A failed download keeps the stored version, so the next configuration tries again.
    service.logosSection = logos("L3", "pictures/missing-logo.gif");
    ticker = runOnce();
    // With the logo missing, the path is "no", and the version stays l2 so the new version is
    // still seen as new next time.
    EXPECT_EQ(ticker->state().logoPath, u"no"_s);
    EXPECT_EQ(fake.settings.machine.value(u"LogoVersion"_s), u"l2"_s);
}
