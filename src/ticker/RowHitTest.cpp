/*
 * Hit-tests the scrolling row by moving a view point into row coordinates. It also counts how many
 * ticks can pass before that test would answer differently.
 */
#include "RowHitTest.h"

#include <algorithm>

namespace zavnews {

int itemAtShift(const std::vector<TickerItem>& items, int shift, QPoint viewPoint) {
    const QPoint rowPoint(viewPoint.x() - shift, viewPoint.y());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].geometry.contains(rowPoint))
            return int(i);
    }
    return -1;
}

int ticksBeforeItemChanges(const std::vector<TickerItem>& items, int shift, QPoint viewPoint, int step, int maxTicks) {
    // With a still row or no ticks allowed, the item cannot change, so the limit itself is
    // returned, never below 0.
    if (step == 0 || maxTicks <= 0)
        return std::max(0, maxTicks);
    const int now = itemAtShift(items, shift, viewPoint);
    for (int k = 1; k <= maxTicks; ++k) {
        if (itemAtShift(items, shift + k * step, viewPoint) != now)
            return k - 1;
    }
    return maxTicks;
}

} // namespace zavnews
