/*
 * Runs the whole ticker, through ProcessEntry on a fake platform, with no reachable news server,
 * and checks what the offline chain shows. A fixture points the install and application-data
 * folders at temporary trees and writes enciphered feed caches with the same OneCrypt the ticker
 * reads them with. It also records the machine settings a past connected run would leave. Each
 * test starts a ticker, sometimes calls offline() entry points directly, and checks the state's
 * status key, display mode and display state, the strip's lamps, labels and tooltip, and that no
 * deciphered .xml copy is left on disk. A final test checks the mapping from status keys to hint
 * texts.
 */
#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/root/ProcessEntry.h"
#include "app/strip/StripControls.h"
#include "app/root/TickerWindow.h"
#include "lang/Labels.h"
#include "lang/StatusHint.h"
#include "net/EncipheredFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

QByteArray newsFeed(int items) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>t</title>";
    for (int i = 0; i < items; ++i)
        xml += "<item><title>Headline " + QByteArray::number(i) + "</title><description>d</description>"
               "<link>https://zavnews.test/" + QByteArray::number(i) + "</link></item>";
    return xml + "</channel></rss>";
}

// An offline ticker over a data folder the test fills with enciphered feeds.
class Offline : public testing::Test {
public:
    // The executable folder lies in an install tree marked installed, and application data goes to
    // the temporary folder, so every start reads only what the test stored.
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        fake.folders.appData = data.path();
        site = SiteDefaults::builtIn();
        // A news service that cannot be reached.
        site.primaryServer = u"http://127.0.0.1:9/"_s;
        site.probeTarget1 = site.probeTarget2 = u"http://127.0.0.1:9/"_s;
    }

    // Every stored path is relative to the application's folder under the temporary data folder.
    QString base() const { return data.path() + u"/Quarra News/"_s; }

    // Parent folders are created first because EncipheredFile::store writes only the file. The
    // fixture's crypt is the same kind the ticker deciphers with.
    void store(const QString& relativePath, const QByteArray& plain) {
        const QString path = base() + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(EncipheredFile::store(crypt, plain, path));
    }
    // Writes plain bytes that were never enciphered, so the ticker's read of this file fails as a
    // corrupted cache.
    void storeCorrupt(const QString& relativePath) {
        const QString path = base() + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a cache file at all");
    }
    // Records the machine settings that name the category title and the news and ads cache files.
    // Across these tests, the connection key present with an empty value leads to the
    // server-unavailable and cache paths. The key absent or set to "No" leads to the
    // connection-not-established and demo paths.
    void newsWasReceivedBefore(const QString& title, const QString& newsFile, const QString& adsFile = {}) {
        fake.settings.machineKeys.insert(u"AppInstalled"_s);
        fake.settings.machine.insert(u"ConnectionEstablished"_s, QString());
        fake.settings.machine.insert(u"Title"_s, title);
        fake.settings.machine.insert(u"XMLNewsFile"_s, newsFile);
        fake.settings.machine.insert(u"XMLAdsFile"_s, adsFile);
    }

    // A new ProcessEntry per start lets a test stop one ticker and start another. Sending posted
    // events runs the queued startup work so the state is settled before the checks.
    std::unique_ptr<TickerWindow> start() {
        ProcessEntry entry(fake.platform(), guard, site);
        auto ticker = entry.start();
        ticker->show();
        QCoreApplication::sendPostedEvents();
        return ticker;
    }

    // Any .xml file anywhere under the application folder counts as a deciphered copy left on
    // disk.
    bool plainCopiesLeft() const {
        QDirIterator it(base(), {u"*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext();
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    test::FakeInstanceGuard guard;
    SiteDefaults site;
    OneCrypt crypt;
};

} // namespace

// With no recorded settings this is a first start. The defaultnews cache stands in as the demo,
// "Demo News" is recorded as the title, and the row is shown in Cache mode.
TEST_F(Offline, firstStartWithoutNetworkShowsTheFallbackDemoThroughTheCache) {
    store(u"data/cache/news/defaultnews"_s, newsFeed(3));
    auto ticker = start();
    const TickerState& s = ticker->state();
    EXPECT_EQ(fake.settings.machine.value(u"Title"_s), u"Demo News"_s);
    EXPECT_EQ(s.news.newsCount, 3);
    EXPECT_EQ(s.displayMode, u"Cache"_s);
    EXPECT_EQ(s.displayState, u"Displaying_Cache"_s);
    EXPECT_EQ(s.statusKey, u"No Internet Displaying Cache"_s);
    // The tooltip is the status hint for the status key, taken from the default labels.
    EXPECT_EQ(ticker->strip().dropButton->toolTip(), u"No INTERNET Connectivity\nDisplaying cache"_s);
    EXPECT_TRUE(ticker->strip().offlineLamp->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"Demo News"_s);
    EXPECT_FALSE(plainCopiesLeft());
}

TEST_F(Offline, laterOfflineStartsShowTheRecordedCache) {
    store(u"data/cache/news/world"_s, newsFeed(5));
    newsWasReceivedBefore(u"World"_s, u"world"_s);
    auto ticker = start();
    EXPECT_EQ(ticker->state().news.newsCount, 5);
    // value(4) reads the fifth and last item of the five stored.
    EXPECT_EQ(ticker->state().news.newsItems.value(4).title, u"Headline 4"_s);
    // XMLAdsFile is left empty, so no ads cache is looked for.
    EXPECT_EQ(ticker->state().ads.adCount, 0) << "a category without ads shows headlines only";
    EXPECT_EQ(ticker->state().statusKey, u"No Internet Displaying Cache"_s);
    EXPECT_EQ(fake.settings.machine.value(u"Title"_s), u"World"_s);
}

// A zero-item feed counts as corrupted, just like bytes that are not a cache file. In every case
// the display mode stays empty.
TEST_F(Offline, missingOrUnreadableCachesSayWhy) {
    const struct {
        const char* name;
        std::function<void(Offline&)> prepare;
        QString statusKey;
        QString displayState;
    } cases[] = {
        {"no cache recorded", [](Offline& t) { t.newsWasReceivedBefore({}, {}); }, u"No Internet Cache Not Present"_s,
         u"No_Cache"_s},
        {"recorded file gone", [](Offline& t) { t.newsWasReceivedBefore(u"World"_s, u"world"_s); },
         u"No Internet Cache Not Present"_s, u"No_Cache"_s},
        {"foreign file",
         [](Offline& t) {
             t.storeCorrupt(u"data/cache/news/world"_s);
             t.newsWasReceivedBefore(u"World"_s, u"world"_s);
         },
         u"No Internet Cache Corrupted"_s, u"Cache_Corrupted"_s},
        {"no headlines",
         [](Offline& t) {
             t.store(u"data/cache/news/world"_s, newsFeed(0));
             t.newsWasReceivedBefore(u"World"_s, u"world"_s);
         },
         u"No Internet Cache Corrupted"_s, u"Cache_Corrupted"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes the stored files first so that an earlier case's caches do not carry
        // over. The settings are not cleared, but each prepare writes the same keys again.
        QDir(base()).removeRecursively();
        c.prepare(*this);
        auto ticker = start();
        EXPECT_EQ(ticker->state().statusKey, c.statusKey);
        EXPECT_EQ(ticker->state().displayState, c.displayState);
        EXPECT_TRUE(ticker->state().displayMode.isEmpty());
        EXPECT_FALSE(plainCopiesLeft());
    }
}

TEST_F(Offline, aSuspendedServiceShowsItsNoticeInsteadOfTheCache) {
    store(u"data/cache/news/world"_s, newsFeed(2));
    newsWasReceivedBefore(u"World"_s, u"world"_s);
    // With RunService set to "no", the Message text is shown in place of the headlines, and
    // nothing is loaded even though a cache exists.
    fake.settings.machine.insert(u"RunService"_s, u"no"_s);
    fake.settings.machine.insert(u"Message"_s, u"Back on Monday"_s);
    auto ticker = start();
    EXPECT_EQ(ticker->strip().invalidAddressLabel->text(), u"Back on Monday"_s);
    EXPECT_TRUE(ticker->strip().invalidAddressLabel->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->state().news.newsCount, 0);
}

TEST_F(Offline, anUnavailableServerFallsBackByConnectionHistory) {
    const struct {
        bool everConnected;
        bool filesPresent;
        QString statusKey;
    } cases[] = {
        {true, true, u"Server UnAvailable Displaying Cache"_s},
        {true, false, u"Server UnAvailable Cache Not Present"_s},
        {false, true, u"Connection Not Established Diplaying Demo"_s},
        {false, false, u"Connection Not Established Demo Not Present"_s},
    };
    // Each case clears settings and files, so only its own connection history and caches count.
    // serverUnavailable is called after start, which shows the server-failure lamp and hides the
    // offline lamp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusKey.toStdString());
        QDir(base()).removeRecursively();
        fake.settings.machine.clear();
        fake.settings.machineKeys.clear();
        if (c.filesPresent) {
            store(u"data/cache/news/world"_s, newsFeed(2));
            store(u"data/cache/news/defaultnews"_s, newsFeed(2));
        }
        if (c.everConnected)
            newsWasReceivedBefore(u"World"_s, u"world"_s);
        auto ticker = start();
        ticker->offline().serverUnavailable();
        EXPECT_EQ(ticker->state().statusKey, c.statusKey);
        EXPECT_TRUE(ticker->strip().serverFailureLamp->isVisibleTo(ticker.get()));
        EXPECT_FALSE(ticker->strip().offlineLamp->isVisibleTo(ticker.get()));
    }
}

TEST_F(Offline, aMissingCategoryFeedSaysSoOrShowsTheDemo) {
    // An empty recorded title and file name, with the connection key present, make a missing feed
    // show the category message and clear the tooltip.
    newsWasReceivedBefore({}, {});
    auto ticker = start();
    ticker->offline().newsFeedUnavailable();
    EXPECT_EQ(ticker->state().displayState, u"Category_Not_Found"_s);
    EXPECT_EQ(ticker->strip().invalidAddressLabel->text(), u"Category not present or Can not access"_s);
    EXPECT_TRUE(ticker->strip().dropButton->toolTip().isEmpty());
    // The first ticker is destroyed before the second starts, so only one ticker runs at a time.
    ticker.reset();

    fake.settings.machine.insert(u"ConnectionEstablished"_s, u"No"_s);
    store(u"data/cache/news/defaultnews"_s, newsFeed(1));
    ticker = start();
    // Removing the title after start shows that newsFeedUnavailable itself records "Demo News"
    // when it falls back to the demo.
    fake.settings.machine.remove(u"Title"_s);
    ticker->offline().newsFeedUnavailable();
    EXPECT_EQ(fake.settings.machine.value(u"Title"_s), u"Demo News"_s);
    EXPECT_EQ(ticker->state().displayState, u"Displaying_Cache"_s);
}

TEST_F(Offline, theMenuDemoReadsTheDemoFolder) {
    // The menu demo reads demo/demonews under the application folder, not the news cache, and the
    // menu label takes the name passed in.
    store(u"demo/demonews"_s, newsFeed(4));
    auto ticker = start();
    ticker->offline().showMenuDemo(u"Sport"_s);
    EXPECT_EQ(ticker->state().news.newsCount, 4);
    EXPECT_EQ(ticker->state().displayMode, u"Demo"_s);
    EXPECT_EQ(ticker->state().statusKey, u"No Internet Displaying Demo"_s);
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"Sport"_s);
}

// Without a news service the ticker asks no server, online or not, and shows no server failure:
// the demo stands in for the user's feeds until they have news.
TEST_F(Offline, withoutAServiceNoServerIsAskedAndTheDemoTellsHowToAddFeeds) {
    site.primaryServer.clear();
    site.secondaryServer.clear();
    store(u"data/cache/news/defaultnews"_s, newsFeed(3));
    // Both connectivity values are run. The online lamp follows connectivity, while the
    // server-failure lamp stays hidden and no download thread, expected progress or usage ping
    // appears.
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        fake.connectivity->online = online;
        auto ticker = start();
        const TickerState& s = ticker->state();
        EXPECT_FALSE(s.modes.newsService());
        EXPECT_EQ(ticker->threads().count(), 0) << "a download was started";
        EXPECT_EQ(ticker->pipeline().progress().expected(), 0);
        EXPECT_EQ(ticker->startPingState(), u"NotDone"_s) << "a usage ping went out";
        EXPECT_EQ(s.news.newsCount, 3);
        EXPECT_EQ(s.statusKey, u"No Service Displaying Demo"_s);
        EXPECT_TRUE(ticker->strip().dropButton->toolTip().contains(u"--add-feed"_s));
        EXPECT_FALSE(ticker->strip().serverFailureLamp->isVisibleTo(ticker.get()));
        EXPECT_EQ(ticker->strip().onlineLamp->isVisibleTo(ticker.get()), online);
        EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
        // Refresh and the periodic check restart nothing but the same display.
        ticker->pipeline().resetPipeline();
        ticker->pipeline().requestConfig(u"1"_s);
        ticker->pipeline().onConfigCheckTimer();
        EXPECT_EQ(ticker->threads().count(), 0);
        EXPECT_EQ(s.statusKey, u"No Service Displaying Demo"_s);
        EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
    }
}

// The label "no-internet" is overridden after the defaults are loaded, so the first line of that
// hint comes from the current labels while the others come from the defaults. Of the context
// values, the first fills live "From Server", the second fills archive "From Server", and the
// third is the archive date.
TEST(StatusHint, everyStatusWordHasItsTwoTextsInTheCurrentLanguage) {
    test::FakeSettingsStore settings;
    Labels labels;
    labels.loadDefaults(settings, {});
    labels.set(u"no-internet"_s, u"لا يوجد إنترنت"_s);
    const StatusHintContext context{u"2"_s, u"3"_s, u"05-11-2026"_s};
    const struct {
        QString key;
        QString hint;
    } cases[] = {
        {u"No Internet Displaying Cache"_s, u"لا يوجد إنترنت\nDisplaying cache"_s},
        {u"Connection Not Establshed Displaying Demo"_s, u"Connection not established\nDisplaying demo"_s},
        {u"Connection Not Established Diplaying Demo"_s, u"Connection not established\nDisplaying demo"_s},
        {u"Server UnAvailable Cache Not Present"_s, u"Server Temporarly Unavailable\nCache not present"_s},
        {u"Running online From Server"_s, u"Running Online\nFrom Server2"_s},
        {u"Running online Archive From Server"_s, u"Running Online\nArchive 05-11-2026\nFrom Server3"_s},
        {u"Archive Server UnAvailable"_s, u"Archive 05-11-2026 Server Temporarly Unavailable"_s},
        {u"No Service Displaying Demo"_s,
         u"Displaying demo\nAdd your own feeds: zavnews --add-feed ADDRESS, or zavnews --import-opml FILE"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusHint(c.key, labels, context).value_or(u"(none)"_s), c.hint) << c.key.toStdString();
    // Near misses are other words: the hint is left as it was.
    EXPECT_FALSE(statusHint(u"Connection Not Established Displaying Demo"_s, labels, context).has_value());
    EXPECT_FALSE(statusHint(u"no internet displaying cache"_s, labels, context).has_value());
}
