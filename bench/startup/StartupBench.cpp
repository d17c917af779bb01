// Start-up: how soon the welcome splash is on screen after the process starts (target: 150 ms),
// and how long the ticker window takes once the splash hands over (about 60 ms so far).
#include "BenchSupport.h"
#include "FakePlatform.h"
#include "app/root/TickerWindow.h"
#include "net/EncipheredFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeoutMs = 15000;

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// The number a log line of the ticker reports, e.g. "welcome splash up 41 ms after ...".
int loggedMs(const QString& log, const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(log);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The real executable in a home of its own where the language was chosen before, on the
// offscreen platform, offline. The splash counts no seconds, so it hands over at its first tick.
void BM_ProcessStartToSplashAndTicker(benchmark::State& state) {
    double splashInProcess = 0;
    double tickerAfterHandOff = 0;
    int runs = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        const QString root = home.path();
        writeFile(root + u"/config/zavnews/settings.ini"_s, "[Settings]\nSelectedLanguage=english\n");
        writeFile(root + u"/machine/settings.ini"_s, "[Settings]\nWelcomeImageDisplaySeconds=0\n");
        QDir().mkpath(root + u"/runtime"_s);
        QFile::setPermissions(root + u"/runtime"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, root);
        env.insert(u"XDG_CONFIG_HOME"_s, root + u"/config"_s);
        env.insert(u"XDG_DATA_HOME"_s, root + u"/data"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, root + u"/runtime"_s);
        env.insert(u"ZAVNEWS_MACHINE_DIR"_s, root + u"/machine"_s);
        env.insert(u"ZAVNEWS_DATA_DIR"_s, QStringLiteral(ZAVNEWS_SHARE));
        env.insert(u"ZAVNEWS_SITE"_s, QStringLiteral(ZAVNEWS_OFFLINE_SITE));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"QT_LOGGING_RULES"_s, u"zavnews.app.info=true"_s);
        env.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);

        QProcess ticker;
        ticker.setProcessEnvironment(env);
        ticker.setProcessChannelMode(QProcess::MergedChannels);
        QString log;
        QElapsedTimer clock;
        clock.start();
        ticker.start(QStringLiteral(ZAVNEWS_EXE), {});
        double splashMs = -1;
        const bool splash = bench::runUntil(
            [&] {
                log += QString::fromLocal8Bit(ticker.readAll());
                if (splashMs < 0 && log.contains(u"welcome splash up"_s))
                    splashMs = double(clock.nsecsElapsed()) / 1e6;
                return log.contains(u"ticker window shown"_s) || ticker.state() == QProcess::NotRunning;
            },
            kTimeoutMs);
        state.SetIterationTime(splashMs / 1e3);
        ticker.kill();
        ticker.waitForFinished();
        if (!splash || splashMs < 0) {
            state.SkipWithError("the ticker did not show its splash and window");
            return;
        }
        splashInProcess += loggedMs(log, u"welcome splash up (\\d+) ms"_s);
        tickerAfterHandOff += loggedMs(log, u"ticker window shown (\\d+) ms"_s);
        ++runs;
    }
    state.counters["splash_in_process_ms"] = splashInProcess / std::max(runs, 1);
    state.counters["ticker_after_handoff_ms"] = tickerAfterHandOff / std::max(runs, 1);
}
BENCHMARK(BM_ProcessStartToSplashAndTicker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The ticker window alone, from its constructor (labels read from the English language file) to
// its first showing, on fake platform services; the start-up it posts is not part of it.
void BM_TickerWindowWithLanguageFile(benchmark::State& state) {
    QTemporaryDir languages;
    for (const QString& name : {u"list"_s, u"english"_s}) {
        QFile source(QStringLiteral(ZAVNEWS_SHARE) + u"/languages/"_s + name);
        if (!source.copy(languages.filePath(name))) {
            state.SkipWithError("the shipped language files are missing");
            return;
        }
    }
    for (auto _ : state) {
        test::FakePlatform fake;
        QElapsedTimer clock;
        clock.start();
        {
            TickerWindow ticker(fake.platform(), SiteDefaults::builtIn(),
                                LanguageChoice{languages.path() + u"/"_s, u"english"_s, {}, {}});
            ticker.show();
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        }
    }
}
BENCHMARK(BM_TickerWindowWithLanguageFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
