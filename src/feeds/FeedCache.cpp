#include "feeds/FeedCache.h"

#include "feeds/FeedText.h"
#include "feeds/ServerFileName.h"
#include "feeds/SettingsFileName.h"
#include "net/EncipheredFile.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Title"_s;
const QString kNewsFile = u"XMLNewsFile"_s;
const QString kAdsFile = u"XMLAdsFile"_s;
const QString kLogo = u"ZavnewsLogo"_s;

bool isRegularFile(const QString& path) { return QFileInfo(path).isFile(); }

} // namespace

FeedCache::FeedCache(const OneCrypt& crypt, SettingsStore& settings, QString newsCacheDir, QString adsCacheDir,
                     std::function<void()> recreateDirectories)
    : m_crypt(crypt), m_settings(settings), m_newsCacheDir(std::move(newsCacheDir)),
      m_adsCacheDir(std::move(adsCacheDir)), m_recreateDirectories(std::move(recreateDirectories)) {
    if (!m_recreateDirectories)
        m_recreateDirectories = [this] {
            SafeFile::makeFolders(m_newsCacheDir);
            SafeFile::makeFolders(m_adsCacheDir);
        };
}

QString FeedCache::cacheFileName(const QString& cacheName) {
    return cacheName.chopped(std::min<qsizetype>(4, cacheName.size()));
}

CacheSave FeedCache::saveNewsToCache(const QString& urlnews, const XmlDocument& newsXml) {
    return save(urlnews, newsXml, m_newsCacheDir);
}

CacheSave FeedCache::saveAdsToCache(const QString& urladvt, const XmlDocument& adsXml) {
    return save(urladvt, adsXml, m_adsCacheDir);
}

CacheSave FeedCache::save(const QString& address, const XmlDocument& document, const QString& dir) {
    CacheSave result;
    result.cacheName = FeedText::fileNameOfAddress(FeedText::trimBlanks(address));
    const QString fileName = cacheFileName(result.cacheName);
    // A name of 4 characters or fewer would make the folder itself (or its parent) the target; a
    // name the settings would not take back as plain would make a cache never found again.
    if (SettingsFileName::plain(kNewsFile, fileName).isEmpty() ||
        ServerFileName::accepted(u"a feed cache"_s, fileName).isEmpty()) {
        qCWarning(lcFeeds) << "no cache file name in" << address;
        return result;
    }
    if (!document.isLoaded()) {
        qCWarning(lcFeeds) << "not caching an unloaded feed" << address;
        return result;
    }
    const QString path = dir + fileName;
    const QByteArray bytes = document.sourceBytes();
    // EncipheredFile::store enciphers into a temporary file renamed over the old one, so a crash
    // or a full disk leaves the previous cache whole.
    result.saved = EncipheredFile::store(m_crypt, bytes, path);
    // Only a folder removed under us is worth another try; on a full disk it would fail (and
    // warn) once more.
    if (!result.saved && !QFileInfo(dir).isDir()) {
        qCInfo(lcFeeds) << "cache save failed, making the folders again:" << path;
        m_recreateDirectories();
        result.saved = EncipheredFile::store(m_crypt, bytes, path);
    }
    // A failed save has already said why; the previous file stays.
    if (result.saved)
        qCInfo(lcFeeds) << "cached" << address << "as" << path;
    else
        qCInfo(lcFeeds) << "cache not updated, the previous copy stays:" << path;
    return result;
}

void FeedCache::recordCache(const QString& caption, const QString& newsCacheName, const QString& adsCacheName) {
    const QString newsFile = cacheFileName(newsCacheName);
    const QString adsFile = cacheFileName(adsCacheName);
    if (newsFile.isEmpty() || !isRegularFile(m_newsCacheDir + newsFile)) {
        qCWarning(lcFeeds) << "new news cache missing; keeping the recorded cache";
        return;
    }
    const QString oldNews = SettingsFileName::plain(kNewsFile, m_settings.read(Hive::Machine, kNewsFile));
    const QString oldAds = SettingsFileName::plain(kAdsFile, m_settings.read(Hive::Machine, kAdsFile));
    if (!oldNews.isEmpty() && oldNews != newsFile)
        QFile::remove(m_newsCacheDir + oldNews);
    if (!oldAds.isEmpty() && oldAds != adsFile)
        QFile::remove(m_adsCacheDir + oldAds);
    m_settings.write(Hive::Machine, kTitle, caption);
    m_settings.write(Hive::Machine, kNewsFile, newsFile);
    m_settings.write(Hive::Machine, kAdsFile, adsFile);
    qCInfo(lcFeeds) << "cache recorded:" << caption << newsFile << adsFile;
}

CacheCheck FeedCache::checkCache() const {
    CacheCheck check;
    check.title = m_settings.read(Hive::Machine, kTitle);
    const QString newsFile = SettingsFileName::plain(kNewsFile, m_settings.read(Hive::Machine, kNewsFile));
    const QString adsFile = SettingsFileName::plain(kAdsFile, m_settings.read(Hive::Machine, kAdsFile));
    check.zavnewsLogo = m_settings.read(Hive::Machine, kLogo);
    if (check.title.isEmpty() || newsFile.isEmpty())
        return check;
    check.newsCachePath = m_newsCacheDir + newsFile;
    if (isRegularFile(check.newsCachePath))
        check.newsCachePresent = u"Ok"_s;
    if (check.newsCachePresent.isEmpty())
        return check;
    check.adsCachePath = m_adsCacheDir + adsFile;
    // An empty XMLAdsFile names the folder itself, which is no cache.
    if (isRegularFile(check.adsCachePath))
        check.adsCachePresent = u"Ok"_s;
    return check;
}

} // namespace zavnews
