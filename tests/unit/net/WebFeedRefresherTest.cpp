// The refresher over many web feeds: fetching and reading on worker threads, results on the GUI
// thread, revalidation on the next round, moved and gone feeds, copies shown offline after a
// restart, bounded concurrency and a prompt, clean stop.
#include "DownloadTestSupport.h"
#include "FixtureServer.h"
#include "WebFeedTestSupport.h"

#include "net/WebFeedRefresher.h"
#include "net/WebFeedStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

const QDateTime kStart = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

struct Read {
    QString key;
    QByteArray content;
    bool fromCopy = false;
    bool onGuiThread = false;
};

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

    static bool waitIdle(const WebFeedRefresher& r) {
        return QTest::qWaitFor([&r] { return !r.isBusy(); }, 20000);
    }

    int requestsTo(const QString& path) const { return m_server.requestCount(path); }

    FixtureServer m_server;
    QTemporaryDir m_dir;
    CountingReader m_reader;
    QDateTime m_now = kStart;
    QList<Read> m_reads;
};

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

    r->acknowledgeGone(m_server.url(u"/c"_s));
    EXPECT_FALSE(r->state(m_server.url(u"/c"_s))->goneNotice);
    r->stop();
    const WebFeedStore::States saved = WebFeedStore::load(settings().stateFile, m_now);
    EXPECT_EQ(saved.value(m_server.url(u"/a"_s)).etag, u"\"a1\""_s);
    EXPECT_EQ(saved.value(m_server.url(u"/d"_s)).address, m_server.url(u"/d2"_s));
    EXPECT_TRUE(saved.value(m_server.url(u"/c"_s)).gone);
    EXPECT_FALSE(saved.value(m_server.url(u"/c"_s)).goneNotice);
}

TEST_F(WebFeedRefresherTest, keptCopiesShowTheFeedsOfflineAfterARestart) {
    {
        auto r = refresher();
        r->setFeeds(feeds());
        r->start();
        ASSERT_TRUE(waitIdle(*r));
    }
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
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    file.close();

    // Feeds given after the start take what the file remembers of them, and none is due yet.
    m_server.clearRequests();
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
    r->setFeeds(feeds());
    ASSERT_TRUE(waitIdle(*r));
    EXPECT_EQ(requestsTo(u"/c"_s), 1);
    EXPECT_EQ(r->state(m_server.url(u"/a"_s))->etag, u"\"a1\""_s);
}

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

} // namespace
