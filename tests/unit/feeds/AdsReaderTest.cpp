/*
 * Tests how AdsReader fills an AdList from a parsed ads document for each FeedSource. The live
 * read trims most fields and puts the live base in front of relative picture addresses. The cache
 * read keeps addresses relative and turns only the background into a file in the images folder.
 * The demo read copies a handful of fields as they stand. Every source caps the item count at
 * FeedLimits::kMostItems and each text at a line or address bound, and a document without items
 * gives FeedStatus::NoItems with a zero count.
 */
#include "feeds/AdsReader.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// Base that the live read puts in front of relative picture addresses; its length is also part of
// the allowed address size in the long-text test.
const QString kLive = u"http://s.example/quarranews/live/"_s;
// Folder that the cache read joins with the background's file name, as the expected value kImages
// + "bg.jpg" shows.
const QString kImages = u"/home/u/Quarra News/data/images/"_s;

// Shared feed. Item one fills every field with padded values, item two uses "No"/"NO" markers,
// item three has an upper-case absolute address and an empty order, and item four has a
// non-numeric order.
const char* kFeed =
    "<ads><channel><background> pics/bg.jpg </background><title>x</title>"
    "<item><link> pics/ad1.gif </link><order> 2 </order><description> http://shop/ </description>"
    "<redirect-ad> r/1 </redirect-ad><subexp>big/ad1.jpg</subexp><subexp-text> Big </subexp-text>"
    "<subexp-width> 300 </subexp-width><subexp-height>200</subexp-height><subexp-link>no</subexp-link>"
    "<redirect-subexp> r/s1 </redirect-subexp>"
    "<quarranews-logo-before> Yes </quarranews-logo-before><quarranews-logo-after>no</quarranews-logo-after></item>"
    "<item><link>No</link><order>1</order><subexp>NO</subexp></item>"
    "<item><link>HTTP://cdn/ad3.jpg</link><order></order></item>"
    "<item><link>ad4.gif</link><order>seven</order></item>"
    "</channel></ads>";

TEST(AdsReader, HugeFeedsAreCutAtTheBound) {
    // One item more than kMostItems, so the reader must stop one short of the input.
    const QByteArray many =
        "<ads><channel><background/>" +
        QByteArray("<item><link>a.gif</link><order>1</order></item>").repeated(FeedLimits::kMostItems + 1) +
        "</channel></ads>";
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        AdList list;
        ASSERT_EQ(AdsReader::readAdsDocument(XmlDocument::parse(many), source, kLive, kImages, list),
                  FeedStatus::Items);
        // Both the count field and the list length are checked, because the count is held apart
        // from the list.
        EXPECT_EQ(list.adCount, FeedLimits::kMostItems);
        EXPECT_EQ(list.adItems.size(), FeedLimits::kMostItems);
    }
}

TEST(AdsReader, LongTextsAreCutToTheirBoundWhenRead) {
    // Each field, the background included, gets 1.5 million characters after a short prefix, far
    // past any bound.
    const QByteArray huge(1'500'000, 'x');
    QByteArray item = "<item>";
    for (const char* name :
         {"link", "order", "description", "redirect-ad", "subexp", "subexp-text", "subexp-width", "subexp-height",
          "subexp-link", "redirect-subexp", "quarranews-logo-before", "quarranews-logo-after"})
        item += QByteArray("<") + name + ">http://a/" + huge + "</" + name + ">";
    const QByteArray xml = "<ads><channel><background>" + huge + "</background>" + item + "</item></channel></ads>";
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        AdList list;
        ASSERT_EQ(AdsReader::readAdsDocument(XmlDocument::parse(xml), source, kLive, kImages, list), FeedStatus::Items);
        const AdItem& ad = list.adItems.value(0);
        // Plain text fields are held to kLongestLine.
        for (const QString* line : std::initializer_list<const QString*>{
                 &ad.subexpText, &ad.subexpWidth, &ad.subexpHeight, &ad.logoBefore, &ad.logoAfter})
            EXPECT_LE(line->size(), FeedLimits::kLongestLine);
        // Address fields may gain a prefix, so this bound allows both base lengths on top of
        // kLongestAddress.
        for (const QString* address : std::initializer_list<const QString*>{
                 &ad.link, &ad.description, &ad.redirectAd, &ad.subexp, &ad.subexpLink, &ad.redirectSubexp,
                 &list.adBackground, &list.cachedBackgroundPath})
            EXPECT_LE(address->size(), kLive.size() + kImages.size() + FeedLimits::kLongestAddress);
        // logoBefore is not trimmed, so its cut lands exactly on the bound.
        EXPECT_EQ(ad.logoBefore.size(), FeedLimits::kLongestLine);
        // The capacity check shows that the cut string does not keep the huge buffer it was read
        // from.
        EXPECT_LT(ad.link.capacity(), 2 * (kLive.size() + FeedLimits::kLongestAddress));
    }
}

TEST(AdsReader, LiveReadTrimsAndMakesPicturesAbsolute) {
    AdList list;
    ASSERT_EQ(AdsReader::readLiveAdsFeed(XmlDocument::parse(kFeed), kLive, list), FeedStatus::Items);
    ASSERT_EQ(list.adCount, 4);
    EXPECT_EQ(list.adBackground, kLive + u"pics/bg.jpg"_s);
    const AdItem& ad = list.adItems[0];
    EXPECT_EQ(ad.link, kLive + u"pics/ad1.gif"_s);
    EXPECT_EQ(ad.subexp, kLive + u"big/ad1.jpg"_s);
    EXPECT_EQ(ad.order, 2);
    EXPECT_EQ(ad.description, u"http://shop/"_s);
    EXPECT_EQ(ad.redirectAd, u"r/1"_s) << "tracking addresses are never made absolute";
    EXPECT_EQ(ad.redirectSubexp, u"r/s1"_s);
    EXPECT_EQ(ad.subexpLink, u"no"_s);
    EXPECT_EQ(ad.subexpText, u"Big"_s);
    EXPECT_EQ(ad.subexpWidth, u"300"_s);
    EXPECT_EQ(ad.logoBefore, u" Yes "_s) << "logo flags stay untrimmed";
    // "No" and "NO" are kept as read and get no prefix.
    EXPECT_EQ(list.adItems[1].link, u"No"_s);
    EXPECT_EQ(list.adItems[1].subexp, u"NO"_s);
    // An address that starts with HTTP in upper case counts as absolute and gets no prefix.
    EXPECT_EQ(list.adItems[2].link, u"HTTP://cdn/ad3.jpg"_s);
    // An empty order reads as 0.
    EXPECT_EQ(list.adItems[2].order, 0);
    EXPECT_EQ(list.adItems[3].link, kLive + u"ad4.gif"_s);
    EXPECT_EQ(list.adItems[3].order, 0) << "a non-numeric order counts as 0";
}

TEST(AdsReader, CacheReadKeepsAddressesRelativeAndFindsTheBackgroundOnDisk) {
    AdList list;
    // The preset value proves that the cache read leaves adBackground alone and writes only
    // cachedBackgroundPath.
    list.adBackground = u"untouched"_s;
    ASSERT_EQ(AdsReader::readAdsDocument(XmlDocument::parse(kFeed), FeedSource::Cache, kLive, kImages, list),
              FeedStatus::Items);
    // Only the file name of "pics/bg.jpg" is kept and joined with kImages.
    EXPECT_EQ(list.cachedBackgroundPath, kImages + u"bg.jpg"_s);
    EXPECT_EQ(list.adBackground, u"untouched"_s);
    EXPECT_EQ(list.adItems[0].link, u"pics/ad1.gif"_s);
    // Shows how a caller turns the relative link into a file in the images folder through
    // FeedText::fileNameOfAddress.
    EXPECT_EQ(kImages + FeedText::fileNameOfAddress(list.adItems[0].link), kImages + u"ad1.gif"_s);
    EXPECT_EQ(list.adItems[0].subexp, u"big/ad1.jpg"_s);
    EXPECT_EQ(list.adItems[0].subexpText, u"Big"_s);
    EXPECT_EQ(list.adItems[0].logoBefore, u" Yes "_s);
}

TEST(AdsReader, DemoReadTakesOnlyItsFiveFields) {
    AdList list;
    ASSERT_EQ(AdsReader::readAdsDocument(XmlDocument::parse(kFeed), FeedSource::Demo, kLive, kImages, list),
              FeedStatus::Items);
    const AdItem& ad = list.adItems[0];
    // The demo read keeps surrounding spaces and relative addresses exactly as they are in the
    // feed.
    EXPECT_EQ(ad.link, u" pics/ad1.gif "_s);
    EXPECT_EQ(ad.description, u" http://shop/ "_s);
    EXPECT_EQ(ad.order, 2);
    EXPECT_EQ(ad.logoBefore, u" Yes "_s);
    EXPECT_EQ(ad.logoAfter, u"no"_s);
    EXPECT_TRUE(ad.redirectAd.isEmpty() && ad.subexp.isEmpty() && ad.subexpText.isEmpty() && ad.subexpLink.isEmpty() &&
                ad.subexpWidth.isEmpty() && ad.subexpHeight.isEmpty() && ad.redirectSubexp.isEmpty());
    EXPECT_TRUE(list.cachedBackgroundPath.isEmpty() && list.adBackground.isEmpty());
}

TEST(AdsReader, BackgroundValuesThatStayAsRead) {
    // "no"/"NO" markers, an empty value and absolute http(s) addresses in any letter case are all
    // kept verbatim by the live read.
    for (const char* value : {"no", "NO", "", "https://cdn/bg.gif", "Http://cdn/bg.gif"}) {
        AdList list;
        // The outer tags are not named like those in kFeed, and the background is still read, so
        // the reader does not depend on those names.
        const QByteArray doc = QByteArray("<a><c><background>") + value + "</background><item/></c></a>";
        AdsReader::readLiveAdsFeed(XmlDocument::parse(doc), kLive, list);
        EXPECT_EQ(list.adBackground, QString::fromLatin1(value));
    }
}

TEST(AdsReader, NoItemGivesCountZeroForEveryReader) {
    const XmlDocument document = XmlDocument::parse("<a><c><background>bg.gif</background></c></a>");
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        AdList list;
        // A stale item and count are preset so the test proves that a read with no items clears
        // the count.
        list.adItems = {AdItem{}};
        list.adCount = 1;
        EXPECT_EQ(AdsReader::readAdsDocument(document, source, kLive, kImages, list), FeedStatus::NoItems);
        EXPECT_EQ(list.adCount, 0);
    }
    AdList list;
    AdsReader::readLiveAdsFeed(document, kLive, list);
    EXPECT_EQ(list.adBackground, kLive + u"bg.gif"_s) << "the background is read even without items";
}

} // namespace
