/*
 * Checks how AdPictureQueue::plan chooses the ad pictures to download. Each missing picture is
 * queued once, in the order first met, and a background that is not on disk goes first. The
 * background path is given whenever that picture already sits in the image folder. The disk is
 * faked with a lookup callback, so the tests decide which names exist and count how often each one
 * is asked for.
 */
#include "app/chains/AdPictureQueue.h"
#include "feeds/AdItem.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

TEST(PipelineRules, adPicturesToFetchAreTheMissingOnesOnceEach) {
    AdList ads;
    auto ad = [](const char* link, int order) {
        AdItem item;
        item.link = QString::fromLatin1(link);
        item.order = order;
        return item;
    };
    // Only a.gif and b.jpg should reach the queue: the second a.gif is a duplicate, the "No" link
    // and the order-0 c.gif are left out, and here.gif is already on disk.
    ads.adItems = {ad("http://s/a.gif", 1), ad("http://s/b.jpg", 2),   ad("http://s/a.gif", 3), ad("No", 4),
                   ad("http://s/c.gif", 0), ad("http://s/here.gif", 5)};
    ads.adCount = int(ads.adItems.size());
    const QSet<QString> onDisk{u"here.gif"_s, u"bg.jpg"_s};
    auto exists = [&](const QString& name) { return onDisk.contains(name); };

    ads.adBackground = u"http://s/bg.jpg"_s;
    AdPictureQueue::Plan plan = AdPictureQueue::plan(ads, u"/img/"_s, exists);
    EXPECT_EQ(plan.queue, (QStringList{u"http://s/a.gif"_s, u"http://s/b.jpg"_s}));
    EXPECT_EQ(plan.adsBackgroundPath, u"/img/bg.jpg"_s) << "the background is here even while ads are fetched";

    ads.adBackground = u"http://s/new-bg.jpg"_s;
    plan = AdPictureQueue::plan(ads, u"/img/"_s, exists);
    // new-bg.jpg is not in onDisk, so it is queued ahead of the ads.
    EXPECT_EQ(plan.queue.first(), u"http://s/new-bg.jpg"_s);

    ads.adItems = {ad("http://s/here.gif", 1)};
    ads.adCount = 1;
    ads.adBackground = u"http://s/bg.jpg"_s;
    plan = AdPictureQueue::plan(ads, u"/img/"_s, exists);
    EXPECT_TRUE(plan.queue.isEmpty());
    EXPECT_EQ(plan.adsBackgroundPath, u"/img/bg.jpg"_s);

    // A background of " NO ", blanks included, gives no background path at all.
    ads.adBackground = u" NO "_s;
    EXPECT_TRUE(AdPictureQueue::plan(ads, u"/img/"_s, exists).adsBackgroundPath.isEmpty());
}

TEST(PipelineRules, adPictureThatIsAlsoTheBackgroundIsFetchedOnce) {
    AdList ads;
    ads.adBackground = u"http://s/bg.gif"_s;
    for (const char* link : {"http://s/bg.gif", "http://s/x.gif", "http://s/bg.gif", "http://s/x.gif"}) {
        AdItem item;
        item.link = QString::fromLatin1(link);
        item.order = 1;
        ads.adItems << item;
    }
    ads.adCount = int(ads.adItems.size());
    int looks = 0;
    // The callback returns false for every name, so everything is missing. The counter shows that
    // bg.gif, used both as an ad and as the background, is looked up only once.
    const AdPictureQueue::Plan plan = AdPictureQueue::plan(ads, u"/img/"_s, [&looks](const QString&) {
        ++looks;
        return false;
    });
    EXPECT_EQ(plan.queue, (QStringList{u"http://s/bg.gif"_s, u"http://s/x.gif"_s}));
    EXPECT_EQ(looks, 2) << "each address is looked up on disk once";
}
