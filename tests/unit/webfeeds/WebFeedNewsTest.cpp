#include "webfeeds/WebFeedNews.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

TEST(WebFeedNews, ItemsBecomeHeadlinesWithTheFeedAsTheirSource) {
    WebFeed feed;
    feed.title = u"Harbour Daily"_s;
    const QDateTime june(QDate(2026, 6, 2), QTime(9, 30), Qt::UTC);
    feed.items = {
        {u"Ferry"_s, u"https://h.example/1"_s, u"1"_s, u"New times."_s, u"Mira"_s, june},
        // No title: the summary's start stands in for it.
        {{}, u"https://h.example/2"_s, u"2"_s, u"Lighthouse\nreopens on Monday"_s, {}, std::nullopt},
        // Nothing to show: left out.
        {{}, u"https://h.example/3"_s, u"3"_s, {}, {}, std::nullopt},
        // A link that must never open, in a feed that did not come through the reader.
        {u"Bad"_s, u"javascript:alert(1)"_s, u"4"_s, {}, {}, std::nullopt},
    };
    const QList<NewsItem> named = WebFeedNews::toNewsItems(feed, u"My harbour"_s);
    ASSERT_EQ(named.size(), 3);
    EXPECT_EQ(named[0], (NewsItem{u"Ferry"_s,
                                  u"New times."_s,
                                  u"https://h.example/1"_s,
                                  {},
                                  u"My harbour"_s,
                                  u"Tue, 02 Jun 2026 09:30:00 GMT"_s}));
    EXPECT_EQ(named[1], (NewsItem{u"Lighthouse reopens on Monday"_s,
                                  u"Lighthouse\nreopens on Monday"_s,
                                  u"https://h.example/2"_s,
                                  {},
                                  u"My harbour"_s,
                                  {}}));
    EXPECT_EQ(named[2].link, QString());
    // Without a name of the user's, the feed's own title is the source.
    EXPECT_EQ(WebFeedNews::toNewsItems(feed, {}).front().creator, u"Harbour Daily"_s);
}

TEST(WebFeedNews, DatesAreWrittenInEnglishInUtcWhateverTheZone) {
    const QDateTime east(QDate(2026, 1, 5), QTime(2, 5, 9), Qt::OffsetFromUTC, 3 * 3600);
    EXPECT_EQ(WebFeedNews::dateText(east), u"Sun, 04 Jan 2026 23:05:09 GMT"_s);
}

} // namespace
