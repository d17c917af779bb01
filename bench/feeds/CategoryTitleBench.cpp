// Captions of every category looked up in a category title file, as the category menu does after
// each configuration. A hostile service sent 1,000 categories and a title file of 200,000 entries
// (11 MB): looked up by scanning the entries with a lower-cased copy of each link, that stalled
// the interface for seconds. The file now keeps its first FeedLimits::kMostTitleEntries entries
// and looks tags up in an index built once.
//
// BM_ReadTitleFile200k: reading such a file (20 MB here: parse, entries kept, index).
// BM_LookupIndexed: 1,000 look-ups in the file as read.
// BM_LookupByScan/N: the former look-up (a scan) over N entries, for the ratio: N = the entries
// kept now, and the 200,000 a file held before it was capped.
#include "feeds/CategoryTitleFile.h"
#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"

#include <benchmark/benchmark.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCategories = 1000;
constexpr int kHostileEntries = 200'000;

const QByteArray& hostileFile() {
    static const QByteArray bytes = [] {
        QByteArray xml = "<titles><list>";
        for (int i = 0; i < kHostileEntries; ++i)
            xml += "<e><link>Tag" + QByteArray::number(i) + "</link><title>Title " + QByteArray::number(i) +
                   "</title><last-modified-date>12-02-2010</last-modified-date></e>";
        return xml + "</list></titles>";
    }();
    return bytes;
}

// The tags of the categories, spread over the whole hostile file: a capped file holds the first
// few, and a scan for any other one reads every entry.
QStringList categoryTags() {
    QStringList tags;
    for (int i = 0; i < kCategories; ++i)
        tags << u" tag%1 "_s.arg(i * (kHostileEntries / kCategories));
    return tags;
}

// The look-up as it was: every entry's link lower-cased and compared, first match wins.
const CategoryTitleEntry* scan(const QList<CategoryTitleEntry>& entries, const QString& tag) {
    const QString key = FeedText::trimBlanks(tag).toLower();
    for (const CategoryTitleEntry& entry : entries)
        if (entry.link.toLower() == key)
            return &entry;
    return nullptr;
}

void BM_ReadTitleFile200k(benchmark::State& state) {
    const QByteArray& bytes = hostileFile();
    for (auto _ : state) {
        const CategoryTitleFile file = CategoryTitleFile::read(XmlDocument::parse(bytes));
        benchmark::DoNotOptimize(file.entryCount);
        state.counters["entries"] = file.entryCount;
    }
    state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
}

void BM_LookupIndexed(benchmark::State& state) {
    const QList<CategoryTitleFile> files{CategoryTitleFile::read(XmlDocument::parse(hostileFile()))};
    const QStringList tags = categoryTags();
    for (auto _ : state) {
        int found = 0;
        for (const QString& tag : tags)
            found += CategoryTitleFile::lookup(files, u"lang1"_s, tag) != nullptr;
        benchmark::DoNotOptimize(found);
        state.counters["found"] = found;
    }
}

void BM_LookupByScan(benchmark::State& state) {
    QList<CategoryTitleEntry> entries;
    for (int i = 0; i < state.range(0); ++i)
        entries.append(CategoryTitleEntry{u"Tag%1"_s.arg(i), u"12-02-2010"_s, QString(), u"Title %1"_s.arg(i)});
    const QStringList tags = categoryTags();
    for (auto _ : state) {
        int found = 0;
        for (const QString& tag : tags)
            found += scan(entries, tag) != nullptr;
        benchmark::DoNotOptimize(found);
        state.counters["found"] = found;
    }
}

} // namespace

BENCHMARK(BM_ReadTitleFile200k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LookupIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByScan)->Arg(FeedLimits::kMostTitleEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByScan)->Arg(kHostileEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
