// Resident memory of the ticker with 1,000 headlines shown (target: at most 40 MB). VmRSS is read
// before the window exists, with the window shown and painted, after the 1,000-headline row is laid
// out and painted once, and after the whole row has passed through the window once, since the
// panel renders headlines as they come into view and keeps them up to its cache limit.
#include "BenchSupport.h"
#include "FakeTicker.h"
#include "app/strip/StripControls.h"
#include "ticker/TickerPanel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr int kHeadlines = 1000;
constexpr int kWindowWidth = 1280;

double megabytes(qint64 kilobytes) { return double(kilobytes) / 1024.0; }

void paintNow(TickerWindow& window) {
    QCoreApplication::processEvents();
    window.repaint();
}

// One run per process: resident memory only grows, so a second run would measure nothing.
void BM_ResidentMemory(benchmark::State& state) {
    const QStringList titles = bench::headlines(kHeadlines);
    for (auto _ : state) {
        const qint64 before = bench::residentKilobytes();
        bench::FakeTicker ticker(kWindowWidth);
        paintNow(ticker.window());
        const qint64 window = bench::residentKilobytes();

        ticker.setHeadlines(titles);
        ticker.window().buildLiveRow();
        paintNow(ticker.window());
        const qint64 shown = bench::residentKilobytes();

        TickerPanel& panel = *ticker.window().strip().rowPanel;
        const int rowWidth = panel.rowWidth();
        for (int left = kWindowWidth; left > -rowWidth; left -= kWindowWidth) {
            panel.setLeft(left);
            ticker.window().repaint();
        }
        const qint64 passed = bench::residentKilobytes();

        if (before < 0 || ticker.window().state().news.newsCount != kHeadlines)
            state.SkipWithError("no VmRSS or no row");
        state.counters["rss_before_window_MB"] = megabytes(before);
        state.counters["rss_window_MB"] = megabytes(window);
        state.counters["rss_row_shown_MB"] = megabytes(shown);
        state.counters["row_shown_delta_MB"] = megabytes(shown - window);
        state.counters["shown_vs_before_MB"] = megabytes(shown - before);
        state.counters["rss_after_pass_MB"] = megabytes(passed);
        state.counters["rendered_cache_MB"] = double(panel.renderedLabelBytes()) / (1024.0 * 1024.0);
        state.counters["row_px"] = rowWidth;
    }
}

} // namespace

BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
