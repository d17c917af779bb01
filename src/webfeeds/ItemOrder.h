#pragma once

#include "webfeeds/WebFeed.h"

namespace zavnews::ItemOrder {

// What tells an item apart from the others: its id (guid, Atom id, JSON id), else its link, else its
// title, else its summary; empty for an item that has none of them (and shows nothing).
QString identity(const WebFeedItem& item);

// The items the strip shows, from the items in the feed's order:
// - an item without identity is dropped, and of items with the same identity the first is kept;
// - dated items run newest first;
// - an item without a date stays right after the item that comes before it in the feed (it takes
//   that item's place in time), and undated items at the top of the feed stay at the top, as feeds
//   put their newest items first; equal times keep the feed's order;
// - at most `most` items, the rest (the oldest) are dropped.
QList<WebFeedItem> arrange(QList<WebFeedItem> items, int most);

} // namespace zavnews::ItemOrder
