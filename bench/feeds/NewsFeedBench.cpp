// Reading a 10 MB news feed, from bytes to the list of headlines, in MB/s (target: 200 MB/s for
// UTF-8). The converted encodings (iconv) are printed beside it, each with headlines in its script.
#include "feeds/NewsReader.h"

#include <benchmark/benchmark.h>

#include <QStringEncoder>

#include <iconv.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// 10 × 1024 × 1024 = 10,485,760 bytes, the size each feed below aims for; callers divide it by the
// bytes a character takes in their encoding.
constexpr qsizetype kFeedBytes = 10 * 1024 * 1024;

// A feed of mixed English and Arabic items, the shape the service sends.
QString feedText(qsizetype characters) {
    // %ENC% is not an arg() marker: it stays in the declaration until feedBytes or
    // windows1256Bytes replaces it with the encoding's name, after the whole text is built.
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
    // Items alternate: even i gives English, odd i gives Arabic, and each is numbered i through
    // %1. The loop stops at the first item that brings the text to `characters` or past it, so it
    // overshoots by at most one item plus the closing tags.
    for (int i = 0; text.size() < characters; ++i)
        text += (i % 2 ? arabic : english).arg(i);
    text += u" </channel>\n</rss>\n"_s;
    return text;
}

// The character count that makes about 10 MB in each encoding of this mix.
QByteArray feedBytes(QStringConverter::Encoding encoding, const QString& name, qsizetype characters) {
    QString text = feedText(characters);
    // Replaced only once the text is complete, so the declaration names the encoding the bytes are
    // actually written in.
    text.replace(u"%ENC%"_s, name);
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// windows-1256 is not among Qt's own codecs; the benchmark encodes the Arabic it uses itself.
QByteArray windows1256Bytes() {
    // Every character becomes exactly one byte here, so kFeedBytes characters give about 10 MB
    // with no size adjustment.
    QString text = feedText(kFeedBytes);
    text.replace(u"%ENC%"_s, u"windows-1256"_s);
    static const QString arabicLetters = u"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىيًٌٍَُِّ"_s;
    static const unsigned char bytes[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                          0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
                                          0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5,
                                          0xE6, 0xEC, 0xED, 0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8};
    QByteArray out;
    // One byte per character, so text.size() is the exact final size.
    out.reserve(text.size());
    // ASCII passes through unchanged. Any other character is looked up by position in
    // arabicLetters and replaced by the byte at the same position in bytes. It becomes a space if
    // it is missing from arabicLetters or its position lies past the end of bytes.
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

// A feed of items in one script, encoded to `encoding` with iconv.
QByteArray scriptFeed(const char* encoding, const QString& title, const QString& description) {
    QString text = u"<?xml version=\"1.0\" encoding=\"%1\"?>\n<rss version=\"2.0\">\n <channel>\n"
                   u"  <title>Bench</title>\n"_s.arg(QLatin1String(encoding));
    // %1 is the title, %2 the description and %3 the item number. The multi-argument arg() fills
    // all three in one pass, so text inside the title is never substituted again.
    const QString item = u"  <item>\n   <title>%1 %3</title>\n   <description>%2</description>\n"
                         u"   <link>http://news.example/story/%3</link>\n"
                         u"   <pubDate>Mon, 02 Jun 2025 09:00:00 GMT</pubDate>\n  </item>\n"_s;
    const QByteArray utf8Item = item.arg(title, description, u"0"_s).toUtf8();
    // The loop estimates the UTF-8 size from the character count, scaled by one item's UTF-8 bytes
    // over its template's characters. For example, 300 characters and 600 bytes end the loop near
    // 5.2 million characters. std::max guards against a zero divisor.
    for (int i = 0; text.size() * utf8Item.size() / std::max<qsizetype>(item.size(), 1) < kFeedBytes; ++i)
        text += item.arg(title, description, QString::number(i));
    text += u" </channel>\n</rss>\n"_s;
    const QByteArray utf8 = text.toUtf8();
    const iconv_t cd = iconv_open(encoding, "UTF-8");
    // Twice the UTF-8 size plus 16 bytes of room, filled by the single iconv call below.
    QByteArray out(utf8.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // How far o advanced is the count of bytes iconv wrote; the unused tail is dropped.
    out.truncate(o - out.constData());
    return out;
}

void readFeed(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        NewsList list;
        // Parsing and building the list both fall inside the timed loop; the returned status is
        // not checked.
        NewsReader::readNewsDocument(XmlDocument::parse(bytes), FeedSource::Live, u"http://s/redirect/"_s, list);
        benchmark::DoNotOptimize(list.newsCount);
    }
    // Google Benchmark turns this into the MB/s column: bytes per read times reads, over the
    // measured time.
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["feed_MB"] = double(bytes.size()) / (1024 * 1024);
}

void BM_ReadNewsFeedUtf8(benchmark::State& state) {
    // kFeedBytes × 7 / 8 = 9,175,040 characters. The static is built once, outside any timing, and
    // reused by every repetition.
    static const QByteArray bytes = feedBytes(QStringConverter::Utf8, u"UTF-8"_s, kFeedBytes * 7 / 8);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedUtf16(benchmark::State& state) {
    // The little-endian byte order mark is written by hand ahead of the text. At two bytes a
    // character, kFeedBytes / 2 characters come to about 10 MB.
    static const QByteArray bytes =
        QByteArray("\xFF\xFE", 2) + feedBytes(QStringConverter::Utf16LE, u"UTF-16"_s, kFeedBytes / 2);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedWindows1256(benchmark::State& state) {
    static const QByteArray bytes = windows1256Bytes();
    readFeed(state, bytes);
}

// These are shared by the KOI8-R, GB18030 and Shift JIS feeds; the last two use one string for
// both title and description.
const QString kRussian = u"Новости: цены на хлеб снизились на местных рынках"_s;
const QString kRussianText = u"Торговцы говорят, что цены вернулись к прежнему уровню."_s;
const QString kChinese = u"面包价格在本地市场下跌，商人说价格已恢复"_s;
const QString kJapanese = u"地元市場でパンの価格が下落、商人は価格が戻ったと話す"_s;

void BM_ReadNewsFeedIso8859_1(benchmark::State& state) {
    static const QByteArray bytes = scriptFeed("ISO-8859-1", u"Fête à Montréal: l'été déjà là"_s,
                                               u"Les commerçants disent que les prix sont revenus."_s);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedKoi8R(benchmark::State& state) {
    static const QByteArray bytes = scriptFeed("KOI8-R", kRussian, kRussianText);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedGb18030(benchmark::State& state) {
    static const QByteArray bytes = scriptFeed("GB18030", kChinese, kChinese);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedBig5(benchmark::State& state) {
    static const QByteArray bytes =
        scriptFeed("BIG5", u"麵包價格在本地市場下跌，商人說價格已恢復"_s, u"麵包價格在本地市場下跌"_s);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedShiftJis(benchmark::State& state) {
    static const QByteArray bytes = scriptFeed("SHIFT_JIS", kJapanese, kJapanese);
    readFeed(state, bytes);
}

void BM_ReadNewsFeedUtf32(benchmark::State& state) {
    // A four-byte UTF-32LE mark comes first, and kFeedBytes / 4 characters at four bytes each give
    // about 10 MB.
    static const QByteArray bytes =
        QByteArray("\xFF\xFE\x00\x00", 4) + feedBytes(QStringConverter::Utf32LE, u"UTF-32"_s, kFeedBytes / 4);
    readFeed(state, bytes);
}

} // namespace

// Every feed reports in milliseconds, so the encodings compare directly in one run.
BENCHMARK(BM_ReadNewsFeedUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedWindows1256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedIso8859_1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedKoi8R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedGb18030)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedBig5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNewsFeedUtf32)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
