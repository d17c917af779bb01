#pragma once

#include "TickerItem.h"

#include <QPoint>

#include <vector>

namespace zavnews {

// Which item of the row lies under a point of the view while the row is shown at `shift` (the x
// in the view of the row's left edge); -1 for none.
int itemAtShift(const std::vector<TickerItem>& items, int shift, QPoint viewPoint);

// How many ticks of `step` pixels each may move the row, from `shift`, before the item under a
// resting pointer at `viewPoint` changes; at most `maxTicks`. The tick that brings the change is
// not counted: it has to be seen.
int ticksBeforeItemChanges(const std::vector<TickerItem>& items, int shift, QPoint viewPoint, int step, int maxTicks);

} // namespace zavnews
