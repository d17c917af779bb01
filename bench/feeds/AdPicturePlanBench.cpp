// The ad pictures to fetch for a huge ads list, every address distinct and none on disk: the
// plan must grow linearly with the ads (compare the 10,000 and 80,000 figures).
#include "app/chains/AdPictureQueue.h"
#include "feeds/AdItem.h"

#include <benchmark/benchmark.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

void BM_AdPicturePlan(benchmark::State& state) {
    AdList ads;
    for (int i = 0; i < state.range(0); ++i) {
        AdItem ad;
        ad.link = u"http://ads.example/pictures/ad-%1.gif"_s.arg(i);
        ad.order = 1;
        ads.adItems << ad;
    }
    ads.adCount = int(ads.adItems.size());
    for (auto _ : state) {
        const AdPictureQueue::Plan plan = AdPictureQueue::plan(ads, u"/img/"_s, [](const QString&) { return false; });
        benchmark::DoNotOptimize(plan.queue.size());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_AdPicturePlan)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
