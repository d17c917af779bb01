// Fetching a web feed politely against a loopback server: what the HTTP client adds for it
// (request fields, compression under the size cap, the final response's fields, whether a move is
// permanent), and what each answer makes of the feed's state, its copy and its reading.
#include "DownloadTestSupport.h"
#include "FixtureServer.h"
#include "WebFeedTestSupport.h"

#include "net/HttpClient.h"
#include "net/WebFeedFetch.h"
#include "net/WebFeedStoreCopy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// Runs one GET through a new HttpClient with an abort flag that is never set, so no call carries
// state from an earlier one; the limits are shortLimits() unless a test passes its own, as the
// size-cap test does.
HttpResult fetch(const QString& url, const HttpRequestOptions& options, DownloadSettings settings = shortLimits()) {
    const std::atomic<bool> abort{false};
    return HttpClient(settings).get(url, u"ZavnewsTest/1.0"_s, std::nullopt, abort, options);
}

// Fixture for the HTTP client tests alone: it only starts the loopback server, and each test adds
// its own routes.
class HttpClientFeeds : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()); }
    FixtureServer m_server;
};

// A chain counts as permanent only if every hop is a 301 or 308. For example, /301-then-302 goes
// by 301 to /r302 and then by 302 to /feed: two redirects, and not permanent although the first
// hop was.
TEST_F(HttpClientFeeds, aRedirectChainIsPermanentOnlyWhenEveryStepIs) {
    m_server.serve(u"/feed"_s, kRss, 200, "application/rss+xml");
    for (int status : {301, 302, 307, 308})
        m_server.redirect(u"/r%1"_s.arg(status), m_server.url(u"/feed"_s), status);
    // Two-step chains are built on the one-step routes, so each ends at /feed after exactly two
    // hops.
    m_server.redirect(u"/301-then-302"_s, m_server.url(u"/r302"_s), 301);
    m_server.redirect(u"/302-then-301"_s, m_server.url(u"/r301"_s), 302);
    m_server.redirect(u"/301-then-308"_s, m_server.url(u"/r308"_s), 301);
    const struct {
        const char* path;
        int redirects;
        bool permanent;
    } cases[] = {
        {"/feed", 0, false}, {"/r301", 1, true},          {"/r302", 1, false},         {"/r307", 1, false},
        {"/r308", 1, true},  {"/301-then-302", 2, false}, {"/302-then-301", 2, false}, {"/301-then-308", 2, true},
    };
    // Every case must land on /feed with the body served there; only the hop count and the
    // permanence flag may differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Empty options: no extra request fields and no compression asked for.
        const HttpResult r = fetch(m_server.url(QString::fromLatin1(c.path)), {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.body, kRss);
        EXPECT_EQ(r.finalUrl, m_server.url(u"/feed"_s));
        EXPECT_EQ(r.redirects, c.redirects);
        EXPECT_EQ(r.permanentlyMoved, c.permanent);
    }
}

// The 301 from /old carries an ETag of its own and /feed sends no Retry-After, so the result can
// only show "new" if fields come from the last response; the lookups also show that field names
// match in any letter case.
TEST_F(HttpClientFeeds, theFieldsReportedAreThoseOfTheFinalResponse) {
    m_server.answer(u"/old"_s, [this](const RecordedRequest&) {
        return FixtureAnswer{
            301, {}, "text/plain", {{"Location", m_server.url(u"/feed"_s).toUtf8()}, {"ETag", "\"old\""}}};
    });
    m_server.answer(u"/feed"_s, [](const RecordedRequest&) {
        return FixtureAnswer{
            200, kRss, "application/rss+xml", {{"ETag", "\"new\""}, {"Cache-Control", "public, max-age=600"}}};
    });
    const HttpResult r = fetch(m_server.url(u"/old"_s), {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.header("etag"), "\"new\"");
    EXPECT_EQ(r.header("CACHE-CONTROL"), "public, max-age=600");
    // A field the final response lacks reads back as an empty QByteArray.
    EXPECT_EQ(r.header("Retry-After"), QByteArray());
}

// Well-formed fields must reach the server unchanged. A CR, LF, tab or C1 control in the value, or
// a name that is empty or holds a space or colon, makes the whole request refuse, so the server
// records nothing.
TEST_F(HttpClientFeeds, extraRequestFieldsAreSentAndMalformedOnesRefuseTheRequest) {
    m_server.serve(u"/feed"_s, kRss, 200, "application/rss+xml");
    const struct {
        const char* name;
        QByteArray field;
        QString value;
        bool sent;
    } cases[] = {
        {"an entity tag", "If-None-Match", u"W/\"abc-1\""_s, true},
        {"a date", "If-Modified-Since", u"Sat, 12 Dec 2026 08:00:00 GMT"_s, true},
        {"a line break in the value", "If-None-Match", u"\"a\"\r\nX-Injected: 1"_s, false},
        {"a tab in the value", "If-None-Match", u"\"a\tb\""_s, false},
        {"a C1 control in the value", "If-None-Match", u"\"a\u0085b\""_s, false},
        {"a space in the name", "If None", u"x"_s, false},
        {"a colon in the name", "X-A: b", u"x"_s, false},
        {"no name", "", u"x"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared on each pass so that exactly 0 or 1 requests can be asserted for the
        // case.
        m_server.clearRequests();
        HttpRequestOptions options;
        options.headers.append({c.field, c.value});
        const HttpResult r = fetch(m_server.url(u"/feed"_s), options);
        EXPECT_EQ(r.ok, c.sent) << r.error.toStdString();
        const QList<RecordedRequest> seen = m_server.requests();
        ASSERT_EQ(seen.size(), c.sent ? 1 : 0);
        if (c.sent) {
            // Compared as UTF-8 bytes, the form in which the server recorded the value.
            EXPECT_EQ(seen.first().header(c.field), c.value.toUtf8());
        }
    }
}

// /feed answers gzip only when the request's Accept-Encoding mentions gzip, otherwise plain;
// /deflate always answers deflated whatever was asked. Asking must send "gzip, deflate" and yield
// the plain body, and not asking sends no Accept-Encoding at all.
TEST_F(HttpClientFeeds, compressedBodiesAreDecodedOnlyForCallersWhoAsk) {
    const QByteArray plain = feedOfSize(100 * 1024);
    m_server.answer(u"/feed"_s, [plain](const RecordedRequest& req) {
        const QByteArray accepted = req.header("Accept-Encoding");
        if (accepted.contains("gzip"))
            return FixtureAnswer{200, deflated(plain, true), "application/rss+xml", {{"Content-Encoding", "gzip"}}};
        return FixtureAnswer{200, plain, "application/rss+xml", {}};
    });
    m_server.answer(u"/deflate"_s, [plain](const RecordedRequest&) {
        return FixtureAnswer{200, deflated(plain, false), "application/rss+xml", {{"Content-Encoding", "deflate"}}};
    });
    const struct {
        const char* path;
        bool ask;
        QByteArray acceptEncoding;
    } cases[] = {
        {"/feed", true, "gzip, deflate"},
        {"/deflate", true, "gzip, deflate"},
        {"/feed", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.ask ? " asked" : " not asked"));
        m_server.clearRequests();
        HttpRequestOptions options;
        options.acceptCompressed = c.ask;
        const HttpResult r = fetch(m_server.url(QString::fromLatin1(c.path)), options);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.body, plain);
        // received counts decoded bytes: it equals the plain size even when fewer compressed bytes
        // came over the wire.
        EXPECT_EQ(r.received, plain.size());
        ASSERT_EQ(m_server.requests().size(), 1);
        EXPECT_EQ(m_server.requests().first().header("Accept-Encoding"), c.acceptEncoding);
    }
}

// The cap is 1 MiB. The bomb decodes to 64 MiB yet is checked to be under a quarter of the cap as
// sent, so only a limit on decoded bytes can stop it. The second body decodes to 1 KiB under the
// cap and must come through whole.
TEST_F(HttpClientFeeds, theSizeCapAppliesToTheDecodedBody) {
    DownloadSettings limits = shortLimits();
    limits.maxBodyBytes = 1024 * 1024;
    const QByteArray bomb = gzipBomb(64 * 1024 * 1024);
    ASSERT_LT(bomb.size(), limits.maxBodyBytes / 4);
    const QByteArray fits = feedOfSize(limits.maxBodyBytes - 1024);
    // Both routes claim gzip; only the bomb overruns the cap once it is decoded.
    for (const auto& [path, body] : {std::pair{u"/bomb"_s, bomb}, std::pair{u"/fits"_s, deflated(fits, true)}}) {
        m_server.answer(path, [body](const RecordedRequest&) {
            return FixtureAnswer{200, body, "application/rss+xml", {{"Content-Encoding", "gzip"}}};
        });
    }
    HttpRequestOptions options;
    options.acceptCompressed = true;
    const HttpResult stopped = fetch(m_server.url(u"/bomb"_s), options, limits);
    EXPECT_FALSE(stopped.ok);
    // A stopped body reports an error naming the overrun, counts no more than the cap as received
    // and hands back nothing partial.
    EXPECT_TRUE(stopped.error.contains(u"larger than"_s)) << stopped.error.toStdString();
    EXPECT_LE(stopped.received, limits.maxBodyBytes);
    EXPECT_TRUE(stopped.body.isEmpty());

    const HttpResult whole = fetch(m_server.url(u"/fits"_s), options, limits);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_EQ(whole.body, fits);
}

// Fixture for WebFeedFetch::run: a loopback server, a temporary folder for kept copies, and a
// CountingReader that counts how often a feed is read.
class WebFeedFetchServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.start());
        ASSERT_TRUE(m_dir.isValid());
    }

    // Builds a job keyed by the server URL of path. An empty state address falls back to the key,
    // so a test can pass a state that only sets validators, or one whose address differs from the
    // key. The copy path derives from the key, so repeated job() calls for one path share one copy
    // file.
    WebFeedFetchJob job(const QString& path, const WebFeedState& state = {}) {
        WebFeedFetchJob j;
        j.key = m_server.url(path);
        j.state = state;
        if (j.state.address.isEmpty())
            j.state.address = j.key;
        j.copyPath = WebFeedStoreCopy::pathFor(m_dir.path() + u"/"_s, j.key);
        j.userAgent = u"ZavnewsTest/1.0"_s;
        j.settings = shortLimits();
        j.settings.maxBodyBytes = 1024 * 1024;
        j.reader = m_reader.reader();
        return j;
    }

    // The abort flag here is never set, so a run ends only with the fetch itself.
    WebFeedFetchResult run(const WebFeedFetchJob& j) {
        const std::atomic<bool> abort{false};
        return WebFeedFetch::run(j, abort);
    }

    FixtureServer m_server;
    QTemporaryDir m_dir;
    CountingReader m_reader;
};

// The first run sends no If-None-Match, reads once and keeps a copy. afterFetch then turns that
// outcome into the remembered state, and the second run sends both the ETag and the Last-Modified
// date; the 304 gives NotModified, no second read, a reading with no content and the same copy.
TEST_F(WebFeedFetchServer, theSecondFetchAsksWhetherTheFeedChangedAndA304ReadsNothing) {
    m_server.answer(u"/feed"_s, [](const RecordedRequest& req) {
        if (req.header("If-None-Match") == "\"v1\"")
            return FixtureAnswer{304, {}, {}, {{"ETag", "\"v1\""}}};
        return FixtureAnswer{
            200, kRss, "application/rss+xml", {{"ETag", "\"v1\""}, {"Last-Modified", "Sat, 12 Dec 2026 08:00:00 GMT"}}};
    });
    const WebFeedFetchResult first = run(job(u"/feed"_s));
    ASSERT_EQ(first.outcome.kind, WebFeedOutcome::Kind::Fresh) << first.outcome.error.toStdString();
    EXPECT_EQ(m_reader.calls(), 1);
    EXPECT_EQ(std::any_cast<QByteArray>(first.reading.content), kRss);
    EXPECT_FALSE(m_server.requests().first().hasHeader("If-None-Match"));
    EXPECT_EQ(WebFeedStoreCopy::read(job(u"/feed"_s).copyPath), kRss);

    const WebFeedState remembered = WebFeedSchedule::afterFetch(job(u"/feed"_s).state, first.outcome, kNow);
    m_server.clearRequests();
    const WebFeedFetchResult second = run(job(u"/feed"_s, remembered));
    EXPECT_EQ(second.outcome.kind, WebFeedOutcome::Kind::NotModified) << second.outcome.error.toStdString();
    EXPECT_EQ(m_reader.calls(), 1);
    EXPECT_FALSE(second.reading.content.has_value());
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests().first().header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(m_server.requests().first().header("If-Modified-Since"), "Sat, 12 Dec 2026 08:00:00 GMT");
    EXPECT_EQ(WebFeedStoreCopy::read(job(u"/feed"_s).copyPath), kRss);
}

// The state holds an ETag but no copy exists in the fresh folder, so the validator must be
// withheld; had it been sent, this route would answer 304 with nothing left to show.
TEST_F(WebFeedFetchServer, withoutAKeptCopyTheWholeFeedIsAskedFor) {
    m_server.answer(u"/feed"_s, [](const RecordedRequest& req) {
        if (req.hasHeader("If-None-Match"))
            return FixtureAnswer{304, {}, {}, {}};
        return FixtureAnswer{200, kRss, "application/rss+xml", {{"ETag", "\"v1\""}}};
    });
    WebFeedState state;
    state.etag = u"\"v1\""_s;
    const WebFeedFetchResult r = run(job(u"/feed"_s, state));
    EXPECT_EQ(r.outcome.kind, WebFeedOutcome::Kind::Fresh);
    EXPECT_FALSE(m_server.requests().first().hasHeader("If-None-Match"));
    EXPECT_EQ(m_reader.calls(), 1);
}

// Each row gives the outcome kind, whether afterFetch moves the address to /feed, seconds from
// kNow to the next try (-1 meaning an invalid QDateTime), whether the reader ran and whether a
// copy was kept. /busy waits its Retry-After of 3600 seconds, /down until a Retry-After date six
// hours after kNow, and answers without a hint wait 900. The /feed row reads as moved only because
// its key already is /feed.
TEST_F(WebFeedFetchServer, eachAnswerBecomesItsOutcomeAndState) {
    using Kind = WebFeedOutcome::Kind;
    m_server.serve(u"/feed"_s, kRss, 200, "application/rss+xml");
    for (int status : {301, 302, 307, 308})
        m_server.redirect(u"/r%1"_s.arg(status), m_server.url(u"/feed"_s), status);
    m_server.answer(u"/busy"_s, [](const RecordedRequest&) {
        return FixtureAnswer{429, "slow down", "text/plain", {{"Retry-After", "3600"}}};
    });
    m_server.answer(u"/down"_s, [](const RecordedRequest&) {
        return FixtureAnswer{503, {}, "text/plain", {{"Retry-After", "Sun, 13 Dec 2026 18:00:00 GMT"}}};
    });
    m_server.serve(u"/gone"_s, "gone", 410, "text/plain");
    m_server.serve(u"/missing"_s, "no", 404, "text/plain");
    m_server.serve(u"/page"_s, "<html>not a feed</html>", 200, "text/html");
    m_server.answer(u"/gzip"_s, [](const RecordedRequest&) {
        return FixtureAnswer{200, deflated(kRss, true), "application/rss+xml", {{"Content-Encoding", "gzip"}}};
    });
    const QByteArray bomb = gzipBomb(64 * 1024 * 1024);
    m_server.answer(u"/bomb"_s, [bomb](const RecordedRequest&) {
        return FixtureAnswer{200, bomb, "application/rss+xml", {{"Content-Encoding", "gzip"}}};
    });
    const QString feed = m_server.url(u"/feed"_s);
    const struct {
        const char* path;
        Kind kind;
        bool moved;  // the state's address becomes /feed
        qint64 wait; // seconds to the next try; -1 for none
        bool read;
        bool copied;
    } cases[] = {
        {"/feed", Kind::Fresh, true, 900, true, true},          {"/r301", Kind::Fresh, true, 900, true, true},
        {"/r302", Kind::Fresh, false, 900, true, true},         {"/r307", Kind::Fresh, false, 900, true, true},
        {"/r308", Kind::Fresh, true, 900, true, true},          {"/busy", Kind::Failed, false, 3600, false, false},
        {"/down", Kind::Failed, false, 6 * 3600, false, false}, {"/gone", Kind::Gone, false, -1, false, false},
        {"/missing", Kind::Failed, false, 900, false, false},   {"/page", Kind::Unreadable, false, 900, true, false},
        {"/gzip", Kind::Fresh, false, 900, true, true},         {"/bomb", Kind::Failed, false, 900, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each row's job is keyed by its own path, so every row has a separate copy file.
        const WebFeedFetchJob j = job(QString::fromLatin1(c.path));
        const int readsBefore = m_reader.calls();
        const WebFeedFetchResult r = run(j);
        EXPECT_EQ(r.outcome.kind, c.kind) << r.outcome.error.toStdString();
        // Measured as a difference because m_reader counts across all rows.
        EXPECT_EQ(m_reader.calls() - readsBefore, c.read ? 1 : 0);
        EXPECT_EQ(WebFeedStoreCopy::read(j.copyPath).has_value(), c.copied);
        if (c.copied) {
            EXPECT_EQ(WebFeedStoreCopy::read(j.copyPath), kRss);
        }

        const WebFeedState after = WebFeedSchedule::afterFetch(j.state, r.outcome, kNow);
        EXPECT_EQ(after.address, c.moved ? feed : j.key);
        EXPECT_EQ(after.nextTry, c.wait < 0 ? QDateTime() : kNow.addSecs(c.wait));
        EXPECT_EQ(after.gone, c.kind == Kind::Gone);
        EXPECT_EQ(after.goneNotice, c.kind == Kind::Gone);
        // Of the kinds in this table, only Fresh leaves lastError empty.
        EXPECT_EQ(after.lastError.isEmpty(), c.kind == Kind::Fresh);
    }
}

// The flag is set before the run starts: the outcome is Stopped and the server sees no request.
TEST_F(WebFeedFetchServer, aStoppedFetchAsksNothing) {
    m_server.serve(u"/feed"_s, kRss, 200, "application/rss+xml");
    const std::atomic<bool> abort{true};
    const WebFeedFetchResult r = WebFeedFetch::run(job(u"/feed"_s), abort);
    EXPECT_EQ(r.outcome.kind, WebFeedOutcome::Kind::Stopped);
    EXPECT_EQ(m_server.requests().size(), 0);
}

// The state's address, not the key, is what gets fetched; a file URL, a feed: scheme and a
// relative path each fail with an error message, and neither the server nor the reader is reached.
TEST_F(WebFeedFetchServer, anAddressThatIsNotHttpIsNeverAsked) {
    for (const QString& address : {u"file:///etc/passwd"_s, u"feed://127.0.0.1/a"_s, u"/relative/feed.xml"_s}) {
        SCOPED_TRACE(address.toStdString());
        WebFeedState state;
        state.address = address;
        const WebFeedFetchResult r = run(job(u"/unused"_s, state));
        EXPECT_EQ(r.outcome.kind, WebFeedOutcome::Kind::Failed);
        EXPECT_FALSE(r.outcome.error.isEmpty());
    }
    EXPECT_EQ(m_reader.calls(), 0);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

} // namespace
