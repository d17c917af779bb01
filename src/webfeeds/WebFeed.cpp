/*
 * Gives each feed format its short name and merges a feed's two refresh hints into one lower
 * bound.
 */
#include "webfeeds/WebFeed.h"

#include <algorithm>

namespace zavnews {

using namespace Qt::StringLiterals;

QString webFeedFormatName(WebFeedFormat format) {
    switch (format) {
    case WebFeedFormat::Rss: return u"rss"_s;
    case WebFeedFormat::Rdf: return u"rdf"_s;
    case WebFeedFormat::Atom: return u"atom"_s;
    case WebFeedFormat::Json: return u"json"_s;
    }
    // Reached only for a value outside the four enumerators; it falls back to "rss".
    return u"rss"_s;
}

std::optional<qint64> RefreshHints::minimumIntervalSeconds() const {
    // With both hints the longer wins: ttl 3600 and syndication 1800 give 3600.
    if (ttlSeconds && syndicationSeconds)
        return std::max(*ttlSeconds, *syndicationSeconds);
    return ttlSeconds ? ttlSeconds : syndicationSeconds;
}

} // namespace zavnews
