// What is kept of the web feeds between runs: the fetch state file (read back as written, bounded,
// a broken file costs the clocks and nothing else) and the enciphered copies under names no server
// chooses.
#include "net/WebFeedStore.h"
#include "net/WebFeedSchedule.h"
#include "net/WebFeedStoreCopy.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A fixed instant passed to load and fromJson, which measure stored next tries against it.
const QDateTime kNow = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// Each entry is keyed by its subscribed address, while a's address field holds a different one, so
// a round trip must keep key and field apart. b covers the failure count, error, gone and notice.
WebFeedStore::States sample() {
    WebFeedState a;
    a.address = u"https://moved.example/feed"_s;
    a.etag = u"W/\"x-1\""_s;
    a.lastModified = u"Sat, 12 Dec 2026 08:00:00 GMT"_s;
    a.lastSuccess = kNow.addSecs(-60);
    a.nextTry = kNow.addSecs(900);
    a.failures = 0;
    a.feedIntervalSeconds = 3600;
    WebFeedState b;
    b.address = u"https://gone.example/rss"_s;
    b.lastError = u"the feed is gone (HTTP status 410)"_s;
    b.failures = 4;
    b.gone = true;
    b.goneNotice = true;
    return {{u"https://feeds.example/a.xml"_s, a}, {u"https://gone.example/rss"_s, b}};
}

TEST(WebFeedStore, aStateFileReadsBackAsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fetch-state.json"_s);
    // save reports success as an empty string; a non-empty one is a problem text.
    ASSERT_TRUE(WebFeedStore::save(path, sample()).isEmpty());
    EXPECT_EQ(WebFeedStore::load(path, kNow), sample());
    // A file that does not exist loads as an empty map rather than failing.
    EXPECT_TRUE(WebFeedStore::load(dir.filePath(u"missing.json"_s), kNow).isEmpty());
}

// Every damaged or unexpected content loads as an empty map, so only the fetch clocks are lost.
// The version row shows that a version other than the one written is refused.
TEST(WebFeedStore, aBrokenOrForeignFileStartsAfresh) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fetch-state.json"_s);
    const QByteArray whole = WebFeedStore::toJson(sample());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", whole.left(whole.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"another version", R"({"version":2,"feeds":{}})"},
        {"feeds not an object", R"({"version":1,"feeds":[]})"},
        {"binary", QByteArray("\x00\xff\xfe{", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        // Truncate ensures no bytes from the previous row remain in the shared file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_TRUE(WebFeedStore::load(path, kNow).isEmpty());
    }
}

// An entry lacking an address, or with one past its cap, is dropped entirely. Other bad fields
// fall back to their defaults while the entry is kept.
TEST(WebFeedStore, fieldsAreBoundedWhenRead) {
    const QString longText = QString(5000, u'x');
    const struct {
        const char* name;
        QString json;
        bool kept;
        // check runs only on a kept entry; rows whose entry must be dropped leave it empty.
        std::function<void(const WebFeedState&)> check;
    } cases[] = {
        {"no address", uR"({"etag":"a"})"_s, false, {}},
        {"an address past its cap", uR"({"address":"%1"})"_s.arg(longText), false, {}},
        {"an ETag past its cap", uR"({"address":"http://a/","etag":"%1"})"_s.arg(longText), true,
         [](const WebFeedState& s) { EXPECT_TRUE(s.etag.isEmpty()); }},
        {"failures past any integer", uR"({"address":"http://a/","failures":"99999999999999999999"})"_s, true,
         [](const WebFeedState& s) { EXPECT_EQ(s.failures, 0); }},
        {"failures as a JSON number are not read", uR"({"address":"http://a/","failures":3})"_s, true,
         [](const WebFeedState& s) { EXPECT_EQ(s.failures, 0); }},
        {"a next try years away comes back to a day", uR"({"address":"http://a/","nextTry":"2099-01-01T00:00:00Z"})"_s,
         true, [](const WebFeedState& s) { EXPECT_EQ(s.nextTry, kNow.addSecs(WebFeedSchedule::kLongestWaitSeconds)); }},
        {"a next try that is no date is at once", uR"({"address":"http://a/","nextTry":"tomorrow"})"_s, true,
         [](const WebFeedState& s) { EXPECT_FALSE(s.nextTry.isValid()); }},
        {"a feed interval past a day is dropped", uR"({"address":"http://a/","feedInterval":"999999999"})"_s, true,
         [](const WebFeedState& s) { EXPECT_FALSE(s.feedIntervalSeconds.has_value()); }},
        {"a notice without gone is no notice", uR"({"address":"http://a/","goneNotice":true})"_s, true,
         [](const WebFeedState& s) { EXPECT_FALSE(s.goneNotice); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray json = (uR"({"version":1,"feeds":{"http://a/":)"_s + c.json + u"}}"_s).toUtf8();
        const WebFeedStore::States states = WebFeedStore::fromJson(json, kNow);
        ASSERT_EQ(states.contains(u"http://a/"_s), c.kept);
        if (c.check)
            c.check(states.value(u"http://a/"_s));
    }
}

// The file name is 32 lowercase hex digits plus ".feed" in the given folder, derived from the key
// alone. The same key always yields the same path, even for an empty key or traversal text.
TEST(WebFeedStoreCopy, copiesAreNamedByADigestOfTheAddressOnly) {
    const QRegularExpression shape(u"^/cache/feeds/[0-9a-f]{32}\\.feed$"_s);
    const QString hostile[] = {u"https://feeds.example/a.xml"_s, u"../../../etc/passwd"_s,
                               u"https://x.example/a/../../b?name=/tmp/x"_s, QString()};
    QStringList names;
    for (const QString& key : hostile) {
        SCOPED_TRACE(key.toStdString());
        const QString path = WebFeedStoreCopy::pathFor(u"/cache/feeds/"_s, key);
        EXPECT_TRUE(shape.match(path).hasMatch()) << path.toStdString();
        EXPECT_EQ(path, WebFeedStoreCopy::pathFor(u"/cache/feeds/"_s, key));
        names << path;
    }
    // If removing duplicates leaves all four paths, no two of these keys share a file name.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), std::size(hostile));
}

// Reading before anything is stored gives nullopt. After store, the title text is not visible on
// disk, yet read returns the original body.
TEST(WebFeedStoreCopy, aCopyIsEncipheredAndAnAlteredOneIsRefused) {
    QTemporaryDir dir;
    const QString path = WebFeedStoreCopy::pathFor(dir.path() + u"/"_s, u"https://feeds.example/a.xml"_s);
    const QByteArray body = "<rss><channel><title>Plain words</title></channel></rss>";
    EXPECT_FALSE(WebFeedStoreCopy::read(path).has_value());
    ASSERT_TRUE(WebFeedStoreCopy::store(path, body));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();
    EXPECT_FALSE(onDisk.contains("Plain words"));
    EXPECT_EQ(WebFeedStoreCopy::read(path), body);

    QByteArray altered = onDisk;
    // Flipping one bit near the end of the file makes read refuse the whole copy instead of
    // returning altered content.
    altered[altered.size() - 3] = char(altered[altered.size() - 3] ^ 0x20);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(altered);
    file.close();
    EXPECT_FALSE(WebFeedStoreCopy::read(path).has_value());
}

} // namespace
