#pragma once

#include "feeds/AdItem.h"
#include "feeds/FeedStatus.h"
#include "feeds/NewsItem.h"
#include "feeds/XmlDocument.h"

#include <QString>

namespace zavnews {
class OneCrypt;
}

namespace zavnews::StoredFeedReader {

// Deciphers p to p + ".xml", reads it and deletes the plain copy at once, also on failure, then
// parses the bytes. An unloaded document (with the reason) when any step fails.
XmlDocument readEnciphered(const OneCrypt& crypt, const QString& path);

// The cache and demo readers. Unreadable: the count becomes 0 and the list stays as it was.
// readCachedNewsFeed: any outcome but Unreadable means the window's displayState becomes
// "Cache_News_Extracted"; readCachedAdsFeed: Items means "Cache_Ads_Extracted".
FeedStatus readCachedNewsFeed(const OneCrypt& crypt, const QString& cachePath, const QString& redirectBaseUrl,
                              NewsList& list);
FeedStatus readDemoNewsFeed(const OneCrypt& crypt, const QString& demoDir, const QString& name, NewsList& list);
FeedStatus readCachedAdsFeed(const OneCrypt& crypt, const QString& cachePath, const QString& imagesDir, AdList& list);
FeedStatus readDemoAdsFeed(const OneCrypt& crypt, const QString& demoDir, const QString& name, AdList& list);

} // namespace zavnews::StoredFeedReader
