// The refresher over many web feeds: fetching and reading on worker threads, results on the GUI
// thread, revalidation on the next round, moved and gone feeds, copies shown offline after a
// restart, copies of dropped feeds removed, bounded concurrency and a prompt, clean stop.
#include "DownloadTestSupport.h"
#include "FixtureServer.h"
#include "WebFeedTestSupport.h"

#include "net/WebFeedRefresher.h"
#include "net/WebFeedStore.h"
#include "net/WebFeedStoreCopy.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

// Start of the injected clock; m_now begins here and the tests move it forward to make feeds due.
const QDateTime kStart = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// One feedRead delivery as the fixture records it: the key, the content when it is a QByteArray
// (empty otherwise), whether it came from a kept copy, and whether the slot ran on the
// application's thread.
struct Read {
    QString key;
    QByteArray content;
    bool fromCopy = false;
    bool onGuiThread = false;
};

// Four feeds that behave differently: /a revalidates by ETag, /b by Last-Modified and is served
// gzip, /c answers 410, and /d moves by 301 to /d2, which revalidates by ETag. Each conditional
// route answers 304 only for exactly the validator it issued.
class WebFeedRefresherTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.start());
        ASSERT_TRUE(m_dir.isValid());
        m_server.answer(u"/a"_s, [](const RecordedRequest& req) {
            if (req.header("If-None-Match") == "\"a1\"")
                return FixtureAnswer{304, {}, {}, {}};
            return FixtureAnswer{200, kRss, "application/rss+xml", {{"ETag", "\"a1\""}}};
        });
        m_server.answer(u"/b"_s, [](const RecordedRequest& req) {
            if (req.header("If-Modified-Since") == "Sat, 12 Dec 2026 08:00:00 GMT")
                return FixtureAnswer{304, {}, {}, {}};
            return FixtureAnswer{200,
                                 deflated(kRss, true),
                                 "application/rss+xml",
                                 {{"Content-Encoding", "gzip"}, {"Last-Modified", "Sat, 12 Dec 2026 08:00:00 GMT"}}};
        });
        m_server.serve(u"/c"_s, "removed", 410, "text/plain");
        m_server.redirect(u"/d"_s, m_server.url(u"/d2"_s), 301);
        m_server.answer(u"/d2"_s, [](const RecordedRequest& req) {
            if (req.header("If-None-Match") == "\"d1\"")
                return FixtureAnswer{304, {}, {}, {}};
            return FixtureAnswer{200, kRss, "application/rss+xml", {{"ETag", "\"d1\""}}};
        });
    }

    QStringList feeds() const {
        return {m_server.url(u"/a"_s), m_server.url(u"/b"_s), m_server.url(u"/c"_s), m_server.url(u"/d"_s)};
    }

    // The state file and copy folder live in the temporary folder. The check interval is an hour,
    // so no round starts by timer during a test and rounds begin only through start() or
    // checkDue().
    WebFeedRefresherSettings settings(int maxConcurrent = 4) const {
        WebFeedRefresherSettings s;
        s.stateFile = m_dir.filePath(u"fetch-state.json"_s);
        s.copyFolder = m_dir.path() + u"/copies/"_s;
        s.userAgent = u"ZavnewsTest/1.0"_s;
        s.download = shortLimits();
        s.download.maxBodyBytes = 1024 * 1024;
        s.maxConcurrent = maxConcurrent;
        s.checkIntervalMs = 3600 * 1000; // the tests call checkDue() themselves
        s.saveDelayMs = 0;
        return s;
    }

    // Builds a refresher with these settings, the counting reader and a clock that reads m_now, so
    // moving m_now makes feeds due. The feedRead slot notes whether it ran on qApp's thread, which
    // the tests require of every delivery.
    std::unique_ptr<WebFeedRefresher> refresher(int maxConcurrent = 4) {
        auto r =
            std::make_unique<WebFeedRefresher>(settings(maxConcurrent), m_reader.reader(), [this] { return m_now; });
        QObject::connect(r.get(), &WebFeedRefresher::feedRead, r.get(),
                         [this](const QString& key, const WebFeedReading& reading, bool fromCopy) {
                             const auto* content = std::any_cast<QByteArray>(&reading.content);
                             m_reads.append({key, content ? *content : QByteArray(), fromCopy,
                                             QThread::currentThread() == qApp->thread()});
                         });
        return r;
    }

    // Spins the event loop until isBusy() turns false, so results posted to the GUI thread get
    // delivered meanwhile; returns false after 20 seconds.
    static bool waitIdle(const WebFeedRefresher& r) {
        return QTest::qWaitFor([&r] { return !r.isBusy(); }, 20000);
    }

    // The tests rely on clearRequests() resetting these per-path counts as well.
    int requestsTo(const QString& path) const { return m_server.requestCount(path); }

    FixtureServer m_server;
    QTemporaryDir m_dir;
    CountingReader m_reader;
    QDateTime m_now = kStart;
    QList<Read> m_reads;
};

// The first round reads /a, /b and /d once each; the 410 from /c gives no read. Reading runs off
// the GUI thread while feedRead arrives on it. The next round, once due, only revalidates: /a and
// /b get 304s, /d goes straight to /d2 with no redirect, the gone /c is not asked, nothing is read
// again, and lastSuccess moves to the new time.
TEST_F(WebFeedRefresherTest, feedsAreReadOffTheGuiThreadAndTheNextRoundOnlyRevalidates) {
    auto r = refresher();
    r->setFeeds(feeds());
    r->start();
    ASSERT_TRUE(waitIdle(*r));

    QStringList readKeys;
    for (const Read& read : std::as_const(m_reads)) {
        readKeys << read.key;
        EXPECT_EQ(read.content, kRss);
        EXPECT_FALSE(read.fromCopy);
        EXPECT_TRUE(read.onGuiThread);
    }
    readKeys.sort();
    EXPECT_EQ(readKeys, (QStringList{m_server.url(u"/a"_s), m_server.url(u"/b"_s), m_server.url(u"/d"_s)}));
    EXPECT_EQ(m_reader.calls(), 3);
    EXPECT_FALSE(m_reader.calledOnGuiThread());

    const WebFeedState a = r->state(m_server.url(u"/a"_s)).value();
    EXPECT_EQ(a.etag, u"\"a1\""_s);
    EXPECT_EQ(a.lastSuccess, kStart);
    EXPECT_EQ(a.nextTry, kStart.addSecs(WebFeedSchedule::kDefaultIntervalSeconds));
    const WebFeedState c = r->state(m_server.url(u"/c"_s)).value();
    EXPECT_TRUE(c.gone);
    EXPECT_TRUE(c.goneNotice);
    EXPECT_EQ(r->state(m_server.url(u"/d"_s))->address, m_server.url(u"/d2"_s));

    // Not due yet: nothing is asked.
    m_server.clearRequests();
    // m_now is still kStart, so every nextTry lies ahead and no fetch starts.
    r->checkDue();
    EXPECT_FALSE(r->isBusy());
    EXPECT_TRUE(m_server.requests().isEmpty());

    m_reads.clear();
    m_now = kStart.addSecs(WebFeedSchedule::kDefaultIntervalSeconds);
    r->checkDue();
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_TRUE(m_reads.isEmpty());
    EXPECT_EQ(m_reader.calls(), 3);
    EXPECT_EQ(requestsTo(u"/a"_s), 1);
    EXPECT_EQ(requestsTo(u"/b"_s), 1);
    EXPECT_EQ(requestsTo(u"/c"_s), 0);
    EXPECT_EQ(requestsTo(u"/d"_s), 0);
    EXPECT_EQ(requestsTo(u"/d2"_s), 1);
    EXPECT_EQ(r->state(m_server.url(u"/a"_s))->lastSuccess, m_now);
    EXPECT_EQ(r->state(m_server.url(u"/b"_s))->lastSuccess, m_now);

    // acknowledgeGone clears only the notice; the feed stays gone, and stop() writes both to the
    // state file, as the load below shows.
    r->acknowledgeGone(m_server.url(u"/c"_s));
    EXPECT_FALSE(r->state(m_server.url(u"/c"_s))->goneNotice);
    r->stop();
    const WebFeedStore::States saved = WebFeedStore::load(settings().stateFile, m_now);
    EXPECT_EQ(saved.value(m_server.url(u"/a"_s)).etag, u"\"a1\""_s);
    EXPECT_EQ(saved.value(m_server.url(u"/d"_s)).address, m_server.url(u"/d2"_s));
    EXPECT_TRUE(saved.value(m_server.url(u"/c"_s)).gone);
    EXPECT_FALSE(saved.value(m_server.url(u"/c"_s)).goneNotice);
}

// The first refresher, destroyed at the end of the block, leaves its state file and copies. Then
// the server stops and the clock moves an hour; the second refresher shows each kept copy with
// fromCopy set (/c never had one) and then fails each fetch.
TEST_F(WebFeedRefresherTest, keptCopiesShowTheFeedsOfflineAfterARestart) {
    {
        auto r = refresher();
        r->setFeeds(feeds());
        r->start();
        ASSERT_TRUE(waitIdle(*r));
    }
    // With the server stopped, every fetch in the second run fails.
    m_server.stop();
    m_reads.clear();
    m_now = kStart.addSecs(3600);

    auto r = refresher();
    r->setFeeds(feeds());
    r->start();
    ASSERT_TRUE(waitIdle(*r));
    QStringList fromCopies;
    for (const Read& read : std::as_const(m_reads)) {
        EXPECT_TRUE(read.fromCopy);
        EXPECT_EQ(read.content, kRss);
        fromCopies << read.key;
    }
    fromCopies.sort();
    EXPECT_EQ(fromCopies, (QStringList{m_server.url(u"/a"_s), m_server.url(u"/b"_s), m_server.url(u"/d"_s)}));
    // The fetches that followed failed: the feeds keep their validators and wait to try again.
    const WebFeedState a = r->state(m_server.url(u"/a"_s)).value();
    EXPECT_EQ(a.etag, u"\"a1\""_s);
    EXPECT_EQ(a.failures, 1);
    EXPECT_FALSE(a.lastError.isEmpty());
    EXPECT_EQ(a.lastSuccess, kStart);
    EXPECT_GT(a.nextTry, m_now);
    EXPECT_TRUE(r->state(m_server.url(u"/c"_s))->gone);
}

TEST_F(WebFeedRefresherTest, whatTheFileRemembersSurvivesFeedsGivenBeforeOrAfterTheStart) {
    {
        auto r = refresher();
        r->setFeeds(feeds());
        r->start();
        ASSERT_TRUE(waitIdle(*r));
    }
    QFile file(settings().stateFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();

    // Never started: the file is not read, so nothing may be written over it.
    refresher()->setFeeds(feeds());
    // A refresher that was given feeds but never started, then destroyed at once, leaves the file
    // byte for byte as it was.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    file.close();

    // Feeds given after the start take what the file remembers of them, and none is due yet.
    m_server.clearRequests();
    // start() before setFeeds(): the loaded state is applied to feeds given later, and since m_now
    // is still kStart none is due.
    auto r = refresher();
    r->start();
    r->setFeeds(feeds());
    EXPECT_FALSE(r->isBusy());
    EXPECT_EQ(r->state(m_server.url(u"/a"_s))->etag, u"\"a1\""_s);
    EXPECT_EQ(r->state(m_server.url(u"/d"_s))->address, m_server.url(u"/d2"_s));
    EXPECT_TRUE(r->state(m_server.url(u"/c"_s))->gone);
    EXPECT_TRUE(m_server.requests().isEmpty());

    // A gone feed the user drops and adds again is tried again.
    r->setFeeds({m_server.url(u"/a"_s)});
    // Dropping /c and adding it back forgets its gone state, so it is fetched once more; /a, kept
    // all along, keeps its ETag.
    r->setFeeds(feeds());
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_EQ(requestsTo(u"/c"_s), 1);
    EXPECT_EQ(r->state(m_server.url(u"/a"_s))->etag, u"\"a1\""_s);
}

// Six routes each block until three fetches run at once (or about two seconds pass), then 100 ms
// more, while the peak is recorded. With the bound at 3 the peak must equal 3: more would show the
// bound is not kept, fewer that fetches did not overlap.
TEST_F(WebFeedRefresherTest, noMoreThanTheConfiguredNumberOfFetchesRunAtOnce) {
    // Not the machine's core count, which a pool would take by itself.
    static constexpr int kBound = 3;
    auto running = std::make_shared<std::atomic<int>>(0);
    auto most = std::make_shared<std::atomic<int>>(0);
    QStringList slow;
    for (int i = 0; i < 6; ++i) {
        const QString path = u"/slow%1"_s.arg(i);
        slow << m_server.url(path);
        m_server.answer(path, [running, most](const RecordedRequest&) {
            const int now = ++*running;
            int seen = most->load();
            // compare_exchange_weak reloads seen on failure; the loop ends once the stored peak is
            // at least this count.
            while (now > seen && !most->compare_exchange_weak(seen, now)) {
            }
            // Held until the bound is reached (or, for a straggler, a while), and then a little
            // longer, so fetches beyond the bound would be seen too.
            for (int i = 0; i < 200 && running->load() < kBound; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            --*running;
            return FixtureAnswer{200, kRss, "application/rss+xml", {}};
        });
    }
    auto r = refresher(kBound);
    r->setFeeds(slow);
    r->start();
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_EQ(m_reads.size(), 6);
    EXPECT_EQ(most->load(), kBound);
}

// /stalled withholds its answer for 60 seconds. Once the request has arrived, stop() must return
// with nothing busy or running, no feedStateChanged, failures and lastError untouched and no read:
// the ended fetch counts as neither success nor failure.
TEST_F(WebFeedRefresherTest, stopEndsRunningFetchesAndLearnsNothingFromThem) {
    m_server.stall(u"/stalled"_s, 60000, kRss);
    auto r = refresher();
    int stateChanges = 0;
    QObject::connect(r.get(), &WebFeedRefresher::feedStateChanged, r.get(), [&] { ++stateChanges; });
    r->setFeeds({m_server.url(u"/stalled"_s)});
    r->start();
    ASSERT_TRUE(m_server.waitForRequests(1, 10000));
    r->stop();
    EXPECT_FALSE(r->isBusy());
    EXPECT_FALSE(r->isRunning());
    EXPECT_EQ(stateChanges, 0);
    const WebFeedState s = r->state(m_server.url(u"/stalled"_s)).value();
    EXPECT_EQ(s.failures, 0);
    EXPECT_TRUE(s.lastError.isEmpty());
    EXPECT_TRUE(m_reads.isEmpty());
}

// Only a move that was permanent all the way is told; taking it carries the clock, the validators
// and the copy to the new address, so nothing is fetched again, and the old name is forgotten.
TEST_F(WebFeedRefresherTest, aPermanentMoveIsToldAndTakingItCarriesTheStateAndTheCopy) {
    // Only 301 and 308 must produce feedMoved; 302 and 307 must not.
    const struct {
        int status;
        bool told;
    } cases[] = {{301, true}, {308, true}, {302, false}, {307, false}};
    QStringList keys;
    for (const auto& c : cases) {
        const QString target = u"/moved%1"_s.arg(c.status);
        m_server.redirect(u"/from%1"_s.arg(c.status), m_server.url(target), c.status);
        m_server.answer(target, [](const RecordedRequest&) {
            return FixtureAnswer{200, kRss, "application/rss+xml", {{"ETag", "\"m\""}}};
        });
        keys << m_server.url(u"/from%1"_s.arg(c.status));
    }
    auto r = refresher();
    QSignalSpy moved(r.get(), &WebFeedRefresher::feedMoved);
    r->setFeeds(keys);
    r->start();
    ASSERT_TRUE(waitIdle(*r));
    // Each feedMoved emission carries the old key first and the new address second.
    QMap<QString, QString> told;
    for (const QList<QVariant>& signal : std::as_const(moved))
        told.insert(signal.at(0).toString(), signal.at(1).toString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QString from = m_server.url(u"/from%1"_s.arg(c.status));
        const QString to = m_server.url(u"/moved%1"_s.arg(c.status));
        EXPECT_EQ(told.contains(from), c.told);
        if (!c.told) {
            // After a temporary redirect the target was never subscribed, so moving from it
            // returns false.
            EXPECT_FALSE(r->moveFeed(to, from)) << "not subscribed";
            continue;
        }
        EXPECT_EQ(told.value(from), to);
        const WebFeedState before = r->state(from).value();
        // The old key leaves both the states and the feed list; the new state has the new address,
        // the fetched ETag and the same nextTry, and the copy file now exists only under the new
        // address.
        ASSERT_TRUE(r->moveFeed(from, to));
        EXPECT_FALSE(r->state(from).has_value());
        const WebFeedState after = r->state(to).value();
        EXPECT_EQ(after.address, to);
        EXPECT_EQ(after.etag, u"\"m\""_s);
        EXPECT_EQ(after.nextTry, before.nextTry);
        EXPECT_TRUE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(settings().copyFolder, to)));
        EXPECT_FALSE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(settings().copyFolder, from)));
        EXPECT_TRUE(r->feeds().contains(to));
        EXPECT_FALSE(r->feeds().contains(from));
    }
    m_server.clearRequests();
    // Nothing is due right after the moves, since each moved state kept its nextTry.
    r->checkDue();
    EXPECT_FALSE(r->isBusy()) << "a moved feed is asked again only when its clock says";
    r->stop();
    // The saved file holds /moved301 instead of /from301, while /from302 stays under its own key.
    const WebFeedStore::States saved = WebFeedStore::load(settings().stateFile, m_now);
    EXPECT_TRUE(saved.contains(m_server.url(u"/moved301"_s)));
    EXPECT_FALSE(saved.contains(m_server.url(u"/from301"_s)));
    EXPECT_TRUE(saved.contains(m_server.url(u"/from302"_s)));

    // Restarted, the moved feed shows from its copy under the new address and asks nothing.
    m_reads.clear();
    // A new refresher for the moved feed list, with m_now unchanged, shows copies and asks the
    // server nothing.
    auto again = refresher();
    again->setFeeds(r->feeds());
    again->start();
    ASSERT_TRUE(waitIdle(*again));
    EXPECT_TRUE(m_server.requests().isEmpty());
    QStringList fromCopies;
    for (const Read& read : std::as_const(m_reads))
        fromCopies << read.key;
    EXPECT_TRUE(fromCopies.contains(m_server.url(u"/moved308"_s)));
}

// A move onto a feed subscribed already: that one keeps its own state and copy; the moved one's go.
TEST_F(WebFeedRefresherTest, aMoveOntoASubscribedFeedLeavesThatFeedItsOwnState) {
    // /d moves onto /a while both are subscribed: the list collapses to /a, /a's state equals what
    // it had before, and /d's copy is deleted while /a's stays.
    const QString from = m_server.url(u"/d"_s);
    const QString to = m_server.url(u"/a"_s);
    auto r = refresher();
    r->setFeeds({to, from});
    r->start();
    ASSERT_TRUE(waitIdle(*r));
    const WebFeedState own = r->state(to).value();
    ASSERT_TRUE(r->moveFeed(from, to));
    EXPECT_EQ(r->feeds(), QStringList{to});
    EXPECT_EQ(r->state(to).value(), own);
    EXPECT_FALSE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(settings().copyFolder, from)));
    EXPECT_TRUE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(settings().copyFolder, to)));
}

// Copies of feeds no longer subscribed go, with their remembered state; nothing else in the folder
// does: no other file, no link (nor what it points at), no folder, and nothing through a linked folder.
TEST_F(WebFeedRefresherTest, copiesOfFeedsNoLongerSubscribedAreRemovedAndNothingElse) {
    {
        auto r = refresher();
        r->setFeeds(feeds());
        r->start();
        ASSERT_TRUE(waitIdle(*r));
    }
    // Next to the real copies go a plain notes.txt, a link named like a copy that points at a file
    // outside, a folder named like a copy, and a link to the whole copy folder.
    const QString folder = settings().copyFolder;
    const QString a = m_server.url(u"/a"_s);
    const QString b = m_server.url(u"/b"_s);
    const QString d = m_server.url(u"/d"_s);
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString precious = outside.filePath(u"precious.feed"_s);
    for (const QString& path : {precious, folder + u"notes.txt"_s}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const QString linkName = WebFeedStoreCopy::fileNameFor(u"https://linked.example/"_s);
    ASSERT_TRUE(QFile::link(precious, folder + linkName));
    const QString folderName = WebFeedStoreCopy::fileNameFor(u"https://folder.example/"_s);
    ASSERT_TRUE(QDir(folder).mkdir(folderName));
    // The same copies seen through a link to the folder: the link is not followed.
    const QString linkedFolder = outside.path() + u"/linked"_s;
    ASSERT_TRUE(QFile::link(QDir(folder).absolutePath(), linkedFolder));
    // Through the linked folder, with an empty keep list, nothing is removed (0 is returned) and
    // b's copy is still there.
    EXPECT_EQ(WebFeedStoreCopy::removeAllBut(linkedFolder + u"/"_s, {}), 0);
    EXPECT_TRUE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(folder, b)));

    // With the server stopped, the one fetch for /a fails and its copy stays;
    // discardUnsubscribed() removes b's and d's copies and their state, so the file afterwards
    // lists only a.
    m_server.stop();
    auto r = refresher();
    r->setFeeds({a});
    r->start();
    r->discardUnsubscribed();
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_TRUE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(folder, a)));
    EXPECT_FALSE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(folder, b)));
    EXPECT_FALSE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(folder, d)));
    EXPECT_TRUE(QFileInfo(folder + u"notes.txt"_s).isFile());
    EXPECT_TRUE(QFileInfo(folder + linkName).isSymLink());
    EXPECT_TRUE(QFileInfo(precious).isFile());
    EXPECT_TRUE(QFileInfo(folder + folderName).isDir());
    r->stop();
    EXPECT_EQ(WebFeedStore::load(settings().stateFile, m_now).keys(), QStringList{a});

    // Added again later, a dropped feed starts afresh: asked whole, not revalidated.
    r->start();
    r->setFeeds({a, b});
    EXPECT_FALSE(r->state(b)->lastSuccess.isValid());
    EXPECT_TRUE(r->state(b)->lastModified.isEmpty());
}

// A feed dropped while its fetch runs keeps no copy of what the fetch brought.
TEST_F(WebFeedRefresherTest, aFeedDroppedDuringItsFetchKeepsNoCopy) {
    // /held waits up to about ten seconds for release. The feed list is emptied while the request
    // is open and only then released, so the fetch finishes for a feed no longer subscribed:
    // nothing is delivered as a read and no copy is written.
    auto release = std::make_shared<std::atomic<bool>>(false);
    m_server.answer(u"/held"_s, [release](const RecordedRequest&) {
        for (int i = 0; i < 1000 && !release->load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return FixtureAnswer{200, kRss, "application/rss+xml", {}};
    });
    const QString held = m_server.url(u"/held"_s);
    auto r = refresher();
    r->setFeeds({held});
    r->start();
    ASSERT_TRUE(m_server.waitForRequests(1, 10000));
    r->setFeeds({});
    release->store(true);
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_TRUE(m_reads.isEmpty());
    EXPECT_FALSE(WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(settings().copyFolder, held)));
}

} // namespace
