#pragma once

#include "feeds/XmlDocument.h"

#include <QString>

#include <functional>

namespace zavnews {

class OneCrypt;
class SettingsStore;

// What checkCache found.
struct CacheCheck {
    QString title;            // `Title`: caption of the cached category
    QString newsCachePresent; // "Ok" or empty
    QString adsCachePresent;  // "Ok" or empty
    QString newsCachePath;    // set when `Title` and `XMLNewsFile` are both set
    QString adsCachePath;     // set when the news cache is present
    QString zavnewsLogo;      // `ZavnewsLogo`: the product logo for the cached strip
};

// Result of a cache save: the name the window keeps as newsCacheName/adsCacheName.
struct CacheSave {
    QString cacheName; // file name of the feed address, e.g. "sport.xml"
    bool saved = false;
};

// The enciphered copies of the last live category's feeds and the machine settings naming them.
class FeedCache {
public:
    // recreateDirectories makes the data folders again after a failed save; by default the
    // two cache folders are made.
    FeedCache(const OneCrypt& crypt, SettingsStore& settings, QString newsCacheDir, QString adsCacheDir,
              std::function<void()> recreateDirectories = {});

    // Stores the document's bytes enciphered as newsCacheDir + cacheFileName(name), where name is
    // the file name of the trimmed feed address. The file is replaced atomically; a failed save
    // is tried once more after the folders were made again, and otherwise leaves the old file.
    CacheSave saveNewsToCache(const QString& urlnews, const XmlDocument& newsXml);
    CacheSave saveAdsToCache(const QString& urladvt, const XmlDocument& adsXml);

    // After a live strip: records `Title`, `XMLNewsFile`, `XMLAdsFile` and deletes the superseded
    // files. When the new news cache file is not on disk (its save failed), nothing changes, so
    // the user keeps the previous cache instead of none.
    void recordCache(const QString& caption, const QString& newsCacheName, const QString& adsCacheName);

    CacheCheck checkCache() const;

    // The enciphered file's name for a cache name: without its last 4 characters (".xml").
    static QString cacheFileName(const QString& cacheName);

private:
    CacheSave save(const QString& address, const XmlDocument& document, const QString& dir);

    const OneCrypt& m_crypt;
    SettingsStore& m_settings;
    QString m_newsCacheDir;
    QString m_adsCacheDir;
    std::function<void()> m_recreateDirectories;
};

} // namespace zavnews
