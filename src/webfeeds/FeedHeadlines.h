#pragma once

#include "feeds/NewsItem.h"
#include "webfeeds/WebFeed.h"

#include <QList>
#include <QString>

namespace zavnews::FeedHeadlines {

// One of the user's feeds as last read, with the name its headlines carry as their source.
struct NamedFeed {
    QString name; // the user's name for it; empty: the feed's own title
    WebFeed feed; // items newest first, as the reader orders them
};

// The strip's headlines from several feeds together: at most `perFeed` of each feed's newest
// items, all of them newest first. An undated item keeps its place right after the item before it
// in its own feed (undated items at the top of a feed count as that feed's newest); equal times
// keep the order of the feeds, then of the items. Items with neither title nor summary are left out.
// Each headline names its feed as the source the popup shows.
QList<NewsItem> merge(const QList<NamedFeed>& feeds, int perFeed);

} // namespace zavnews::FeedHeadlines
