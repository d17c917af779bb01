#pragma once

#include "TickerItem.h"

#include <optional>
#include <vector>

namespace zavnews {

// Where a row laid out again stands, so that the reader does not lose their place: the row is
// made anew from the same feeds (a headline muted or shown again) while it is on screen.
namespace RowPlace {

// `before` and `after` are the items of the old and the new row, in row coordinates; `shiftBefore`
// is where the old row's left edge was in the view (0 is the view's left edge). Returns where the
// new row's left edge goes: the first headline or ad at the view's left edge stays where it was;
// when that one is gone, the next one that stayed takes its place, never further left than the
// view's edge; when nothing at or after the edge stayed, the last one before it keeps its place.
// No value when the two rows share nothing (the row then starts as a new one does).
std::optional<int> shiftAfterRebuild(const std::vector<TickerItem>& before, const std::vector<TickerItem>& after,
                                     int shiftBefore);

} // namespace RowPlace

} // namespace zavnews
