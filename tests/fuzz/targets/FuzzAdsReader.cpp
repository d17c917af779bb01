// Any bytes through the encoding layer, the parser and the three ads readers.
#include "feeds/AdsReader.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocument document =
        XmlDocument::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The same parsed document is read as a live, cached and demo feed. Whenever a reader reports
    // items, its stored count must equal the list's length, or the target traps so the fuzzer
    // records a crash.
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        AdList list;
        const FeedStatus status =
            AdsReader::readAdsDocument(document, source, QStringLiteral("http://b/"), QStringLiteral("/img/"), list);
        if (status == FeedStatus::Items && list.adCount != list.adItems.size())
            __builtin_trap();
    }
    return 0;
}
