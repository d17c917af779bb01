// Any bytes through the web feed reader (XML and JSON, every format) and the conversion to headlines,
// and through the page scan for feed links.
#include "webfeeds/FeedDiscovery.h"
#include "webfeeds/WebFeedLimits.h"
#include "webfeeds/WebFeedNews.h"
#include "webfeeds/WebFeedReader.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QUrl base(QStringLiteral("https://f.example/feeds/rss.xml"));
    const WebFeedReader::Reading reading = WebFeedReader::read(bytes, base);
    if (reading.feed) {
        if (reading.feed->items.size() > WebFeedLimits::kMostItemsPerFeed)
            __builtin_trap();
        for (const WebFeedItem& item : reading.feed->items)
            if (!item.link.isEmpty() && !item.link.startsWith(QStringLiteral("http")))
                __builtin_trap();
        WebFeedNews::toNewsItems(*reading.feed, QStringLiteral("fuzz"));
    }
    if (FeedDiscovery::find(bytes, base).size() > WebFeedLimits::kMostDiscoveredFeeds)
        __builtin_trap();
    return 0;
}
