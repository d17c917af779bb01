// Several of the user's feeds on one strip: newest first across feeds, a bounded number of each.
#include "webfeeds/FeedHeadlines.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// A feed whose items are titled by `titles`; an hour of 0 leaves the item undated.
FeedHeadlines::NamedFeed feed(const QString& title, const QList<std::pair<QString, int>>& items) {
    FeedHeadlines::NamedFeed named;
    named.feed.title = title;
    for (const auto& [itemTitle, hour] : items) {
        WebFeedItem item;
        item.title = itemTitle;
        item.id = itemTitle;
        if (hour > 0)
            item.published = QDateTime(QDate(2026, 12, 13), QTime(hour, 0), Qt::UTC);
        named.feed.items.append(item);
    }
    return named;
}

QStringList titles(const QList<NewsItem>& headlines) {
    QStringList out;
    for (const NewsItem& h : headlines)
        out << h.title;
    return out;
}

TEST(FeedHeadlines, feedsTogetherRunNewestFirstEachBounded) {
    const auto rss = feed(u"R"_s, {{u"r9"_s, 9}, {u"r7"_s, 7}, {u"r3"_s, 3}});
    const auto atom = feed(u"A"_s, {{u"a8"_s, 8}, {u"a7"_s, 7}, {u"a1"_s, 1}});
    const auto undated = feed(u"U"_s, {{u"u-top"_s, 0}, {u"u6"_s, 6}, {u"u-after6"_s, 0}, {u"u2"_s, 2}});
    const struct {
        const char* what;
        QList<FeedHeadlines::NamedFeed> feeds;
        int perFeed;
        QStringList expected;
    } cases[] = {
        {"no feeds", {}, 10, {}},
        {"one feed keeps its order", {rss}, 10, {u"r9"_s, u"r7"_s, u"r3"_s}},
        {"two feeds interleave by time; equal times keep the feeds' order",
         {rss, atom},
         10,
         {u"r9"_s, u"a8"_s, u"r7"_s, u"a7"_s, u"r3"_s, u"a1"_s}},
        {"the same feeds the other way round", {atom, rss}, 10, {u"r9"_s, u"a8"_s, u"a7"_s, u"r7"_s, u"r3"_s, u"a1"_s}},
        {"each feed gives only its newest", {rss, atom}, 1, {u"r9"_s, u"a8"_s}},
        {"the bound is on each feed, not on all together", {rss, atom}, 2, {u"r9"_s, u"a8"_s, u"r7"_s, u"a7"_s}},
        {"no bound at all gives nothing", {rss}, 0, {}},
        {"a negative bound gives nothing", {rss}, -3, {}},
        {"undated items stay after their neighbour, at the top when first",
         {rss, undated},
         10,
         {u"u-top"_s, u"r9"_s, u"r7"_s, u"u6"_s, u"u-after6"_s, u"r3"_s, u"u2"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(FeedHeadlines::merge(c.feeds, c.perFeed)), c.expected) << c.what;
}

TEST(FeedHeadlines, eachHeadlineNamesItsOwnFeedAndEmptyItemsCostNoDates) {
    auto named = feed(u"Harbour Daily"_s, {{u"h5"_s, 5}, {QString(), 2}, {u"h-undated"_s, 0}});
    named.name = u"My harbour"_s;
    const auto other = feed(u"Other"_s, {{u"o3"_s, 3}});
    const QList<NewsItem> merged = FeedHeadlines::merge({named, other}, 10);
    // The untitled item without a summary is left out; the undated one after it still borrows its
    // time (2:00), so it follows o3 rather than taking h5's.
    EXPECT_EQ(titles(merged), (QStringList{u"h5"_s, u"o3"_s, u"h-undated"_s}));
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[0].creator, u"My harbour"_s);
    EXPECT_EQ(merged[1].creator, u"Other"_s);
    // The popup names the feed, never the site of its link.
    EXPECT_EQ(merged[0].source, u"My harbour"_s);
    EXPECT_EQ(merged[1].source, u"Other"_s);
}

} // namespace
