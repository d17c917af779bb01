/*
 * Tests StoredFeedReader on news and ads files enciphered with EncipheredFile::store into a
 * temporary directory. The fixture's OneCrypt is used both to write and to read, so the keys
 * match. writeRaw puts bytes on disk without enciphering, and plainCopies lists any *.xml file
 * left behind, to check that no read leaves a deciphered copy. Cached reads resolve redirects
 * against a base; demo reads take a directory and a name and keep redirects raw.
 */
#include "feeds/StoredFeedReader.h"

#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

const QString kBase = u"http://s.example/redirect/"_s;
// The link's leading space shows whether a read trims it.
const QByteArray kNews = "<rss><channel><item><title>one</title><link> http://a/1</link>"
                         "<redirect>r1</redirect></item></channel></rss>";

class StoredFeedReaderTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.path() + u"/"_s + name; }
    void store(const QByteArray& plain, const QString& name) {
        ASSERT_TRUE(EncipheredFile::store(m_crypt, plain, path(name)));
    }
    void writeRaw(const QByteArray& bytes, const QString& name) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Only files ending in .xml count, so the extension-less enciphered files never show up here.
    QStringList plainCopies() const { return QDir(m_dir.path()).entryList({u"*.xml"_s}, QDir::Files); }

    OneCrypt m_crypt;
    QTemporaryDir m_dir;
};

// A one-entry list lets each test see whether a read zeroed the count or dropped the old entry.
NewsList previousList() {
    NewsList list;
    list.newsItems = {NewsItem{u"old"_s, {}, {}, {}, {}, {}}};
    list.newsCount = 1;
    return list;
}

TEST_F(StoredFeedReaderTest, CacheReadDecipheresAndKeepsLinkUntrimmed) {
    store(kNews, u"sport"_s);
    NewsList list;
    ASSERT_EQ(StoredFeedReader::readCachedNewsFeed(m_crypt, path(u"sport"_s), kBase, list), FeedStatus::Items);
    ASSERT_EQ(list.newsCount, 1);
    // A cache read keeps the leading space of the link but still prefixes the base to the relative
    // redirect.
    EXPECT_EQ(list.newsItems[0].link, u" http://a/1"_s);
    EXPECT_EQ(list.newsItems[0].redirect, kBase + u"r1"_s);
    EXPECT_TRUE(plainCopies().isEmpty());

    store(kNews, u"demonews"_s);
    // A demo read takes the directory with its trailing slash and the file name separately, and
    // leaves "r1" unresolved.
    ASSERT_EQ(StoredFeedReader::readDemoNewsFeed(m_crypt, m_dir.path() + u"/"_s, u"demonews"_s, list),
              FeedStatus::Items);
    EXPECT_EQ(list.newsItems[0].redirect, u"r1"_s);
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(StoredFeedReaderTest, UnreadableFilesZeroTheCountKeepTheListAndLeaveNoPlainCopy) {
    store(kNews, u"good"_s);
    QFile good(path(u"good"_s));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray enciphered = good.readAll();
    good.close();

    // The failing inputs are half an enciphered file, a byte near its end with one bit flipped,
    // plain unenciphered XML, enciphered malformed XML, an enciphered document with an unsupported
    // encoding declaration, and a missing file.
    writeRaw(enciphered.left(enciphered.size() / 2), u"truncated"_s);
    QByteArray flipped = enciphered;
    flipped[flipped.size() - 5] = char(flipped[flipped.size() - 5] ^ 0x40);
    writeRaw(flipped, u"corrupt"_s);
    writeRaw(kNews, u"plain"_s); // written by something else
    store("<rss><channel><item>unclosed</channel></rss>", u"badxml"_s);
    store("<?xml version=\"1.0\" encoding=\"ebcdic-cp-us\"?><r/>", u"badencoding"_s);

    for (const QString& name :
         {u"truncated"_s, u"corrupt"_s, u"plain"_s, u"badxml"_s, u"badencoding"_s, u"missing"_s}) {
        // Every case must give Unreadable, zero newsCount and the ads count of 3, keep the old
        // news entry, and leave no .xml file behind.
        NewsList news = previousList();
        EXPECT_EQ(StoredFeedReader::readCachedNewsFeed(m_crypt, path(name), kBase, news), FeedStatus::Unreadable)
            << name.toStdString();
        EXPECT_EQ(news.newsCount, 0);
        EXPECT_EQ(news.newsItems.size(), 1);

        AdList ads;
        ads.adCount = 3;
        EXPECT_EQ(StoredFeedReader::readCachedAdsFeed(m_crypt, path(name), u"/img/"_s, ads), FeedStatus::Unreadable);
        EXPECT_EQ(ads.adCount, 0);
        EXPECT_TRUE(plainCopies().isEmpty()) << name.toStdString();
    }
}

// Unlike a live read, a cached feed without an item keeps both the previous count and the previous
// entries.
TEST_F(StoredFeedReaderTest, CachedFeedWithoutItemLeavesThePreviousList) {
    store("<rss><channel><title>quiet</title></channel></rss>", u"quiet"_s);
    NewsList list = previousList();
    EXPECT_EQ(StoredFeedReader::readCachedNewsFeed(m_crypt, path(u"quiet"_s), kBase, list), FeedStatus::NoItems);
    EXPECT_EQ(list.newsCount, 1);
    EXPECT_EQ(list.newsItems[0].title, u"old"_s);
}

TEST_F(StoredFeedReaderTest, AdsCacheAndDemo) {
    store("<ads><channel><background>http://s/pics/bg.jpg</background>"
          "<item><link> pics/a.gif</link><order>1</order><subexp> big.jpg </subexp></item></channel></ads>",
          u"ads"_s);
    AdList list;
    ASSERT_EQ(StoredFeedReader::readCachedAdsFeed(m_crypt, path(u"ads"_s), u"/img/"_s, list), FeedStatus::Items);
    EXPECT_EQ(list.cachedBackgroundPath, u"/img/bg.jpg"_s);
    EXPECT_EQ(list.adItems[0].link, u"pics/a.gif"_s);
    EXPECT_EQ(list.adItems[0].subexp, u"big.jpg"_s);

    // A demo read of the same file into the reused list keeps the link's leading space and leaves
    // subexp empty.
    ASSERT_EQ(StoredFeedReader::readDemoAdsFeed(m_crypt, m_dir.path() + u"/"_s, u"ads"_s, list), FeedStatus::Items);
    EXPECT_EQ(list.adItems[0].link, u" pics/a.gif"_s);
    EXPECT_TRUE(list.adItems[0].subexp.isEmpty());
    EXPECT_TRUE(plainCopies().isEmpty());
}

} // namespace
