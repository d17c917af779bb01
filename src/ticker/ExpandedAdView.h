#pragma once

#include "feeds/AdItem.h"

#include <QPoint>
#include <QSize>

namespace zavnews {

// The expanded-ad bubble as the pointer over the row drives it.
class ExpandedAdView {
public:
    virtual ~ExpandedAdView() = default;
    virtual bool isShowing() const = 0;
    // Hides the bubble and empties its movie.
    virtual void hideAndStop() = 0;
    // Fills the bubble from the ad, gives it its outline and shows it.
    virtual void fillFrom(const AdItem& ad) = 0;
    virtual QSize windowSize() const = 0;
    virtual void placeAt(QPoint topLeft) = 0;
    // Whether the pointer is over the bubble now.
    virtual bool holdsPointer() const = 0;
};

} // namespace zavnews
