// 200 web feed subscriptions of 100 KB each, served on 127.0.0.1 and refreshed all at once, while a
// timer on the GUI thread ticks at the strip's pace (25 ms). Prints the longest gap between ticks
// (and the stall: the part of it past 25 ms) when idle, during the first refresh (every feed
// fetched and read) and during the second (every feed answers 304), the time each took, the
// resident memory before and after, and what one reading of a 100 KB feed costs.
//
// The reading step is a stand-in of realistic cost: the service feed's reader (XML parse and the
// news reader) on a 100 KB service-style feed, until the web feed reader is plugged in.
#include "FixtureServer.h"

#include "feeds/NewsReader.h"
#include "feeds/XmlDocument.h"
#include "net/CurlGlobal.h"
#include "net/WebFeedRefresher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

constexpr int kFeeds = 200;
constexpr qsizetype kFeedBytes = 100 * 1024;
constexpr int kTickMs = 25;

QByteArray serviceStyleFeed(qsizetype size) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n <channel>\n"
                     "  <title>Bench</title>\n";
    const QByteArray english = "  <item>\n   <title>Harbour reopens after the storm, ferries back on the morning "
                               "timetable %1</title>\n   <description>Boats returned to the quay as the port office "
                               "lifted the warning; traders expect a busy weekend.</description>\n"
                               "   <link>http://news.example/story/%1</link>\n"
                               "   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n";
    const QByteArray arabic = QStringLiteral("  <item>\n   <title>افتتاح أول مكتبة عائمة في مدينة النهر %1</title>\n"
                                             "   <description>حوّل متطوعون قارباً قديماً إلى مكتبة تعير الكتب والألعاب "
                                             "حتى الغروب.</description>\n   <link>http://news.example/ar/%1</link>\n"
                                             "   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n")
                                  .toUtf8();
    for (int i = 0; out.size() < size - 30; ++i) {
        QByteArray item = i % 2 ? arabic : english;
        out += item.replace("%1", QByteArray::number(i));
    }
    out += " </channel>\n</rss>\n";
    return out;
}

// The stand-in reading step: the service feed's reader.
WebFeedReading standInRead(const QByteArray& body, const QString&) {
    WebFeedReading reading;
    std::optional<QList<NewsItem>> items =
        NewsReader::readItems(XmlDocument::parse(body), FeedSource::Live, u"http://news.example/r/"_s);
    reading.ok = items.has_value();
    if (items)
        reading.content = std::make_shared<const QList<NewsItem>>(std::move(*items));
    return reading;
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
    CurlGlobal curl;
    QTemporaryDir dir;
    const QByteArray feed = serviceStyleFeed(kFeedBytes);

    // One reading, on this thread, for the figure per feed.
    QElapsedTimer readClock;
    constexpr int kReads = 50;
    int items = 0;
    readClock.start();
    for (int i = 0; i < kReads; ++i) {
        const WebFeedReading r = standInRead(feed, {});
        items = r.ok ? int(std::any_cast<std::shared_ptr<const QList<NewsItem>>>(r.content)->size()) : -1;
    }
    const double readMs = double(readClock.nsecsElapsed()) / 1e6 / kReads;

    test::FixtureServer server;
    if (!server.start() || !dir.isValid()) {
        std::fprintf(stderr, "no local server or no temporary folder\n");
        return 1;
    }
    QStringList feeds;
    for (int i = 0; i < kFeeds; ++i) {
        const QString path = u"/feeds/%1.xml"_s.arg(i);
        const QByteArray etag = "\"v" + QByteArray::number(i) + '"';
        server.answer(path, [feed, etag](const test::RecordedRequest& req) {
            if (req.header("If-None-Match") == etag)
                return test::FixtureAnswer{304, {}, {}, {{"ETag", etag}}};
            return test::FixtureAnswer{200, feed, "application/rss+xml", {{"ETag", etag}}};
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
    auto refresher = std::make_unique<WebFeedRefresher>(settings, &standInRead, [&now] { return now; });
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
    now = now.addSecs(WebFeedSchedule::kDefaultIntervalSeconds + 1);
    const Phase second = runUntilIdle(*refresher, pulse, [&] { refresher->checkDue(); });
    const qint64 rssAfterSecond = residentKilobytes();
    QElapsedTimer stopClock;
    stopClock.start();
    refresher->stop();
    const double stopMs = double(stopClock.nsecsElapsed()) / 1e6;

    std::printf("%d feeds of %lld KB, %d at once, GUI timer every %d ms\n", kFeeds,
                static_cast<long long>(feed.size() / 1024), settings.maxConcurrent, kTickMs);
    std::printf("stand-in reading of one feed: %.2f ms (%d items, service feed reader, main thread)\n", readMs, items);
    print("idle, 1 s", idle);
    print("first refresh (all fetched, read)", first);
    print("second refresh (all 304)", second);
    std::printf("feeds read: first %d, second %d; stop took %.1f ms\n", deliveredFirst, delivered - deliveredFirst,
                stopMs);
    qsizetype held = 0;
    for (const std::any& content : std::as_const(shown)) {
        if (const auto* items = std::any_cast<std::shared_ptr<const QList<NewsItem>>>(&content))
            held += (*items)->size();
    }
    std::printf("headlines held behind the strip: %lld\n", static_cast<long long>(held));
    std::printf("resident memory: before %.1f MB, after first %.1f MB, after second %.1f MB\n", rssBefore / 1024.0,
                rssAfterFirst / 1024.0, rssAfterSecond / 1024.0);
    return 0;
}
