/*
 * Tests FeedDiscovery::find, which scans a page's HTML bytes for alternate feed links and returns
 * each one's address resolved against the page URL, with its title and type. The cases are a
 * fixture page, malformed or hidden markup that must give nothing, a cap on how many feeds are
 * returned, and a page in a declared single-byte encoding.
 */
#include "webfeeds/FeedDiscovery.h"
#include "webfeeds/WebFeedLimits.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zavnews::FeedDiscovery {
// Found by argument lookup when a comparison fails.
void PrintTo(const FoundFeed& f, std::ostream* out) {
    *out << '{' << f.address.toStdString() << " | " << f.title.toStdString() << " | " << f.type.toStdString() << '}';
}
} // namespace zavnews::FeedDiscovery

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// The page yields four feeds, each listed once, with every href turned into an absolute https
// address on the page's host. A link without a title gives a null title.
TEST(FeedDiscovery, AlternateFeedLinksOfAPageAreFoundOnceAndResolved) {
    QFile file(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/webfeeds/page.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<FeedDiscovery::FoundFeed> found =
        FeedDiscovery::find(file.readAll(), QUrl(u"https://harbour.example/index.html"_s));
    const QList<FeedDiscovery::FoundFeed> expected{
        {u"https://harbour.example/site/feeds/rss.xml"_s, u"Harbour & Port – news"_s, u"application/rss+xml"_s},
        {u"https://harbour.example/atom.xml"_s, u"Atom"_s, u"application/atom+xml"_s},
        {u"https://harbour.example/feed.json"_s, u"JSON \"feed\""_s, u"application/feed+json"_s},
        {u"https://harbour.example/site/api/news.json"_s, QString(), u"application/json"_s},
    };
    EXPECT_EQ(found, expected);
}

// Each case is cut off, lacks a usable href, or hides the link inside a comment or a script. Each
// must give an empty list rather than a partial result.
TEST(FeedDiscovery, BrokenAndHostilePagesEndTheScanCleanly) {
    const QUrl page(u"https://p.example/"_s);
    const QByteArray cases[] = {
        "",
        "<",
        "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"/never-closed",
        "<!-- never closed <link rel=alternate type=application/rss+xml href=/x>",
        "<script><link rel=alternate type=application/rss+xml href=/x>",
        "<link rel=alternate type=application/rss+xml>",
        "<link rel= type= href=>",
    };
    for (const QByteArray& html : cases)
        EXPECT_TRUE(FeedDiscovery::find(html, page).isEmpty()) << html.constData();

    // A page of nothing but feed links gives a bounded list.
    QByteArray many;
    // The page holds kMostDiscoveredFeeds + 10 distinct links, and the result stops at
    // kMostDiscoveredFeeds.
    for (int i = 0; i < WebFeedLimits::kMostDiscoveredFeeds + 10; ++i)
        many += "<link rel=alternate type=application/rss+xml href=/f" + QByteArray::number(i) + ">";
    EXPECT_EQ(FeedDiscovery::find(many, page).size(), WebFeedLimits::kMostDiscoveredFeeds);
}

TEST(FeedDiscovery, ThePageIsReadInTheEncodingItDeclares) {
    const QByteArray latin1 = "<meta charset=\"iso-8859-1\"><link rel=alternate type=application/rss+xml "
                              "href=/f title=\"Caf\xE9\">";
    const QList<FeedDiscovery::FoundFeed> found = FeedDiscovery::find(latin1, QUrl(u"http://c.example/"_s));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].title, u"Café"_s);
    EXPECT_EQ(found[0].address, u"http://c.example/f"_s);
}

} // namespace
