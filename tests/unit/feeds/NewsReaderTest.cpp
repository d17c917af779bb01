/*
 * Tests NewsReader turning RSS-shaped XmlDocuments into NewsList entries. It checks which channel
 * children count as items, the length bounds applied while reading, and how the Live, Cache and
 * Demo sources differ in trimming links, resolving redirects and handling a feed without items.
 * feed() wraps a channel body in an rss root, and previousList() supplies a one-entry list, so
 * each test can see what a read replaced, zeroed or left alone. readLiveNewsFeed and
 * readNewsDocument fill a list and return a FeedStatus, while readItems hands back the items
 * themselves.
 */
#include "feeds/NewsReader.h"

#include "feeds/FeedLimits.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// Relative redirects are appended to this base, so its trailing slash is what separates the two
// parts.
const QString kBase = u"http://s.example/quarranews/redirect/"_s;

// The default attributes declare the dc prefix. Passing "" leaves dc: undeclared, which the
// creator test relies on.
XmlDocument feed(const char* channelBody,
                 const char* rootAttributes = " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"") {
    return XmlDocument::parse(QByteArray("<rss") + rootAttributes + "><channel>" + channelBody + "</channel></rss>");
}

// newsCount 1 with a single entry titled "old" lets a test tell a zeroed count apart from a
// replaced or kept list.
NewsList previousList() {
    NewsList list;
    list.newsItems = {NewsItem{u"old"_s, {}, {}, {}, {}, {}}};
    list.newsCount = 1;
    return list;
}

// The title and link before the first item are skipped. From the first item onward, every child is
// taken, so "other" becomes a third entry.
TEST(NewsReader, ItemRunStartsAtFirstItemAndTakesEveryLaterChild) {
    const XmlDocument document = feed("<title>T</title><link>L</link>"
                                      "<item><title>one</title></item><item><title>two</title></item>"
                                      "<other><title>x</title><odd/></other>");
    NewsList list;
    ASSERT_EQ(NewsReader::readLiveNewsFeed(document, kBase, list), FeedStatus::Items);
    ASSERT_EQ(list.newsCount, 3);
    EXPECT_EQ(list.newsItems[0].title, u"one"_s);
    EXPECT_EQ(list.newsItems[1].title, u"two"_s);
    // The third child is read as an item whatever its name; the names inside still count.
    EXPECT_EQ(list.newsItems[2].title, u"x"_s);

    // The second read reuses the three-entry list. The empty "extra" child reads as a default
    // NewsItem, so a later read overwrites the entry that held "two".
    const XmlDocument empty = feed("<item><title>a</title></item><extra/>");
    ASSERT_EQ(NewsReader::readLiveNewsFeed(empty, kBase, list), FeedStatus::Items);
    EXPECT_EQ(list.newsItems[1], NewsItem{});
}

TEST(NewsReader, HugeFeedsAreCutAtTheBoundAndDeepOnesRefused) {
    // kMostItems + 1000 items are cut to exactly kMostItems in both the count and the vector, and
    // the status is still Items.
    const QByteArray many = QByteArray("<item><title>t</title></item>").repeated(FeedLimits::kMostItems + 1000);
    NewsList list;
    ASSERT_EQ(NewsReader::readLiveNewsFeed(feed(many.constData()), kBase, list), FeedStatus::Items);
    EXPECT_EQ(list.newsCount, FeedLimits::kMostItems);
    EXPECT_EQ(list.newsItems.size(), FeedLimits::kMostItems);

    // A title nested a million levels deep once overflowed the stack: now it is unreadable.
    const QByteArray deep = "<item><title>" + QByteArray("<b>").repeated(1'000'000) + "x" +
                            QByteArray("</b>").repeated(1'000'000) + "</title></item>";
    // The deep feed is refused while parsing, so readNewsDocument only ever sees a document that
    // did not load.
    list = previousList();
    EXPECT_EQ(NewsReader::readNewsDocument(feed(deep.constData()), FeedSource::Cache, kBase, list),
              FeedStatus::Unreadable);
}

// A headline of 1.5 MB became a label picture of gigabytes: every text is cut to its bound when it
// is read, and what is kept does not hold on to the long text's memory.
TEST(NewsReader, LongTextsAreCutToTheirBoundWhenRead) {
    // Every field gets 1.5 MB and must come back at exactly its own FeedLimits bound. A capacity
    // below twice the bound shows the kept text was copied out of the long one.
    const QByteArray huge(1'500'000, 'x');
    const QByteArray xml = "<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>"
                           "<item><title>" +
                           huge + "</title><description>" + huge + "</description><link>" + huge + "</link><pubDate>" +
                           huge + "</pubDate><redirect>http://r/" + huge +
                           "</redirect></item>"
                           "<item><dc:creator>" +
                           huge + "</dc:creator></item></channel></rss>";
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        NewsList list;
        ASSERT_EQ(NewsReader::readNewsDocument(XmlDocument::parse(xml), source, kBase, list), FeedStatus::Items);
        ASSERT_EQ(list.newsCount, 2);
        const NewsItem& item = list.newsItems[0];
        // The creator is checked on the second item because the first item has a redirect, which
        // leaves the creator empty.
        const std::pair<const QString*, int> fields[] = {
            {&item.title, FeedLimits::kLongestLine},       {&item.description, FeedLimits::kLongestDescription},
            {&item.link, FeedLimits::kLongestAddress},     {&item.pubDate, FeedLimits::kLongestLine},
            {&item.redirect, FeedLimits::kLongestAddress}, {&list.newsItems[1].creator, FeedLimits::kLongestLine}};
        for (const auto& [text, bound] : fields) {
            EXPECT_EQ(text->size(), bound);
            EXPECT_LT(text->capacity(), 2 * bound) << "the cut text keeps the long one's memory";
        }
    }
}

// Here the first child is "head", which holds no item, so the status is NoItems and the live count
// drops to 0 even though "channel" has an item.
TEST(NewsReader, ChannelIsTheFirstChildWhateverItsName) {
    // The items of a second element are never read.
    const XmlDocument document =
        XmlDocument::parse("<feed><head><x/></head><channel><item><title>t</title></item></channel></feed>");
    NewsList list = previousList();
    EXPECT_EQ(NewsReader::readLiveNewsFeed(document, kBase, list), FeedStatus::NoItems);
    EXPECT_EQ(list.newsCount, 0);
}

TEST(NewsReader, RedirectLinkAndCreatorPerReader) {
    const char* items = "<item><title> T </title><description> D </description><link>  http://a/1 \n</link>"
                        "<redirect>r1.html</redirect><dc:creator>Agency</dc:creator><pubDate> Mon </pubDate></item>"
                        "<item><redirect>HTTP://x/2</redirect></item>"
                        "<item><redirect>https://x/3</redirect></item>"
                        "<item><dc:creator>Agency</dc:creator></item>"
                        "<item><redirect>no</redirect><dc:creator>Agency</dc:creator></item>";
    const XmlDocument document = feed(items);

    struct Expect {
        FeedSource source;
        QString link0;
        QString redirect0;
        QString redirect1;
    };
    const Expect expectations[] = {
        {FeedSource::Live, u"http://a/1"_s, kBase + u"r1.html"_s, kBase + u"HTTP://x/2"_s},
        {FeedSource::Cache, u"  http://a/1 \n"_s, kBase + u"r1.html"_s, kBase + u"HTTP://x/2"_s},
        {FeedSource::Demo, u"  http://a/1 \n"_s, u"r1.html"_s, u"HTTP://x/2"_s},
    };
    for (const Expect& e : expectations) {
        const auto items = NewsReader::readItems(document, e.source, kBase);
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), 5);
        const NewsItem& first = (*items)[0];
        EXPECT_EQ(first.title, u" T "_s);
        EXPECT_EQ(first.description, u" D "_s);
        EXPECT_EQ(first.pubDate, u" Mon "_s);
        EXPECT_EQ(first.link, e.link0);
        EXPECT_EQ(first.redirect, e.redirect0);
        EXPECT_TRUE(first.creator.isEmpty()) << "a redirect means no creator";
        EXPECT_EQ((*items)[1].redirect, e.redirect1);
        EXPECT_EQ((*items)[2].redirect, u"https://x/3"_s);
        EXPECT_EQ((*items)[3].creator, u"Agency"_s);
        // "no" stays as written and still counts as a redirect, so this item's creator is empty
        // too.
        EXPECT_EQ((*items)[4].redirect, u"no"_s);
        EXPECT_TRUE((*items)[4].creator.isEmpty());
    }
}

TEST(NewsReader, UndeclaredCreatorPrefixGivesEmptyCreatorAndGoesOn) {
    // With no dc declaration, that item's creator reads empty and reading carries on to the next
    // item instead of failing.
    const XmlDocument document = feed("<item><dc:creator>A</dc:creator></item><item><title>next</title></item>", "");
    NewsList list;
    ASSERT_EQ(NewsReader::readLiveNewsFeed(document, kBase, list), FeedStatus::Items);
    ASSERT_EQ(list.newsCount, 2);
    EXPECT_TRUE(list.newsItems[0].creator.isEmpty());
    EXPECT_EQ(list.newsItems[1].title, u"next"_s);
    // Declared on the item itself is as good as on the root.
    const XmlDocument local = feed("<item xmlns:dc=\"urn:dc\"><dc:creator>B</dc:creator></item>", "");
    EXPECT_EQ(NewsReader::readItems(local, FeedSource::Live, kBase)->at(0).creator, u"B"_s);
}

// With no item, Live zeroes newsCount while Cache and Demo keep the old count. In every case the
// old entry stays in newsItems.
TEST(NewsReader, NoItemEmptiesTheLiveCountButLeavesCacheAndDemoAlone) {
    const XmlDocument document = feed("<title>nothing today</title>");
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        NewsList list = previousList();
        EXPECT_EQ(NewsReader::readNewsDocument(document, source, kBase, list), FeedStatus::NoItems);
        EXPECT_EQ(list.newsCount, source == FeedSource::Live ? 0 : 1);
        EXPECT_EQ(list.newsItems.size(), 1) << "the old list stays allocated";
    }
    NewsList list = previousList();
    // An unparsable document zeroes the count even from Cache, but the old entries remain.
    EXPECT_EQ(NewsReader::readNewsDocument(XmlDocument::parse("<broken"), FeedSource::Cache, kBase, list),
              FeedStatus::Unreadable);
    EXPECT_EQ(list.newsCount, 0);
    EXPECT_EQ(list.newsItems[0].title, u"old"_s);
}

// Extra RSS 2.0 elements such as guid and language are ignored. CDATA text arrives with its tags
// intact.
TEST(NewsReader, StandardRss2ReadsAsItStands) {
    const XmlDocument document = XmlDocument::parse(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel>
    <title>Example</title>
    <link>http://news.example/</link>
    <description>Example feed</description>
    <language>en</language>
    <item>
      <title>Harbour reopens after storm</title>
      <link>http://news.example/harbour</link>
      <description><![CDATA[<p>Boats are back.</p>]]></description>
      <pubDate>Tue, 03 Jun 2025 09:00:00 GMT</pubDate>
      <guid>http://news.example/harbour</guid>
      <dc:creator>Desk</dc:creator>
    </item>
    <item>
      <title>Second</title>
    </item>
  </channel>
</rss>)");
    NewsList list;
    ASSERT_EQ(NewsReader::readLiveNewsFeed(document, kBase, list), FeedStatus::Items);
    ASSERT_EQ(list.newsCount, 2);
    // The aggregate order is title, description, link, redirect, creator, pubDate. The redirect is
    // empty because the item has none.
    EXPECT_EQ(list.newsItems[0],
              (NewsItem{u"Harbour reopens after storm"_s, u"<p>Boats are back.</p>"_s, u"http://news.example/harbour"_s,
                        QString(), u"Desk"_s, u"Tue, 03 Jun 2025 09:00:00 GMT"_s}));
}

} // namespace
