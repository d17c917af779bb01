// Any bytes through the OPML reader; what it takes must write and read back as the same feeds (the
// writer gathers a folder's feeds where its first one stands, so the order may differ).
#include "webfeeds/OpmlReader.h"
#include "webfeeds/OpmlWriter.h"

#include "QuietLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const OpmlReader::Reading reading =
        OpmlReader::read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!reading.readable)
        return 0;
    const OpmlReader::Reading back = OpmlReader::read(OpmlWriter::write(reading.feeds, QDateTime()));
    const auto sorted = [](QList<Subscription> feeds) {
        std::sort(feeds.begin(), feeds.end(),
                  [](const Subscription& a, const Subscription& b) { return a.address < b.address; });
        return feeds;
    };
    if (!back.readable || sorted(back.feeds.feeds()) != sorted(reading.feeds.feeds()))
        __builtin_trap();
    return 0;
}
