/*
 * Tests of SubscriptionStore, which loads and saves a SubscriptionList as an OPML file at a given
 * path. Each test works in a QTemporaryDir, and contents() and put() read and write raw bytes
 * around the store. A missing file loads as an empty list with no loadProblem. An unreadable file
 * or a folder at the path loads as an empty list with a problem text. The next save() first moves
 * that thing aside to a free name reported by keptCopy(), and writes nothing when no such name is
 * free. save() returns an empty string on success and a message otherwise.
 */
#include "webfeeds/SubscriptionStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

SubscriptionList oneFeed() {
    SubscriptionList list;
    list.add({u"https://a.example/rss"_s, u"A"_s, u"News"_s, {}});
    return list;
}

TEST(SubscriptionStore, LivesInTheUsersConfigFolder) {
    EXPECT_EQ(SubscriptionStore::defaultPath(), qEnvironmentVariable("XDG_CONFIG_HOME") + u"/zavnews/feeds.opml"_s);
}

TEST(SubscriptionStore, ASavedListLoadsBackAndNoFileIsAnEmptyList) {
    QTemporaryDir dir;
    // The path's zavnews folder does not exist yet, so the successful save shows the store creates
    // it.
    SubscriptionStore store(dir.filePath(u"zavnews/feeds.opml"_s));
    EXPECT_TRUE(store.load().isEmpty());
    EXPECT_TRUE(store.loadProblem().isEmpty());
    ASSERT_EQ(store.save(oneFeed()), QString());
    // The saved file must not be readable by group or others.
    EXPECT_EQ(QFile::permissions(store.path()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    SubscriptionStore again(store.path());
    EXPECT_EQ(again.load().feeds(), oneFeed().feeds());
}

// A file the ticker cannot read (a hand edit gone wrong, another reader's odd export) must never be
// overwritten by the next save: it is kept aside first, under a name that replaces nothing.
TEST(SubscriptionStore, AnUnreadableFileIsKeptBeforeTheNextSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"feeds.opml"_s);
    // One input is truncated OPML and the other is well-formed XML that is no OPML; both must load
    // as a problem.
    for (const QByteArray& broken : {QByteArray("<opml><body><outline"), QByteArray("<html/>")}) {
        put(path, broken);
        SubscriptionStore store(path);
        EXPECT_TRUE(store.load().isEmpty());
        EXPECT_FALSE(store.loadProblem().isEmpty());
        EXPECT_EQ(contents(path), broken); // loading alone changes nothing
        ASSERT_EQ(store.save(oneFeed()), QString());
        // The kept copy holds the broken bytes unchanged, so nothing the user had is lost.
        EXPECT_EQ(contents(store.keptCopy()), broken);
        EXPECT_EQ(SubscriptionStore(path).load().feeds(), oneFeed().feeds());
    }
    // The first broken file went to ".unreadable" and the second to ".unreadable-2", since the
    // first name was already taken.
    EXPECT_TRUE(QFile::exists(path + u".unreadable"_s));
    EXPECT_TRUE(QFile::exists(path + u".unreadable-2"_s));
    // Once saved, later saves replace the file as usual.
    SubscriptionStore store(path);
    // This load succeeds, so the save replaces the file normally: no copy is kept and no "-3"
    // appears.
    store.load();
    ASSERT_EQ(store.save(SubscriptionList()), QString());
    EXPECT_TRUE(store.keptCopy().isEmpty());
    EXPECT_FALSE(QFile::exists(path + u".unreadable-3"_s));
}

TEST(SubscriptionStore, WithNoWayToKeepTheUnreadableFileNothingIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"feeds.opml"_s);
    put(path, "broken");
    put(path + u".unreadable"_s, "older");
    // Every kept-copy name from ".unreadable" through ".unreadable-100" is taken before the save.
    for (int n = 2; n <= 100; ++n)
        put(path + u".unreadable-%1"_s.arg(n), "older");
    SubscriptionStore store(path);
    store.load();
    // With no name free the save fails, and both the broken file and the older copy keep their
    // bytes.
    EXPECT_FALSE(store.save(oneFeed()).isEmpty());
    EXPECT_EQ(contents(path), QByteArray("broken"));
    EXPECT_EQ(contents(path + u".unreadable"_s), QByteArray("older"));
}

TEST(SubscriptionStore, AFolderInTheFilesPlaceIsNeitherReadNorReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"feeds.opml"_s);
    // A folder with contents sits where the file should be.
    ASSERT_TRUE(QDir().mkpath(path + u"/inside"_s));
    SubscriptionStore store(path);
    EXPECT_TRUE(store.load().isEmpty());
    EXPECT_FALSE(store.loadProblem().isEmpty());
    // Kept aside whole, then written.
    ASSERT_EQ(store.save(oneFeed()), QString());
    // The whole folder is moved aside, with its contents intact.
    EXPECT_TRUE(QFileInfo(store.keptCopy() + u"/inside"_s).isDir());
    EXPECT_EQ(SubscriptionStore(path).load().feeds(), oneFeed().feeds());
}

} // namespace
