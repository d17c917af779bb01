// The online chain, from requestConfig to "SetupTicker_Completed" (target: at most 150 ms), against
// the sample news service running in this process on 127.0.0.1: configuration, two title files,
// the first category's news and ads feeds, its ad pictures, and on a first run the assets (logo,
// frames, backgrounds, sounds, welcome and about pictures). Sounds are not played: the sound
// player is a fake, so the startup sound costs nothing here.
#include "BenchSupport.h"
#include "BuildConfig.h"
#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "InstallTree.h"
#include "SampleService.h"
#include "app/root/ProcessEntry.h"
#include "app/root/TickerWindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeoutMs = 10000;
const QString kCompleted = u"SetupTicker_Completed"_s;

// One service for the whole run.
SampleService* sampleService() {
    static std::unique_ptr<SampleService> service = [] {
        ServiceOptions options;
        options.root = QStringLiteral(ZAVNEWS_SAMPLE_TREE);
        options.port = 0;
        options.user = build::kAuthUser;
        options.password = build::kAuthPassword;
        auto s = std::make_unique<SampleService>(options);
        return s->start() ? std::move(s) : nullptr;
    }();
    return service.get();
}

// A whole ticker on fake platform services with a fresh install and data folder, its servers and
// probe targets on the sample service. The start-up runs when it is shown.
class ServiceTicker {
public:
    ServiceTicker(const QString& serviceBase, bool online) {
        if (!m_install.markInstalled())
            return;
        m_fake.folders.exeDir = m_install.binDir();
        m_fake.folders.appData = m_data.path();
        m_fake.connectivity->online = online;
        SiteDefaults site = SiteDefaults::builtIn();
        site.primaryServer = site.secondaryServer = serviceBase;
        site.probeTarget1 = site.probeTarget2 = serviceBase;
        ProcessEntry entry(m_fake.platform(), m_guard, site);
        m_ticker = entry.start();
        if (!m_ticker)
            return;
        m_ticker->show();
        QCoreApplication::sendPostedEvents();
    }

    TickerWindow* window() { return m_ticker.get(); }
    test::FakePlatform& fake() { return m_fake; }

    bool completed() const { return m_ticker->state().displayState == kCompleted; }
    bool waitCompleted() {
        return bench::runUntil([this] { return completed(); }, kTimeoutMs);
    }
    // Late workers (asset refreshes, expanded views fetched ahead) end before the next cycle.
    void waitIdle() {
        bench::runUntil([this] { return m_ticker->threads().count() == 0; }, kTimeoutMs);
    }

private:
    test::InstallTree m_install;
    QTemporaryDir m_data;
    test::FakePlatform m_fake;
    test::FakeInstanceGuard m_guard;
    std::unique_ptr<TickerWindow> m_ticker;
};

void chainCounters(benchmark::State& state, ServiceTicker& ticker) {
    const TickerState& s = ticker.window()->state();
    state.counters["headlines"] = s.news.newsCount;
    state.counters["ads"] = s.ads.adCount;
    state.counters["server"] = s.serverIndex.toInt();
    state.counters["sounds_faked"] = double(ticker.fake().sound.played.size());
}

// A first run on this machine: no assets, no cache, no version records. The ticker starts offline
// and the periodic check finds the network back, which resets the pipeline and asks server 1.
void BM_RequestConfigToSetupTicker_FirstRun(benchmark::State& state) {
    SampleService* service = sampleService();
    if (!service) {
        state.SkipWithError("the sample service did not start");
        return;
    }
    std::unique_ptr<ServiceTicker> last;
    for (auto _ : state) {
        last.reset();
        auto ticker = std::make_unique<ServiceTicker>(service->baseUrl(), false);
        if (!ticker->window() || ticker->window()->state().connectionStatus != u"NoConnection"_s) {
            state.SkipWithError("the offline start failed");
            return;
        }
        ticker->fake().connectivity->online = true;
        ticker->window()->state().connectionStatus = u"Connection"_s;
        QElapsedTimer clock;
        clock.start();
        ticker->window()->pipeline().onConfigCheckTimer();
        const bool ok = ticker->waitCompleted();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ok) {
            state.SkipWithError("no SetupTicker_Completed within 10 s");
            return;
        }
        ticker->waitIdle();
        last = std::move(ticker);
    }
    if (last)
        chainCounters(state, *last);
}

// A configuration refresh of a running ticker (the assets are current and the ad pictures on
// disk): resetPipeline and requestConfig from server 1, as the refresh clock does.
void BM_RequestConfigToSetupTicker_Refresh(benchmark::State& state) {
    SampleService* service = sampleService();
    if (!service) {
        state.SkipWithError("the sample service did not start");
        return;
    }
    ServiceTicker ticker(service->baseUrl(), true);
    if (!ticker.window() || !ticker.waitCompleted()) {
        state.SkipWithError("the online start did not complete");
        return;
    }
    ticker.waitIdle();
    TickerWindow& window = *ticker.window();
    for (auto _ : state) {
        window.setDisplayState(QString());
        QElapsedTimer clock;
        clock.start();
        window.pipeline().resetPipeline();
        window.pipeline().requestConfig(u"1"_s);
        const bool ok = ticker.waitCompleted();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ok) {
            state.SkipWithError("no SetupTicker_Completed within 10 s");
            return;
        }
        ticker.waitIdle();
    }
    chainCounters(state, ticker);
}

// One measured cycle per repetition, reported as median, mean and slowest: a single stalled
// connection would otherwise hide in, or swamp, an average.
double slowest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

} // namespace

BENCHMARK(BM_RequestConfigToSetupTicker_FirstRun)
    ->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestConfigToSetupTicker_Refresh)
    ->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);
