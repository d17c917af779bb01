// Reading a typical 100 KB RSS feed of the user's own, beside the service's news feed of the same
// size: from bytes to what the strip shows. Both figures print side by side in one run.
#include "feeds/NewsReader.h"
#include "webfeeds/WebFeedNews.h"
#include "webfeeds/WebFeedReader.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kFeedBytes = 100 * 1024;

// A blog or news site's RSS 2.0 as they come: escaped HTML in the descriptions, entities in titles,
// guids, dates with zone names, dc:creator and categories.
QByteArray webFeed() {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                      "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">\n<channel>\n"
                      "<title>Harbour Daily</title>\n<link>https://harbour.example/</link>\n<ttl>30</ttl>\n";
    for (int i = 0; text.size() < kFeedBytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "<item>\n<title>Ferries back on the morning timetable &amp;amp; the quay reopens &#8211; part " + n +
                "</title>\n<link>https://harbour.example/2026/06/ferries-" + n + "</link>\n" +
                "<guid isPermaLink=\"false\">harbour-" + n + "</guid>\n" + "<pubDate>Mon, 01 Jun 2026 " +
                QByteArray::number(10 + i % 10) + ":" + QByteArray::number(10 + i % 50) +
                ":00 EDT</pubDate>\n<dc:creator><![CDATA[News desk]]></dc:creator>\n" +
                "<category>Harbour</category>\n<description>&lt;p&gt;Boats returned to the quay as the port "
                "office lifted the warning; &lt;a href=\"https://harbour.example/port\"&gt;traders&lt;/a&gt; "
                "expect a &lt;em&gt;busy&lt;/em&gt; weekend.&lt;/p&gt;&lt;p&gt;More at ten.&lt;/p&gt;"
                "</description>\n</item>\n";
    }
    text += "</channel>\n</rss>\n";
    return text;
}

// The service's news feed: the shape bench_feeds reads, at the same size.
QByteArray serviceFeed() {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n <channel>\n  <title>Bench</title>\n";
    for (int i = 0; text.size() < kFeedBytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "  <item>\n   <title>Harbour reopens after the storm, ferries back on the morning timetable " + n +
                "</title>\n   <description>Boats returned to the quay as the port office lifted the warning; "
                "traders expect a busy weekend.</description>\n   <link> http://news.example/story/" +
                n + " </link>\n   <redirect>r/" + n + ".html</redirect>\n" +
                "   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n";
    }
    text += " </channel>\n</rss>\n";
    return text;
}

void BM_WebFeedRss100KB(benchmark::State& state) {
    const QByteArray bytes = webFeed();
    const QUrl address(u"https://harbour.example/rss.xml"_s);
    qsizetype items = 0;
    for (auto _ : state) {
        const WebFeedReader::Reading reading = WebFeedReader::read(bytes, address);
        const QList<NewsItem> news = WebFeedNews::toNewsItems(*reading.feed, u"Harbour"_s);
        items = news.size();
        benchmark::DoNotOptimize(news.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["feed_KB"] = static_cast<double>(bytes.size()) / 1024;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WebFeedRss100KB)->Unit(benchmark::kMillisecond);

void BM_ServiceFeed100KB(benchmark::State& state) {
    const QByteArray bytes = serviceFeed();
    qsizetype items = 0;
    for (auto _ : state) {
        NewsList list;
        NewsReader::readLiveNewsFeed(XmlDocument::parse(bytes), u"http://s.example/redirect/"_s, list);
        items = list.newsCount;
        benchmark::DoNotOptimize(list.newsItems.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["feed_KB"] = static_cast<double>(bytes.size()) / 1024;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ServiceFeed100KB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The readers log each read at info level; silent here, as in the ticker by default.
    QLoggingCategory::setFilterRules(u"zavnews.*=false"_s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
