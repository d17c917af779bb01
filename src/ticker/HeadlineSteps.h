#pragma once

#include <QList>

namespace zavnews {

// The row under reduced motion: it does not slide, it jumps every few seconds so that the next
// headline (or ad) is in view, alone: the row leaves a strip's width between its items.
namespace HeadlineSteps {

inline constexpr int kStepMs = 4000;

struct Step {
    int left = 0;           // the row's new left edge, in the coordinates of `viewLeft`
    bool passEnded = false; // the last headline was shown: the end-of-pass decision runs first
};

// `headlineLefts`: where each headline begins in the row, in row order. `rowLeft` is where the row
// begins now and `viewLeft` where the view begins, in the same coordinates. Rows that move from
// right to left read left to right: the next headline is the one right of the one at the edge; rows
// that move left to right take the one to its left. Past the last one the pass ends and the row
// restarts at its first (or, moving left to right, its last) headline.
Step next(const QList<int>& headlineLefts, int rowLeft, int viewLeft, bool movesRightToLeft);

// Where an item stands while it is shown: a headline where its reading begins (left for English,
// right for Arabic), a picture or movie in the middle. One wider than the view shows its beginning.
enum class Place { ReadingLeft, ReadingRight, Middle };

struct Stop {
    int left = 0; // in the row
    int width = 0;
    Place place = Place::ReadingLeft;
};

// The x of the row that comes to the view's left edge while the stop is shown. Given for every
// stop as its "left", `next` then steps from one shown stop to the next.
int anchor(const Stop& stop, int viewWidth);

} // namespace HeadlineSteps

} // namespace zavnews
