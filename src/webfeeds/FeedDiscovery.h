#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace zavnews::FeedDiscovery {

// A feed a web page names.
struct FoundFeed {
    QString address; // absolute http/https
    QString title;   // the link's title attribute, plain text; may be empty
    QString type;    // the media type as given, lower case, without parameters

    friend bool operator==(const FoundFeed&, const FoundFeed&) = default;
};

// The <link rel="alternate"> entries of a page whose type is application/rss+xml,
// application/atom+xml, application/feed+json or application/json, in page order, each address
// once. Addresses are resolved against the page's <base href> and pageAddress; only http/https
// ones are kept. The scan is tolerant of broken HTML (quotes optional, any case, attributes in any
// order), skips comments, scripts and styles, reads at most WebFeedLimits::kLargestPageBytes and
// returns at most WebFeedLimits::kMostDiscoveredFeeds entries. The page is read as the encoding its
// byte-order mark or <meta charset> names when Qt knows it, else as UTF-8.
QList<FoundFeed> find(const QByteArray& page, const QUrl& pageAddress);

} // namespace zavnews::FeedDiscovery
