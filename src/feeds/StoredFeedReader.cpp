/*
 * Reads the enciphered cache and demo feeds back into the window's lists. readEnciphered deciphers
 * one file through EncipheredFile and parses it. The four readers hand that document to the news
 * or ads reader with the matching FeedSource. A file that cannot be deciphered or parsed arrives
 * there unloaded, which readNewsDocument reports as Unreadable.
 */
#include "feeds/StoredFeedReader.h"

#include "feeds/AdsReader.h"
#include "feeds/NewsReader.h"
#include "net/EncipheredFile.h"
#include "platform/Log.h"

namespace zavnews::StoredFeedReader {

using namespace Qt::StringLiterals;

XmlDocument readEnciphered(const OneCrypt& crypt, const QString& path) {
    const std::optional<QByteArray> plain = EncipheredFile::read(crypt, path);
    if (!plain) {
        qCWarning(lcFeeds) << "cannot decipher" << path;
        return {};
    }
    XmlDocument document = XmlDocument::parse(*plain);
    // A failed parse still returns the document, so the caller sees it unloaded and its reason
    // stays in errorText.
    if (!document.isLoaded())
        qCWarning(lcFeeds) << "cannot parse" << path << document.errorText();
    return document;
}

FeedStatus readCachedNewsFeed(const OneCrypt& crypt, const QString& cachePath, const QString& redirectBaseUrl,
                              NewsList& list) {
    return NewsReader::readNewsDocument(readEnciphered(crypt, cachePath), FeedSource::Cache, redirectBaseUrl, list);
}

FeedStatus readDemoNewsFeed(const OneCrypt& crypt, const QString& demoDir, const QString& name, NewsList& list) {
    // Demo news needs no redirect base, because the Demo rules leave redirects as read.
    return NewsReader::readNewsDocument(readEnciphered(crypt, demoDir + name), FeedSource::Demo, QString(), list);
}

FeedStatus readCachedAdsFeed(const OneCrypt& crypt, const QString& cachePath, const QString& imagesDir, AdList& list) {
    // Cached ads get no link base but do get the images folder; demo ads below get neither.
    return AdsReader::readAdsDocument(readEnciphered(crypt, cachePath), FeedSource::Cache, QString(), imagesDir, list);
}

FeedStatus readDemoAdsFeed(const OneCrypt& crypt, const QString& demoDir, const QString& name, AdList& list) {
    return AdsReader::readAdsDocument(readEnciphered(crypt, demoDir + name), FeedSource::Demo, QString(), QString(),
                                      list);
}

} // namespace zavnews::StoredFeedReader
