/*
 * Turns a read web feed into the strip's headlines, one for each item that has some text to show.
 * Dates are written in the fixed English UTC form that the service's feeds use.
 */
#include "webfeeds/WebFeedNews.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/ServerAddress.h"
#include "webfeeds/HtmlText.h"

#include <QLocale>

namespace zavnews::WebFeedNews {

using namespace Qt::StringLiterals;

QString dateText(const QDateTime& time) {
    // The C locale keeps day and month names in English whatever the user's locale is; toUTC() is
    // what makes the closing "GMT" true.
    return QLocale::c().toString(time.toUTC(), u"ddd, dd MMM yyyy HH:mm:ss 'GMT'"_s);
}

QList<NewsItem> toNewsItems(const WebFeed& feed, const QString& feedName) {
    // The source name is worked out once, from the user's name or else the feed title, and set as
    // the creator of every headline.
    const QString name = FeedText::capped(HtmlText::collapseBlanks(feedName.isEmpty() ? feed.title : feedName),
                                          FeedLimits::kLongestLine);
    QList<NewsItem> news;
    news.reserve(feed.items.size());
    for (const WebFeedItem& item : feed.items) {
        QString title = item.title;
        // A missing title falls back to the summary, collapsed to one capped line; an item that is
        // empty in both is skipped.
        if (title.isEmpty())
            title = FeedText::capped(HtmlText::collapseBlanks(item.summary), FeedLimits::kLongestLine);
        if (title.isEmpty())
            continue;
        NewsItem headline;
        headline.title = title;
        headline.description = item.summary;
        // Checked again here: a WebFeed may come from elsewhere than the reader (a cache, a test).
        headline.link = ServerAddress::check(item.link).accepted() ? item.link : QString();
        headline.creator = name;
        if (item.published)
            headline.pubDate = dateText(*item.published);
        news.append(std::move(headline));
    }
    return news;
}

} // namespace zavnews::WebFeedNews
