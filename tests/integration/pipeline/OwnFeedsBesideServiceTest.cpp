// The user's own feeds beside a news service: the service's categories and the "My feeds" submenu
// side by side in the strip menu; a feed chosen holds the strip through the service's refreshes,
// and a category chosen again brings the service's news back.
#include "OnlineTickerFixture.h"

#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "ticker/TickerPanel.h"
#include "webfeeds/SubscriptionStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace zavnews::test {
namespace {

constexpr char kHarbour[] = R"(<rss version="2.0"><channel><title>Harbour</title>
  <item><title>Ferry times change</title><link>https://harbour.example/ferry</link>
    <pubDate>Sun, 13 Dec 2026 09:00:00 GMT</pubDate></item>
  <item><title>New pier opens</title><link>https://harbour.example/pier</link>
    <pubDate>Sun, 13 Dec 2026 08:00:00 GMT</pubDate></item></channel></rss>)";
constexpr char kHills[] = R"(<rss version="2.0"><channel><title>Hills</title>
  <item><title>Snow on the pass</title><link>https://hills.example/snow</link>
    <pubDate>Sun, 13 Dec 2026 10:00:00 GMT</pubDate></item></channel></rss>)";

const QString kWorldFeed = u"/quarranews/live/feeds/world.xml"_s;
const QString kConfig = u"/quarranews/live/config.xml"_s;

QStringList titles(const NewsList& news) {
    QStringList out;
    for (int i = 0; i < news.newsCount && i < news.newsItems.size(); ++i)
        out << news.newsItems[i].title;
    return out;
}

class OwnFeedsBesideAService : public OnlineTickerFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        // The user's feeds live elsewhere than the service, and get none of its credentials.
        ASSERT_TRUE(feeds.start());
        feeds.serve(u"/harbour.xml"_s, kHarbour);
        feeds.serve(u"/hills.xml"_s, kHills);
        harbour = feeds.url(u"/harbour.xml"_s);
        hills = feeds.url(u"/hills.xml"_s);
        service.categoryItems = service.categoryItems.replace(u"<caption>Sport</caption>"_s,
                                                              u"<caption>Sport &amp; Weather\tLive</caption>"_s);
        service.serveConfig({service.root()});
        SubscriptionList list;
        ASSERT_TRUE(list.add({harbour, u"Harbour"_s, {}, {}}));
        ASSERT_TRUE(list.add({hills, {}, u"Land"_s, {}}));
        ASSERT_EQ(SubscriptionStore(SubscriptionStore::defaultPath()).save(list), QString());
    }

    // Both feeds read: the refresher has nothing left to do.
    static bool feedsRead(TickerWindow& ticker) {
        return waitFor([&] { return ticker.ownFeeds().headlines().size() == 3 && !ticker.ownFeeds().refresherBusy(); },
                       15000);
    }

    static QAction* ownFeedEntry(TickerWindow& ticker, const QString& caption) {
        QMenu* menu = ticker.categories().appBarMenu();
        Q_EMIT menu->aboutToShow();
        QMenu* mine = menu->findChild<QMenu*>(u"ownFeedsMenu"_s);
        if (!mine)
            return nullptr;
        if (QAction* top = entry(mine, caption))
            return top;
        for (QMenu* folder : mine->findChildren<QMenu*>())
            if (QAction* inside = entry(folder, caption))
                return inside;
        return nullptr;
    }

    FixtureServer feeds;
    QString harbour, hills;
};

TEST_F(OwnFeedsBesideAService, aChosenFeedHoldsTheStripThroughTheServicesRefreshesUntilACategoryIsChosen) {
    auto ticker = start();
    const TickerState& s = ticker->state();
    StripControls& strip = ticker->strip();
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_EQ(titles(s.news).value(0), u"World headline 0"_s) << "without a choice the service's start category shows";
    ASSERT_TRUE(feedsRead(*ticker));
    EXPECT_EQ(titles(s.news).value(0), u"World headline 0"_s) << "feeds read beside the service take nothing";

    // The categories, the user's feeds beside them, then the commands; a '&' in a category's name
    // is shown, not taken for a shortcut, and its tab opens no second column.
    QMenu* menu = ticker->categories().appBarMenu();
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(captions(menu), (QStringList{u"World News"_s, u"Sport && Weather Live"_s, u"My feeds"_s, u"-"_s,
                                           u"Archives"_s, u"More >> Features"_s, u"-"_s, u"Close"_s}));

    // A refresh of the category is on its way when the user picks a feed: what it brings is dropped.
    service.server().stall(kWorldFeed, 1500, OnlineService::newsFeed(2, u"Late"_s));
    const int worldAsked = service.count(kWorldFeed);
    ticker->categories().downloadNewsFeed(s.currentCategory);
    ASSERT_TRUE(waitFor([&] { return service.count(kWorldFeed) == worldAsked + 1; }, 5000));
    QAction* harbourEntry = ownFeedEntry(*ticker, u"Harbour"_s);
    ASSERT_NE(harbourEntry, nullptr);
    harbourEntry->trigger();
    const QStringList harbourNews{u"Ferry times change"_s, u"New pier opens"_s};
    EXPECT_EQ(titles(s.news), harbourNews);
    EXPECT_EQ(strip.menuLabel->text(), u"My feeds"_s);
    EXPECT_TRUE(strip.rowPanel->isVisibleTo(ticker.get()));
    EXPECT_TRUE(ticker->ownFeeds().shown());
    EXPECT_FALSE(ticker->m_newsRefreshTimer.isActive()) << "the category's refresh clock stops";
    ASSERT_TRUE(settled(*ticker, 5000));
    QTest::qWait(50);
    EXPECT_EQ(titles(s.news), harbourNews) << "the late category news replaced the feed";

    // The service's refreshes come: the news refresh (the end of a pass, the Refresh button) asks
    // the service nothing; a configuration refresh runs, and the feed is back on the strip after it.
    ticker->categories().downloadNewsFeed(0);
    ticker->refresh();
    QCoreApplication::sendPostedEvents();
    ticker->pipeline().resetPipeline();
    ticker->pipeline().requestConfig(u"1"_s);
    ASSERT_TRUE(waitFor([&] { return service.count(kConfig) >= 2; }, 5000));
    ASSERT_TRUE(settled(*ticker, 5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(service.count(kWorldFeed), worldAsked + 1);
    EXPECT_EQ(titles(s.news), harbourNews);
    EXPECT_EQ(strip.menuLabel->text(), u"My feeds"_s);
    EXPECT_TRUE(strip.rowPanel->isVisibleTo(ticker.get()));
    EXPECT_FALSE(strip.progressPanel->isVisibleTo(ticker.get()));
    Q_EMIT menu->aboutToShow();
    QAction* ticked = ownFeedEntry(*ticker, u"Harbour"_s);
    ASSERT_NE(ticked, nullptr);
    EXPECT_TRUE(ticked->isChecked());

    // A category chosen again: the service's news, its caption as it is, its refresh clock running.
    QAction* sport = entry(menu, u"Sport && Weather Live"_s);
    ASSERT_NE(sport, nullptr);
    sport->trigger();
    ASSERT_TRUE(waitFor([&] { return titles(s.news).value(0) == u"Sport headline 0"_s; }, 5000));
    ASSERT_TRUE(settled(*ticker, 5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(s.displayState, u"SetupTicker_Completed"_s);
    EXPECT_TRUE(strip.rowPanel->isVisibleTo(ticker.get()));
    EXPECT_TRUE(strip.menuLabel->text().startsWith(u"Sport & Weather"_s)) << strip.menuLabel->text().toStdString();
    EXPECT_FALSE(ticker->ownFeeds().shown());
    QAction* unticked = ownFeedEntry(*ticker, u"Harbour"_s);
    ASSERT_NE(unticked, nullptr);
    EXPECT_FALSE(unticked->isChecked());

    // Offline now, the service's cache stands in, not the feeds.
    fake.connectivity->online = false;
    ticker->state().connectionStatus = u"NoConnection"_s;
    ticker->pipeline().onConnectionCheckTimer();
    EXPECT_EQ(titles(s.news).value(0), u"Sport headline 0"_s);
    EXPECT_FALSE(ticker->ownFeeds().shown());
}

// The default news names one of the feeds: the service's news shows until the feeds have theirs,
// then the feeds take the strip; a feed unsubscribed since gives way to all of them.
TEST_F(OwnFeedsBesideAService, theDefaultNewsMayNameAFeed) {
    const struct {
        const char* what;
        QString key;
        QStringList shown;
    } cases[] = {
        {"one feed", u"feed:"_s, {u"Ferry times change"_s, u"New pier opens"_s}},
        {"its folder", u"folder:Land"_s, {u"Snow on the pass"_s}},
        {"a feed unsubscribed since",
         u"feed:http://127.0.0.1:9/gone.xml"_s,
         {u"Snow on the pass"_s, u"Ferry times change"_s, u"New pier opens"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.settings.user.insert(u"DefaultLanguage"_s, u"Harbour"_s);
        fake.settings.user.insert(u"DefaultOwnFeed"_s, c.key == u"feed:"_s ? c.key + harbour : c.key);
        auto ticker = start();
        ASSERT_TRUE(waitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 15000));
        ASSERT_TRUE(settled(*ticker, 5000));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(titles(ticker->state().news), c.shown);
        EXPECT_EQ(ticker->strip().menuLabel->text(), u"My feeds"_s);
        EXPECT_GE(service.count(kConfig), 1) << "the service keeps running beside the feeds";
        EXPECT_EQ(fake.settings.user.value(u"DefaultLanguage"_s), u"Harbour"_s);
    }
}

} // namespace
} // namespace zavnews::test
