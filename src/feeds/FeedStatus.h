#pragma once

namespace zavnews {

// What a feed read found; the lists themselves are updated by the readers' own rules.
enum class FeedStatus {
    Items,      // the list was replaced
    NoItems,    // the document holds no `item`
    Unreadable, // the file could not be deciphered or parsed
};

// Which reader's rules apply: a feed just downloaded, the enciphered cache, or the demo feed.
enum class FeedSource { Live, Cache, Demo };

} // namespace zavnews
