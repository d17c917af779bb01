// Reading a 10 MB news feed, from bytes to the list of headlines, in MB/s (target: 200 MB/s).
#include "feeds/NewsReader.h"

#include <benchmark/benchmark.h>

#include <QStringEncoder>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kFeedBytes = 10 * 1024 * 1024;

// A feed of mixed English and Arabic items, the shape the service sends.
QString feedText(qsizetype characters) {
    QString text = u"<?xml version=\"1.0\" encoding=\"%ENC%\"?>\n<rss version=\"2.0\" "
                   u"xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n <channel>\n  <title>Bench</title>\n"_s;
    const QString english = u"  <item>\n   <title>Harbour reopens after the storm, ferries back on the "
                            u"morning timetable %1</title>\n   <description>Boats returned to the quay as the "
                            u"port office lifted the warning; traders expect a busy weekend.</description>\n"
                            u"   <link> http://news.example/story/%1 </link>\n   <redirect>r/%1.html</redirect>\n"
                            u"   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n"_s;
    const QString arabic = u"  <item>\n   <title>افتتاح أول مكتبة عائمة في مدينة النهر %1</title>\n"
                           u"   <description>حوّل متطوعون قارباً قديماً إلى مكتبة تعير الكتب والألعاب حتى "
                           u"الغروب.</description>\n   <link>http://news.example/ar/%1</link>\n"
                           u"   <dc:creator>مكتب الأخبار</dc:creator>\n"
                           u"   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n"_s;
    for (int i = 0; text.size() < characters; ++i)
        text += (i % 2 ? arabic : english).arg(i);
    text += u" </channel>\n</rss>\n"_s;
    return text;
}

// The character count that makes about 10 MB in each encoding of this mix.
QByteArray feedBytes(QStringConverter::Encoding encoding, const QString& name, qsizetype characters) {
    QString text = feedText(characters);
    text.replace(u"%ENC%"_s, name);
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// windows-1256 is not among Qt's own codecs; the benchmark encodes the Arabic it uses itself.
QByteArray windows1256Bytes() {
    QString text = feedText(kFeedBytes);
    text.replace(u"%ENC%"_s, u"windows-1256"_s);
    static const QString arabicLetters = u"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىيًٌٍَُِّ"_s;
    static const unsigned char bytes[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC,
                                          0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9,
                                          0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED,
                                          0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8};
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
        } else {
            const qsizetype at = arabicLetters.indexOf(c);
            out.append(at >= 0 && at < qsizetype(sizeof bytes) ? char(bytes[at]) : ' ');
        }
    }
    return out;
}

void readFeed(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        NewsList list;
        NewsReader::readNewsDocument(XmlDocument::parse(bytes), FeedSource::Live, u"http://s/redirect/"_s, list);
        benchmark::DoNotOptimize(list.newsCount);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["feed_MB"] = double(bytes.size()) / (1024 * 1024);
}

void BM_ReadNewsFeedUtf8(benchmark::State& state) {
    static const QByteArray bytes = feedBytes(QStringConverter::Utf8, u"UTF-8"_s, kFeedBytes * 7 / 8);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedUtf16(benchmark::State& state) {
    static const QByteArray bytes = QByteArray("\xFF\xFE", 2) + feedBytes(QStringConverter::Utf16LE, u"UTF-16"_s, kFeedBytes / 2);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedWindows1256(benchmark::State& state) {
    static const QByteArray bytes = windows1256Bytes();
    readFeed(state, bytes);
}

} // namespace

BENCHMARK(BM_ReadNewsFeedUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedWindows1256)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
