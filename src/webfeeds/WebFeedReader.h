#pragma once

#include "webfeeds/WebFeed.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zavnews::WebFeedReader {

struct Reading {
    std::optional<WebFeed> feed;
    QString error; // why there is no feed, for the log and the Feeds page
};

// Reads an RSS 0.9x/2.0, RSS 1.0 (RDF), Atom 1.0 or JSON Feed document, told apart by its content
// (a JSON object, else the XML root: `rss`, `rdf:RDF`, `feed`). XML goes through the service feeds'
// reader (any encoding it accepts, no DTD or external entities, bounded nesting). Relative links
// are resolved against xml:base and feedAddress. The items are told apart, ordered and bounded
// (ItemOrder::arrange, WebFeedLimits::kMostItemsPerFeed). Documents larger than
// WebFeedLimits::kLargestFeedBytes are refused unread. Pure and reentrant: it touches no shared
// state, so a worker thread may call it.
Reading read(const QByteArray& bytes, const QUrl& feedAddress);

} // namespace zavnews::WebFeedReader
