/*
 * Tests FeedCache, which saves news and ads documents enciphered with OneCrypt into separate cache
 * folders under a name taken from the feed address. It also records the current cache names in the
 * machine settings hive and reports which recorded files exist. Saves are checked by reading them
 * back through StoredFeedReader. Failures are produced with a file size limit and with a recreate
 * callback that FeedCache calls before a second attempt. The SettingsFileName checks keep every
 * file name that comes from settings a plain name directly inside its folder.
 */
#include "feeds/FeedCache.h"
#include "feeds/SettingsFileName.h"

#include "feeds/StoredFeedReader.h"
#include "net/OneCrypt.h"

#include "FakeSettingsStore.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// A one-item feed, so a successful read-back gives a count of 1.
const QByteArray kFeed = "<rss><channel><item><title>one</title></item></channel></rss>";

class FeedCacheTest : public testing::Test {
protected:
    // Both cache folders exist from the start unless a test removes them.
    FeedCacheTest() {
        QDir().mkpath(m_news);
        QDir().mkpath(m_ads);
    }
    // The recreate callback is empty by default; tests of a failed first save pass their own.
    FeedCache cache(std::function<void()> recreate = {}) {
        return FeedCache(m_crypt, m_settings, m_news, m_ads, std::move(recreate));
    }
    QString machine(const QString& name) const { return m_settings.read(Hive::Machine, name); }
    static void touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Reads the stored file back with the same OneCrypt and returns the item count from a fresh,
    // empty list.
    static int titleCount(const OneCrypt& crypt, const QString& path) {
        NewsList list;
        StoredFeedReader::readCachedNewsFeed(crypt, path, {}, list);
        return list.newsCount;
    }

    OneCrypt m_crypt;
    test::FakeSettingsStore m_settings;
    QTemporaryDir m_dir;
    QString m_news = m_dir.path() + u"/cache/news/"_s;
    QString m_ads = m_dir.path() + u"/cache/ads/"_s;
};

TEST_F(FeedCacheTest, SaveStoresTheFeedEncipheredUnderTheAddressName) {
    FeedCache feeds = cache();
    // The address is padded and ends in a newline. After trimming, the cache name is the last path
    // piece "sport.xml", and the file is stored as "sport", without ".xml".
    const CacheSave save = feeds.saveNewsToCache(u" http://s/live/sport.xml \n"_s, XmlDocument::parse(kFeed));
    EXPECT_TRUE(save.saved);
    EXPECT_EQ(save.cacheName, u"sport.xml"_s);
    EXPECT_EQ(QDir(m_news).entryList(QDir::Files), QStringList{u"sport"_s});
    EXPECT_EQ(titleCount(m_crypt, m_news + u"sport"_s), 1);

    // Replacing keeps exactly one file, now with the new content.
    const QByteArray two = "<rss><channel><item/><item/></channel></rss>";
    // The second document has two items, so a count of 2 shows the content was replaced.
    EXPECT_TRUE(feeds.saveNewsToCache(u"http://s/live/sport.xml"_s, XmlDocument::parse(two)).saved);
    EXPECT_EQ(QDir(m_news).entryList(QDir::Files), QStringList{u"sport"_s});
    EXPECT_EQ(titleCount(m_crypt, m_news + u"sport"_s), 2);
}

TEST_F(FeedCacheTest, KeepsTheFeedInItsOwnEncoding) {
    QByteArray arabic = "<?xml version=\"1.0\" encoding=\"windows-1256\"?><rss><channel><item><title>";
    arabic += "\xC7\xE1\xCE\xC8\xD1"; // "الخبر"
    arabic += "</title></item></channel></rss>";
    // The ads save is read back with the news reader to check that the title survives in its own
    // encoding.
    ASSERT_TRUE(cache().saveAdsToCache(u"http://s/ads/a1.xml"_s, XmlDocument::parse(arabic)).saved);
    NewsList list;
    StoredFeedReader::readCachedNewsFeed(m_crypt, m_ads + u"a1"_s, {}, list);
    ASSERT_EQ(list.newsCount, 1);
    EXPECT_EQ(list.newsItems[0].title, u"الخبر"_s);
}

TEST_F(FeedCacheTest, SecondAttemptAfterTheFoldersAreMadeAgain) {
    // Removes both cache folders so the first save attempt fails.
    QDir(m_dir.path() + u"/cache"_s).removeRecursively();
    int recreated = 0;
    // The callback counts its calls and recreates only the news folder.
    FeedCache feeds = cache([&] {
        ++recreated;
        QDir().mkpath(m_news);
    });
    EXPECT_TRUE(feeds.saveNewsToCache(u"http://s/live/world.xml"_s, XmlDocument::parse(kFeed)).saved);
    // Exactly one retry is made.
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(titleCount(m_crypt, m_news + u"world"_s), 1);
}

TEST_F(FeedCacheTest, FailedSavesLeaveTheOldFileWhole) {
    // A callback that does nothing means the retry meets the same full disk.
    FeedCache feeds = cache([] {});
    ASSERT_TRUE(feeds.saveNewsToCache(u"http://s/live/world.xml"_s, XmlDocument::parse(kFeed)).saved);
    // A full disk makes both attempts fail; the old copy must stay readable.
    CacheSave failed;
    {
        // The zero-byte limit holds only inside this scope and is lifted at the closing brace,
        // before the checks read the file.
        const test::FileSizeLimit full(0);
        ASSERT_TRUE(full.set());
        failed =
            feeds.saveNewsToCache(u"http://s/live/world.xml"_s, XmlDocument::parse("<r><c><item/><item/></c></r>"));
    }
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(titleCount(m_crypt, m_news + u"world"_s), 1);
    // No temporary or second file remains beside the old one.
    EXPECT_EQ(QDir(m_news).entryList(QDir::Files), QStringList{u"world"_s});
}

TEST_F(FeedCacheTest, NamesThatCannotMakeAFileAreNotSaved) {
    FeedCache feeds = cache();
    // None of these addresses gives a name FeedCache accepts: one ends in a slash, one has no
    // folder part, one has no extension, and two have names starting with dots.
    for (const QString& address :
         {u"http://s/live/"_s, u"nofolder.xml"_s, u"http://s/rss"_s, u"http://s/..abcd"_s, u"http://s/.xml"_s}) {
        EXPECT_FALSE(feeds.saveNewsToCache(address, XmlDocument::parse(kFeed)).saved) << address.toStdString();
    }
    // Hidden files are listed too, so a leftover dot file would fail this check.
    EXPECT_TRUE(QDir(m_news).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(m_dir.path() + u"/cache"_s).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FeedCacheTest, RecordCacheSwitchesNamesAndDeletesTheSupersededFiles) {
    m_settings.machine = {{u"Title"_s, u"Sport"_s}, {u"XMLNewsFile"_s, u"sport"_s}, {u"XMLAdsFile"_s, u"sportads"_s}};
    touch(m_news + u"sport"_s);
    touch(m_ads + u"sportads"_s);
    touch(m_news + u"world"_s);
    // A null ads name means the new cache has no ads file, so the setting becomes empty and the
    // old ads file goes.
    cache().recordCache(u"World"_s, u"world.xml"_s, QString());
    EXPECT_EQ(machine(u"Title"_s), u"World"_s);
    EXPECT_EQ(machine(u"XMLNewsFile"_s), u"world"_s);
    EXPECT_EQ(machine(u"XMLAdsFile"_s), QString());
    EXPECT_FALSE(QFile::exists(m_news + u"sport"_s));
    EXPECT_FALSE(QFile::exists(m_ads + u"sportads"_s));
    EXPECT_TRUE(QFile::exists(m_news + u"world"_s));
}

TEST_F(FeedCacheTest, RecordCacheKeepsTheOldCacheWhenTheNewOneWasNotSaved) {
    m_settings.machine = {{u"Title"_s, u"Sport"_s}, {u"XMLNewsFile"_s, u"sport"_s}, {u"XMLAdsFile"_s, u"sportads"_s}};
    touch(m_news + u"sport"_s);
    touch(m_ads + u"sportads"_s);
    // Neither the world news file nor the worldads file exists, so recordCache keeps the title and
    // file names and deletes nothing.
    cache().recordCache(u"World"_s, u"world.xml"_s, u"worldads.xml"_s);
    EXPECT_EQ(machine(u"Title"_s), u"Sport"_s);
    EXPECT_EQ(machine(u"XMLNewsFile"_s), u"sport"_s);
    EXPECT_TRUE(QFile::exists(m_news + u"sport"_s));
    EXPECT_TRUE(QFile::exists(m_ads + u"sportads"_s));
}

TEST_F(FeedCacheTest, FileSettingsThatAreNotPlainNamesNeverReachOutsideTheFolder) {
    // Anyone who can write the shared machine hive could aim a delete at another user's files.
    QTemporaryDir outside;
    const QString victim = outside.filePath(u"victim"_s);
    touch(victim);
    // Relative path from the news folder to the outside file; it starts with "..".
    const QString up = QDir(m_news).relativeFilePath(victim);
    ASSERT_TRUE(up.startsWith(u".."_s));
    // The values are a relative climb, an absolute path, a backslash climb, a control character,
    // and the dot names.
    for (const QString& bad : {up, victim, u"..\\victim"_s, u"sp\x01ort"_s, u".."_s, u"."_s}) {
        SCOPED_TRACE(bad.toStdString());
        // Recreated each round because recording World needs the world file to be present.
        touch(m_news + u"world"_s);
        m_settings.machine = {{u"Title"_s, u"Sport"_s}, {u"XMLNewsFile"_s, bad}, {u"XMLAdsFile"_s, bad}};
        const CacheCheck check = cache().checkCache();
        EXPECT_TRUE(check.newsCachePresent.isEmpty());
        // The bad values must neither be deleted through nor block recording the new world name.
        cache().recordCache(u"World"_s, u"world.xml"_s, QString());
        EXPECT_TRUE(QFile::exists(victim));
        EXPECT_EQ(machine(u"XMLNewsFile"_s), u"world"_s);
    }
}

TEST(SettingsFileName, PlainNamesOnly) {
    const std::pair<QString, QString> cases[] = {
        {u"sport"_s, u"sport"_s},     {u"defaultnews"_s, u"defaultnews"_s},
        {u"a.b-c_d"_s, u"a.b-c_d"_s}, {QString(), QString()},
        {u"."_s, QString()},          {u".."_s, QString()},
        {u"a/b"_s, QString()},        {u"/etc/passwd"_s, QString()},
        {u"a\\b"_s, QString()},       {u"x..y"_s, QString()},
        {u"tab\there"_s, QString()},  {u"nl\n"_s, QString()},
        {u"del\x7F"_s, QString()},    {u"عاجل"_s, u"عاجل"_s},
    };
    // plain returns the value when it is a single name of printable characters, non-Latin ones
    // included, and an empty string otherwise.
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(SettingsFileName::plain(u"XMLNewsFile"_s, value), expected) << value.toStdString();
    // directlyIn accepts a path only when the part after the folder is one plain file name.
    EXPECT_TRUE(SettingsFileName::directlyIn(u"/d/images/logo.gif"_s, u"/d/images/"_s));
    EXPECT_FALSE(SettingsFileName::directlyIn(u"/d/images/../logo.gif"_s, u"/d/images/"_s));
    EXPECT_FALSE(SettingsFileName::directlyIn(u"/d/images/sub/logo.gif"_s, u"/d/images/"_s));
    EXPECT_FALSE(SettingsFileName::directlyIn(u"/d/other/logo.gif"_s, u"/d/images/"_s));
    EXPECT_FALSE(SettingsFileName::directlyIn(u"/d/images/"_s, u"/d/images/"_s));
}

TEST_F(FeedCacheTest, CheckCache) {
    touch(m_news + u"sport"_s);
    touch(m_ads + u"sportads"_s);
    touch(m_news + u"defaultnews"_s);
    struct Case {
        QString title, newsFile, adsFile;
        QString newsPresent, adsPresent;
    };
    const QString ok = u"Ok"_s;
    // News counts as present only with a title and an existing file, and without it ads are absent
    // too. "gone" and "defaultexp" are never created, so those ads are absent.
    const Case cases[] = {
        {u"Sport"_s, u"sport"_s, u"sportads"_s, ok, ok},
        {u"Sport"_s, u"sport"_s, QString(), ok, QString()}, // no ads feed: the folder is no file
        {u"Sport"_s, u"sport"_s, u"gone"_s, ok, QString()},
        {QString(), u"sport"_s, u"sportads"_s, QString(), QString()},
        {u"Sport"_s, QString(), u"sportads"_s, QString(), QString()},
        {u"Sport"_s, u"gone"_s, u"sportads"_s, QString(), QString()},
        {u"Demo News"_s, u"defaultnews"_s, u"defaultexp"_s, ok, QString()},
    };
    for (const Case& c : cases) {
        m_settings.machine = {{u"Title"_s, c.title},
                              {u"XMLNewsFile"_s, c.newsFile},
                              {u"XMLAdsFile"_s, c.adsFile},
                              {u"ZavnewsLogo"_s, u"/img/logo.gif"_s}};
        const CacheCheck check = cache().checkCache();
        EXPECT_EQ(check.newsCachePresent, c.newsPresent) << c.newsFile.toStdString();
        EXPECT_EQ(check.adsCachePresent, c.adsPresent) << c.adsFile.toStdString();
        // The logo setting is passed through whatever state the cache is in.
        EXPECT_EQ(check.zavnewsLogo, u"/img/logo.gif"_s);
        if (!c.newsPresent.isEmpty()) {
            // The reported path is the news folder joined with the recorded file name.
            EXPECT_EQ(check.newsCachePath, m_news + c.newsFile);
        }
    }
}

} // namespace
