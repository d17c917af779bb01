/*
 * Keeps one item per identity and orders the items newest first. Each undated item takes the time
 * of the kept item before it, and the list is then cut to `most`.
 */
#include "webfeeds/ItemOrder.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace zavnews::ItemOrder {

using namespace Qt::StringLiterals;

// The prefixes keep the kinds apart, so one item's id that equals another item's link is not a
// duplicate.
QString identity(const WebFeedItem& item) {
    if (!item.id.isEmpty())
        return u"id:"_s + item.id;
    if (!item.link.isEmpty())
        return u"link:"_s + item.link;
    if (!item.title.isEmpty())
        return u"title:"_s + item.title;
    if (!item.summary.isEmpty())
        return u"summary:"_s + item.summary;
    return {};
}

QList<WebFeedItem> arrange(QList<WebFeedItem> items, int most) {
    struct Placed {
        qint64 time; // milliseconds since the epoch the item sorts by
        qsizetype index;
    };
    QList<Placed> order;
    order.reserve(items.size());
    QSet<QString> seen;
    // e.g. items [undated, 10, undated, 5] get the times [max, 10, 10, 5], so the first stays on
    // top and the third stays right after the second.
    qint64 previous = std::numeric_limits<qint64>::max(); // undated items before any date stay on top
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = identity(items[i]);
        // Skipped items do not update `previous`, so an undated item borrows the time of the last
        // item that was kept.
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        if (items[i].published)
            previous = items[i].published->toMSecsSinceEpoch();
        order.append({previous, i});
    }
    // A stable sort keeps the feed's order among equal times.
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.time > b.time; });
    QList<WebFeedItem> arranged;
    arranged.reserve(std::min<qsizetype>(order.size(), most));
    for (const Placed& placed : order) {
        // A `most` of zero gives an empty list.
        if (arranged.size() >= most)
            break;
        // Each index occurs once in `order`, so no item is moved out twice.
        arranged.append(std::move(items[placed.index]));
    }
    return arranged;
}

} // namespace zavnews::ItemOrder
