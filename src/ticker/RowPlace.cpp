/*
 * Works out where a rebuilt row must stand so that the headline or ad at the view's left edge
 * keeps its place. Only headlines and ads are matched, by kind and tag. The old items are sorted
 * by left edge, and the search starts at the first one that still reaches into the view.
 */
#include "RowPlace.h"

#include <algorithm>

namespace zavnews::RowPlace {

namespace {

// Logos and frames repeat under one tag: only headlines and ads say which item is which.
bool knowable(const TickerItem& item) {
    return item.kind == TickerItem::Kind::NewsLabel || item.kind == TickerItem::Kind::AdPicture ||
           item.kind == TickerItem::Kind::FlashAd;
}

const TickerItem* findIn(const std::vector<TickerItem>& items, const TickerItem& wanted) {
    const auto it = std::find_if(items.begin(), items.end(), [&wanted](const TickerItem& item) {
        return knowable(item) && item.kind == wanted.kind && item.tag == wanted.tag;
    });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

std::optional<int> shiftAfterRebuild(const std::vector<TickerItem>& before, const std::vector<TickerItem>& after,
                                     int shiftBefore) {
    std::vector<const TickerItem*> old;
    for (const TickerItem& item : before) {
        if (knowable(item))
            old.push_back(&item);
    }
    std::stable_sort(old.begin(), old.end(),
                     [](const TickerItem* a, const TickerItem* b) { return a->geometry.left() < b->geometry.left(); });
    // The first one that reaches into the view, or lies right of its left edge.
    const auto atEdge = std::find_if(old.begin(), old.end(), [shiftBefore](const TickerItem* item) {
        // Example: an item at row x 100, 80 wide, with shiftBefore -170, ends at 10 in the view,
        // so it is chosen.
        return item->geometry.left() + item->geometry.width() + shiftBefore > 0;
    });
    for (auto it = atEdge; it != old.end(); ++it) {
        const TickerItem* kept = findIn(after, **it);
        if (!kept)
            continue;
        if (it == atEdge)
            return shiftBefore + (*it)->geometry.left() - kept->geometry.left();
        // The edge item's old view position is clamped to 0, so the item that replaces it is never
        // placed left of the view.
        const int wasAt = std::max(shiftBefore + (*atEdge)->geometry.left(), 0);
        return wasAt - kept->geometry.left();
    }
    // When nothing at or after the edge survived, the walk goes back to the nearest earlier item
    // that did.
    for (auto it = atEdge; it != old.begin();) {
        --it;
        if (const TickerItem* kept = findIn(after, **it))
            return shiftBefore + (*it)->geometry.left() - kept->geometry.left();
    }
    return std::nullopt;
}

} // namespace zavnews::RowPlace
