#include "FeedHeadlines.h"

#include "webfeeds/WebFeedNews.h"

#include <algorithm>
#include <limits>

namespace zavnews::FeedHeadlines {

namespace {

struct Placed {
    qint64 time; // ms since the epoch; undated items borrow the time of the item before them
    NewsItem headline;
};

} // namespace

QList<NewsItem> merge(const QList<NamedFeed>& feeds, int perFeed) {
    std::vector<Placed> placed;
    for (const NamedFeed& named : feeds) {
        qint64 before = std::numeric_limits<qint64>::max(); // undated at the top: the newest
        const qsizetype taken = std::min<qsizetype>(named.feed.items.size(), std::max(perFeed, 0));
        for (qsizetype i = 0; i < taken; ++i) {
            const WebFeedItem& item = named.feed.items[i];
            if (item.published)
                before = item.published->toMSecsSinceEpoch();
            // One item at a time, so an item left out costs no other item its date.
            WebFeed one;
            one.title = named.feed.title;
            one.items = {item};
            for (NewsItem& headline : WebFeedNews::toNewsItems(one, named.name)) {
                headline.source = headline.creator; // the popup names the feed, not a site
                placed.push_back({before, std::move(headline)});
            }
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.time > b.time; });
    QList<NewsItem> headlines;
    headlines.reserve(qsizetype(placed.size()));
    for (Placed& p : placed)
        headlines.append(std::move(p.headline));
    return headlines;
}

} // namespace zavnews::FeedHeadlines
