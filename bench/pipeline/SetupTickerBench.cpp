// buildLiveRow: the live row of N headlines laid out on a shown ticker window (target: 1,000
// headlines in at most 50 ms). 100 headlines run beside it, so the time per headline shows
// whether the layout stays linear.
#include "BenchSupport.h"
#include "FakeTicker.h"
#include "app/strip/StripControls.h"
#include "ticker/TickerPanel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

void headlineCounters(benchmark::State& state, bench::FakeTicker& ticker, int count, qint64 firstCallNs) {
    state.counters["headlines"] = count;
    // Shown as time per headline.
    state.counters["per_headline"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["first_call_ms"] = double(firstCallNs) / 1e6;
    state.counters["row_px"] = ticker.window().strip().rowPanel->rowWidth();
    if (ticker.window().state().displayState != u"SetupTicker_Completed"_s)
        state.SkipWithError("the row was not completed");
}

// The layout alone, as the pipeline calls it once the feeds are in.
void BM_SetupTicker(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::FakeTicker ticker;
    ticker.setHeadlines(bench::headlines(count));
    // The first layout of the process also loads the font; it is reported on its own.
    QElapsedTimer first;
    first.start();
    ticker.window().buildLiveRow();
    const qint64 firstCallNs = first.nsecsElapsed();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        ticker.window().buildLiveRow();
        state.PauseTiming();
        // What the event loop does after a layout (moves, updates) is not buildLiveRow's.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    headlineCounters(state, ticker, count, firstCallNs);
}

// The layout and the first paint of the window that follows it, until the row is on screen.
void BM_SetupTickerAndFirstPaint(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::FakeTicker ticker;
    ticker.setHeadlines(bench::headlines(count));
    QElapsedTimer first;
    first.start();
    ticker.window().buildLiveRow();
    QCoreApplication::processEvents();
    ticker.window().repaint();
    const qint64 firstCallNs = first.nsecsElapsed();
    for (auto _ : state) {
        ticker.window().buildLiveRow();
        QCoreApplication::processEvents();
        ticker.window().repaint();
    }
    headlineCounters(state, ticker, count, firstCallNs);
}

} // namespace

BENCHMARK(BM_SetupTicker)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetupTickerAndFirstPaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
