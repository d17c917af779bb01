#pragma once

#include <QtGlobal>

namespace zavnews {

// Bounds on what one of the user's own feeds may make the ticker hold, beside the caps every feed
// text already has (FeedLimits). A feed past one is read up to the bound, or refused when reading
// it at all would cost too much.
struct WebFeedLimits {
    // Bytes of one feed document; a larger one is refused before it is parsed. Real feeds, even
    // podcast feeds with years of episodes, stay far below.
    static constexpr qsizetype kLargestFeedBytes = 8 * 1024 * 1024;
    // Items a feed gives the strip, newest first; the rest are dropped.
    static constexpr int kMostItemsPerFeed = 100;
    // Items looked at in one document before ordering: enough for any honest feed, small enough
    // that deduplication and ordering stay cheap.
    static constexpr int kMostItemsRead = 2000;
    // Nesting of arrays and objects in a JSON feed; JSON Feed itself needs four levels.
    static constexpr int kDeepestJson = 32;
    // Bytes of a web page searched for feed links.
    static constexpr qsizetype kLargestPageBytes = 2 * 1024 * 1024;
    // Feed links taken from one page.
    static constexpr int kMostDiscoveredFeeds = 50;
    // A refresh hint never keeps a feed from being asked for longer than a week, nor makes it be
    // asked more often than once a minute.
    static constexpr qint64 kShortestHintSeconds = 60;
    static constexpr qint64 kLongestHintSeconds = 7 * 24 * 3600;
};

} // namespace zavnews
