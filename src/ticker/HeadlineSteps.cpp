#include "HeadlineSteps.h"

#include <algorithm>

namespace zavnews::HeadlineSteps {

Step next(const QList<int>& headlineLefts, int rowLeft, int viewLeft, bool movesRightToLeft) {
    if (headlineLefts.isEmpty())
        return {rowLeft, false};
    QList<int> lefts = headlineLefts;
    std::sort(lefts.begin(), lefts.end());
    // The row position at which each headline starts at the edge.
    const auto at = [viewLeft](int headline) { return viewLeft - headline; };
    const int shown = viewLeft - rowLeft; // the row's x now at the edge
    if (movesRightToLeft) {
        for (const int x : lefts) {
            if (x > shown)
                return {at(x), false};
        }
        return {at(lefts.first()), true};
    }
    for (auto x = lefts.crbegin(); x != lefts.crend(); ++x) {
        if (*x < shown)
            return {at(*x), false};
    }
    return {at(lefts.last()), true};
}

int anchor(const Stop& stop, int viewWidth) {
    switch (stop.place) {
    case Place::ReadingLeft: return stop.left;
    // Wider than the view, it shows its right end, where it begins.
    case Place::ReadingRight: return stop.left + stop.width - viewWidth;
    case Place::Middle: return stop.width > viewWidth ? stop.left : stop.left - (viewWidth - stop.width) / 2;
    }
    return stop.left;
}

} // namespace zavnews::HeadlineSteps
