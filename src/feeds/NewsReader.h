#pragma once

#include "feeds/FeedStatus.h"
#include "feeds/NewsItem.h"
#include "feeds/XmlDocument.h"

#include <optional>

namespace zavnews::NewsReader {

// The headlines of a news document under one reader's rules: the document element's first child
// is the channel, items run from its first `item` child to its last child whatever their names.
// Live: link trimmed, relative redirect made absolute on redirectBase. Cache: the same without
// trimming. Demo: everything as read. No result when there is no `item` (or no channel).
std::optional<QList<NewsItem>> readItems(const XmlDocument& document, FeedSource source, const QString& redirectBase);

// Reads a document into the window's list. Items: list replaced. No items: a live read sets
// newsCount to 0 (the old list stays allocated), a cache or demo read changes nothing.
// An unloaded document: newsCount 0, Unreadable.
FeedStatus readNewsDocument(const XmlDocument& document, FeedSource source, const QString& redirectBase,
                            NewsList& list);

// The live reader: redirectBase is redirectBaseUrl, or archiveRedirectBaseUrl for an archive day.
inline FeedStatus readLiveNewsFeed(const XmlDocument& newsXml, const QString& redirectBase, NewsList& list) {
    return readNewsDocument(newsXml, FeedSource::Live, redirectBase, list);
}

} // namespace zavnews::NewsReader
