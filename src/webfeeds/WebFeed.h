#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zavnews {

enum class WebFeedFormat { Rss, Rdf, Atom, Json };

// "rss", "rdf", "atom" or "json".
QString webFeedFormatName(WebFeedFormat format);

// One entry of a feed as the ticker keeps it. Texts are plain text, capped to the feed limits;
// link is an absolute http or https address or empty.
struct WebFeedItem {
    QString title;
    QString link;
    QString id; // guid, Atom id, rdf:about or JSON id as given (trimmed); may be empty
    QString summary;
    QString author;
    std::optional<QDateTime> published; // UTC; none when the feed gives no readable date

    friend bool operator==(const WebFeedItem&, const WebFeedItem&) = default;
};

// How often the feed asks to be fetched at most, from the document itself.
struct RefreshHints {
    std::optional<qint64> ttlSeconds;         // RSS <ttl>, given in minutes
    std::optional<qint64> syndicationSeconds; // sy:updatePeriod / sy:updateFrequency

    // The longer of the two: the fetcher should not ask again sooner. None when neither is given.
    std::optional<qint64> minimumIntervalSeconds() const;

    friend bool operator==(const RefreshHints&, const RefreshHints&) = default;
};

// A feed as read: items told apart, newest first, at most WebFeedLimits::kMostItemsPerFeed.
struct WebFeed {
    WebFeedFormat format = WebFeedFormat::Rss;
    QString title;
    QString link; // the site's address (absolute http/https) or empty
    QList<WebFeedItem> items;
    RefreshHints hints;
};

} // namespace zavnews
