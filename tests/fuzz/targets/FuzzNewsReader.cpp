// Any bytes through the encoding layer, the parser and the three news readers.
#include "feeds/NewsReader.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocument document =
        XmlDocument::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Each source reading of the one document must keep the stored news count equal to the list's
    // length whenever items are reported, or the target traps.
    for (FeedSource source : {FeedSource::Live, FeedSource::Cache, FeedSource::Demo}) {
        NewsList list;
        const FeedStatus status = NewsReader::readNewsDocument(document, source, QStringLiteral("http://b/"), list);
        if (status == FeedStatus::Items && list.newsCount != list.newsItems.size())
            __builtin_trap();
    }
    return 0;
}
