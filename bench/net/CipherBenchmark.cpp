// Cipher throughput on a 10 MB file, beside a plain copy of the same file: the ratio is what matters.
#include "net/OneCrypt.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// 10,000,000 decimal bytes, divisible by 4, so fillRange covers the whole buffer with 2,500,000
// quint32 words.
constexpr qint64 kFileSize = 10 * 1000 * 1000;

// Members initialise in declaration order, so dir exists before the paths are taken from it. The
// constructor aborts unless the whole plain file is written.
struct Files {
    QTemporaryDir dir;
    QString plain = dir.filePath(u"plain"_s);
    QString enciphered = dir.filePath(u"enciphered"_s);
    QString out = dir.filePath(u"out"_s);

    Files() {
        QByteArray bytes(kFileSize, Qt::Uninitialized);
        // A fixed seed gives the same content in every run.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), kFileSize / 4);
        QFile f(plain);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != kFileSize)
            std::abort();
        f.close();
        // The ciphertext is prepared once up front, so the decrypt benchmark reads real input
        // without encrypting inside its loop.
        zavnews::OneCrypt().EncryptFileA(zavnews::OneCrypt::builtInKey(), plain, enciphered);
    }
};

Files& files() {
    static Files f;
    return f;
}

void finish(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * kFileSize);
    // kIsIterationInvariantRate multiplies by the iterations and divides by the elapsed time,
    // giving decimal MB per second.
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(kFileSize) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainCopy(benchmark::State& state) {
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so the previous iteration's output is
        // removed first.
        QFile::remove(files().out);
        if (!QFile::copy(files().plain, files().out))
            state.SkipWithError("copy failed");
    }
    finish(state);
}

void BM_EncryptFileA(benchmark::State& state) {
    const zavnews::OneCrypt crypt;
    for (auto _ : state)
        crypt.EncryptFileA(zavnews::OneCrypt::builtInKey(), files().plain, files().out);
    finish(state);
}

void BM_DecryptFileA(benchmark::State& state) {
    const zavnews::OneCrypt crypt;
    for (auto _ : state)
        crypt.DecryptFileA(zavnews::OneCrypt::builtInKey(), files().enciphered, files().out);
    finish(state);
}

// The work is file I/O, so wall-clock time is measured rather than CPU time.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncryptFileA)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecryptFileA)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
