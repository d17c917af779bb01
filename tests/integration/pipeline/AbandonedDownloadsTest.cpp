/*
 * Checks that a download started by a chain that was then replaced, whether by a category switch
 * or a pipeline reset, still ends, late, but that nothing it brings is used. Each test has the
 * fixture server delay one or two files. It starts the ticker and replaces the chain while the
 * delayed file is on its way. Then it waits until only one worker is left and checks that the old
 * result left no trace: no cache under the new category's name, no completed display, no second
 * menu and no visible strip. Last, it lets the new chain finish and checks that the state comes
 * from the new source alone.
 */
#include "OnlineTickerFixture.h"
#include "app/chains/CategoryChain.h"
#include "app/strip/StripControls.h"
#include "app/root/TickerWindow.h"
#include "net/EncipheredFile.h"
#include "ticker/TickerPanel.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// These are the paths whose requests the fixture service counts.
const QString kTitles = u"/quarranews/live/categories/titles.xml"_s;
const QString kWorldNews = u"/quarranews/live/feeds/world.xml"_s;
const QString kSportNews = u"/quarranews/live/feeds/sport.xml"_s;
const QString kAdPicture = u"/quarranews/live/pictures/ad.gif"_s;

// A download of the chain that a reset leaves behind ends late; what it brings is dropped.
class AbandonedDownloads : public test::OnlineTickerFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        service.serveConfig({service.root()});
        // The stalled answers below take up to three seconds: they must arrive, late.
        downloads.readTimeoutMs = 5000;
    }

    // Returns true as soon as the path has been requested at least `times` times, or false after
    // 10 s.
    bool requested(const QString& path, int times = 1) {
        return QTest::qWaitFor([&] { return service.count(path) >= times; }, 10000);
    }
    // Triggers every menu action whose text matches the caption. If none matches, the category
    // stays as it was, and the following requested() check fails.
    static void choose(TickerWindow& ticker, const QString& caption) {
        for (QAction* action : ticker.categories().appBarMenu()->actions())
            if (action->text() == caption)
                action->trigger();
    }
};

} // namespace

TEST_F(AbandonedDownloads, aLateNewsFeedOfTheCategoryLeftIsNeitherShownNorCachedUnderTheNewOne) {
    // The sport feed is requested after the world feed and takes a second longer, so the checks
    // below run after world has ended but before sport has.
    service.server().stall(kWorldNews, 1500, test::OnlineService::newsFeed(4, u"World"_s));
    service.server().stall(kSportNews, 2500, test::OnlineService::newsFeed(3, u"Sport"_s));
    auto ticker = start();
    ASSERT_TRUE(requested(kWorldNews));
    choose(*ticker, u"Sport"_s);
    ASSERT_TRUE(requested(kSportNews));
    const QString sportCache = ticker->dirs().newsCache + u"sport"_s;
    // The old feed has ended; the new one is still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker->threads().count() <= 1; }, 5000));
    // The short wait followed by the exact count of 1 confirms that the remaining worker is the
    // sport download and not a new one started from the late world feed.
    QTest::qWait(100);
    ASSERT_EQ(ticker->threads().count(), 1);
    EXPECT_FALSE(QFile::exists(sportCache)) << "the old category's feed cached under the new name";
    EXPECT_NE(ticker->state().displayState, u"SetupTicker_Completed"_s);
    ASSERT_TRUE(settled(*ticker));

    // Three items, matching newsFeed(3, "Sport"), and no request for the world ads show that the
    // settled state comes from the new chain alone.
    const TickerState& s = ticker->state();
    EXPECT_EQ(s.displayState, u"SetupTicker_Completed"_s);
    EXPECT_EQ(s.news.newsCount, 3);
    EXPECT_TRUE(s.news.newsItems.value(0).title.startsWith(u"Sport"_s));
    EXPECT_EQ(service.count(u"/quarranews/live/ads/world.xml"_s), 0) << "the chain went on from the old feed";
    const std::optional<QByteArray> cached = EncipheredFile::read(OneCrypt(), sportCache);
    EXPECT_EQ(cached, test::OnlineService::newsFeed(3, u"Sport"_s));
}

TEST_F(AbandonedDownloads, aLateTitleFileOfTheChainLeftDoesNotTakeTheNewChainsPlace) {
    // The first answer arrives after 1.5 s with an empty list. The serve() call below then changes
    // what this path returns, so the second request gets one entry.
    service.server().stall(kTitles, 1500, "<titles><list/></titles>");
    auto ticker = start();
    ASSERT_TRUE(requested(kTitles));
    // The configuration is due again while the title file is on its way.
    service.server().serve(kTitles,
                           "<titles><list><entry><link>world</link><title>World News</title></entry></list></titles>");
    // The reset and the new config request start a second chain while the first title download is
    // still pending; the count of 2 below confirms that it asked again.
    ticker->pipeline().resetPipeline();
    ticker->pipeline().requestConfig(u"1"_s);
    ASSERT_TRUE(requested(kTitles, 2));
    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    ASSERT_TRUE(settled(*ticker));
    QTest::qWait(100);

    // A single world feed request means only one category menu led to a fetch.
    EXPECT_EQ(service.count(kWorldNews), 1) << "one menu, built once, from the new title file";
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"World News"_s);
}

TEST_F(AbandonedDownloads, aLatePictureOfTheCategoryLeftDoesNotBuildTheStripEarly) {
    // The picture ends after 1 s with an empty body while the sport feed takes 3 s, leaving a
    // window where only the sport download runs.
    service.server().stall(kAdPicture, 1000, QByteArray());
    service.server().stall(kSportNews, 3000, test::OnlineService::newsFeed(3, u"Sport"_s));
    auto ticker = start();
    ASSERT_TRUE(requested(kAdPicture));
    choose(*ticker, u"Sport"_s);
    ASSERT_TRUE(requested(kSportNews));
    // The picture has ended; the new category's feed is still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker->threads().count() <= 1; }, 5000));
    QTest::qWait(100);
    // The strip stays hidden and the display is not complete, so the late picture did not finish
    // the setup early.
    ASSERT_EQ(service.count(kSportNews), 1);
    EXPECT_NE(ticker->state().displayState, u"SetupTicker_Completed"_s);
    EXPECT_FALSE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));

    ASSERT_TRUE(waitFor(*ticker, u"SetupTicker_Completed"_s));
    EXPECT_TRUE(ticker->state().news.newsItems.value(0).title.startsWith(u"Sport"_s));
}
