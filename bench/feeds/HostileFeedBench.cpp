// Feeds a hostile server may send, read from bytes to the news list as the ticker reads them:
// a 60 MB feed of a million empty items, and a title nested a million levels deep. Prints the
// time and the peak resident memory of one read (peak_MB: the high-water mark above the resident
// size before the read). Both must stay bounded: the reader takes the first items only, and the
// deep document is refused after parsing instead of crashing on the stack.
#include "feeds/FeedLimits.h"
#include "feeds/NewsReader.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// Resident and peak resident kB of this process (/proc/self/status).
qint64 statusKb(const char* field) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Makes VmHWM start again from the current resident size.
void resetPeak() {
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void readOnce(benchmark::State& state, const QByteArray& bytes, FeedStatus expected) {
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        state.ResumeTiming();
        NewsList list;
        const FeedStatus status =
            NewsReader::readNewsDocument(XmlDocument::parse(bytes), FeedSource::Live, u"http://s/r/"_s, list);
        benchmark::DoNotOptimize(list.newsCount);
        state.PauseTiming();
        peakMb = std::max(peakMb, double(statusKb("VmHWM:") - before) / 1024);
        if (status != expected)
            state.SkipWithError("unexpected read result");
        state.counters["items"] = list.newsCount;
        state.ResumeTiming();
    }
    state.counters["feed_MB"] = double(bytes.size()) / (1024 * 1024);
    state.counters["peak_MB"] = peakMb;
}

void BM_MillionEmptyItems60MB(benchmark::State& state) {
    // 60 bytes an item: the element and the indentation a generator would write around it.
    static const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><channel><title>t</title>\n" +
                                    QByteArray("  <item>" + QByteArray(44, ' ') + "</item>\n").repeated(1'000'000) +
                                    "</channel></rss>\n";
    readOnce(state, bytes, FeedStatus::Items);
}

void BM_MillionDeepTitle(benchmark::State& state) {
    static const QByteArray bytes = "<rss><channel><item><title>" + QByteArray("<b>").repeated(1'000'000) + "x" +
                                    QByteArray("</b>").repeated(1'000'000) + "</title></item></channel></rss>";
    readOnce(state, bytes, FeedStatus::Unreadable);
}

} // namespace

BENCHMARK(BM_MillionEmptyItems60MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MillionDeepTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
