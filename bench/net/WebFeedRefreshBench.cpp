// 200 web feed subscriptions of about 100 KB each, half RSS 2.0 and half Atom 1.0 as blogs and news
// sites publish them, served on 127.0.0.1 and refreshed all at once, while a timer on the GUI thread
// ticks at the strip's pace (25 ms). Each body is read by the web feed reader, the ticker's own
// reading step. Prints the longest gap between ticks (and the stall: the part of it past 25 ms) when
// idle, during the first refresh (every feed fetched and read) and during the second (every feed
// answers 304), the time each took, the resident memory before and after, and what one reading of
// each kind of feed costs.
#include "FixtureServer.h"

#include "net/CurlGlobal.h"
#include "net/WebFeedRefresher.h"
#include "webfeeds/WebFeedReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

constexpr int kFeeds = 200;
constexpr qsizetype kFeedBytes = 100 * 1024;
constexpr int kTickMs = 25;

// A news site's RSS 2.0: escaped HTML in the descriptions, entities in titles, guids, dates with
// zone names, dc:creator in CDATA, categories; every other item in Arabic.
QByteArray rssFeed(qsizetype size) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
                     "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n"
                     "<title>Harbour Daily</title>\n<link>https://harbour.example/</link>\n<ttl>30</ttl>\n";
    const QByteArray arabic = QStringLiteral("افتتاح أول مكتبة عائمة في مدينة النهر").toUtf8();
    for (int i = 0; out.size() < size - 30; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray title =
            i % 2 ? arabic + ' ' + n : "Ferries back on the morning timetable &amp;amp; the quay reopens &#8211; " + n;
        out += "<item>\n<title>" + title + "</title>\n<link>https://harbour.example/2026/06/story-" + n +
               "</link>\n<guid isPermaLink=\"false\">harbour-" + n + "</guid>\n<pubDate>Mon, 01 Jun 2026 " +
               QByteArray::number(10 + i % 10) + ":" + QByteArray::number(10 + i % 50) +
               ":00 EDT</pubDate>\n<dc:creator><![CDATA[News desk]]></dc:creator>\n<category>Harbour</category>\n"
               "<description>&lt;p&gt;Boats returned to the quay as the port office lifted the warning; "
               "&lt;a href=\"https://harbour.example/port\"&gt;traders&lt;/a&gt; expect a &lt;em&gt;busy&lt;/em&gt; "
               "weekend.&lt;/p&gt;</description>\n</item>\n";
    }
    out += "</channel>\n</rss>\n";
    return out;
}

// A blog's Atom 1.0: relative links under xml:base, HTML summaries and content, RFC 3339 dates.
QByteArray atomFeed(qsizetype size) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                     "xml:base=\"https://hills.example/blog/\">\n<title>Hills and passes</title>\n"
                     "<link href=\"https://hills.example/\"/>\n<id>tag:hills.example,2026:blog</id>\n"
                     "<updated>2026-06-01T10:00:00Z</updated>\n";
    for (int i = 0; out.size() < size - 30; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<entry>\n<id>tag:hills.example,2026:post-" + n +
               "</id>\n<title type=\"html\">Snow on the pass &amp;lt;b&amp;gt;" + n +
               "&amp;lt;/b&amp;gt;</title>\n<link rel=\"alternate\" href=\"posts/" + n +
               ".html\"/>\n<updated>2026-06-01T" + QByteArray::number(10 + i % 10) + ":" +
               QByteArray::number(10 + i % 50) +
               ":00+02:00</updated>\n<author><name>Walker</name></author>\n"
               "<summary type=\"html\">&lt;p&gt;The road over the pass closed at dawn; the huts are open and "
               "&lt;a href=\"huts.html\"&gt;listed here&lt;/a&gt;.&lt;/p&gt;</summary>\n</entry>\n";
    }
    out += "</feed>\n";
    return out;
}

// The ticker's reading step, as the own feeds give it to the refresher.
WebFeedReading readFeed(const QByteArray& body, const QString& address) {
    WebFeedReader::Reading read = WebFeedReader::read(body, QUrl(address));
    WebFeedReading reading;
    if (!read.feed) {
        reading.error = read.error;
        return reading;
    }
    reading.ok = true;
    reading.intervalSeconds = read.feed->hints.minimumIntervalSeconds();
    reading.content = std::move(*read.feed);
    return reading;
}

// Milliseconds per reading of body on this thread, and the items of one.
std::pair<double, qsizetype> readingCost(const QByteArray& body) {
    constexpr int kReads = 30;
    qsizetype items = -1;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kReads; ++i) {
        const WebFeedReading r = readFeed(body, u"https://bench.example/feed"_s);
        items = r.ok ? std::any_cast<WebFeed>(&r.content)->items.size() : -1;
    }
    return {double(clock.nsecsElapsed()) / 1e6 / kReads, items};
}

qint64 residentKilobytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The GUI thread's pulse: the longest gap between two ticks since the last reset.
class Pulse {
public:
    Pulse() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gap = m_clock.nsecsElapsed();
            m_clock.restart();
            m_longestNs = std::max(m_longestNs, gap);
            ++m_ticks;
        });
    }
    void start() {
        m_clock.start();
        m_timer.start();
    }
    void reset() {
        m_longestNs = 0;
        m_ticks = 0;
        m_clock.restart();
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestNs = 0;
    int m_ticks = 0;
};

struct Phase {
    double longestGapMs = 0;
    double elapsedMs = 0;
    int ticks = 0;
};

Phase runUntilIdle(WebFeedRefresher& refresher, Pulse& pulse, const std::function<void()>& begin) {
    QEventLoop loop;
    QObject::connect(&refresher, &WebFeedRefresher::idle, &loop, &QEventLoop::quit);
    QElapsedTimer elapsed;
    pulse.reset();
    elapsed.start();
    begin();
    if (refresher.isBusy())
        loop.exec();
    return {pulse.longestMs(), double(elapsed.nsecsElapsed()) / 1e6, pulse.ticks()};
}

Phase idleFor(int ms, Pulse& pulse) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    pulse.reset();
    loop.exec();
    return {pulse.longestMs(), double(ms), pulse.ticks()};
}

void print(const char* name, const Phase& p) {
    std::printf("%-34s longest gap %7.2f ms  stall %7.2f ms  ticks %5d  took %8.1f ms\n", name, p.longestGapMs,
                std::max(0.0, p.longestGapMs - kTickMs), p.ticks, p.elapsedMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The reader and the refresher log each feed at info level; silent here, as in the ticker by default.
    QLoggingCategory::setFilterRules(u"zavnews.*=false"_s);
    CurlGlobal curl;
    QTemporaryDir dir;
    const QByteArray rss = rssFeed(kFeedBytes);
    const QByteArray atom = atomFeed(kFeedBytes);
    const auto [rssMs, rssItems] = readingCost(rss);
    const auto [atomMs, atomItems] = readingCost(atom);

    test::FixtureServer server;
    if (!server.start() || !dir.isValid()) {
        std::fprintf(stderr, "no local server or no temporary folder\n");
        return 1;
    }
    QStringList feeds;
    for (int i = 0; i < kFeeds; ++i) {
        const QString path = u"/feeds/%1.xml"_s.arg(i);
        const QByteArray etag = "\"v" + QByteArray::number(i) + '"';
        const bool isAtom = i % 2;
        const QByteArray feed = isAtom ? atom : rss;
        const QByteArray type = isAtom ? "application/atom+xml" : "application/rss+xml";
        server.answer(path, [feed, type, etag](const test::RecordedRequest& req) {
            if (req.header("If-None-Match") == etag)
                return test::FixtureAnswer{304, {}, {}, {{"ETag", etag}}};
            return test::FixtureAnswer{200, feed, type, {{"ETag", etag}}};
        });
        feeds << server.url(path);
    }

    QDateTime now = QDateTime::currentDateTimeUtc();
    WebFeedRefresherSettings settings;
    settings.stateFile = dir.filePath(u"fetch-state.json"_s);
    settings.copyFolder = dir.path() + u"/copies/"_s;
    settings.userAgent = u"ZavnewsBench/1.0"_s;
    settings.checkIntervalMs = 3600 * 1000;
    int delivered = 0;
    QHash<QString, std::any> shown; // the items stay, as they would behind the strip
    auto refresher = std::make_unique<WebFeedRefresher>(settings, &readFeed, [&now] { return now; });
    QObject::connect(refresher.get(), &WebFeedRefresher::feedRead,
                     [&](const QString& key, const WebFeedReading& reading, bool) {
                         shown.insert(key, reading.content);
                         ++delivered;
                     });
    refresher->setFeeds(feeds);

    Pulse pulse;
    pulse.start();
    const Phase idle = idleFor(1000, pulse);
    const qint64 rssBefore = residentKilobytes();
    const Phase first = runUntilIdle(*refresher, pulse, [&] { refresher->start(); });
    const qint64 rssAfterFirst = residentKilobytes();
    const int deliveredFirst = delivered;
    // Past every feed's clock: the RSS feeds ask for 30 minutes (ttl).
    now = now.addSecs(3600);
    const Phase second = runUntilIdle(*refresher, pulse, [&] { refresher->checkDue(); });
    const qint64 rssAfterSecond = residentKilobytes();
    QElapsedTimer stopClock;
    stopClock.start();
    refresher->stop();
    const double stopMs = double(stopClock.nsecsElapsed()) / 1e6;

    std::printf("%d feeds of about %lld KB (RSS and Atom, half each), %d at once, GUI timer every %d ms\n", kFeeds,
                static_cast<long long>(kFeedBytes / 1024), settings.maxConcurrent, kTickMs);
    std::printf("reading one feed (web feed reader, main thread): RSS %lld KB %.2f ms (%lld items), Atom %lld KB "
                "%.2f ms (%lld items)\n",
                static_cast<long long>(rss.size() / 1024), rssMs, static_cast<long long>(rssItems),
                static_cast<long long>(atom.size() / 1024), atomMs, static_cast<long long>(atomItems));
    print("idle, 1 s", idle);
    print("first refresh (all fetched, read)", first);
    print("second refresh (all 304)", second);
    std::printf("feeds read: first %d, second %d; stop took %.1f ms\n", deliveredFirst, delivered - deliveredFirst,
                stopMs);
    qsizetype held = 0;
    for (const std::any& content : std::as_const(shown)) {
        if (const auto* feed = std::any_cast<WebFeed>(&content))
            held += feed->items.size();
    }
    std::printf("items held behind the strip: %lld\n", static_cast<long long>(held));
    std::printf("resident memory: before %.1f MB, after first %.1f MB, after second %.1f MB\n", rssBefore / 1024.0,
                rssAfterFirst / 1024.0, rssAfterSecond / 1024.0);
    return 0;
}
