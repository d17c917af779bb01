#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zavnews {

// Where the energy window's pictures go and how large the window is. A missing picture has an
// invalid size; a missing meter is replaced by the "Loading..." label.
struct EnergyLayout {
    QSize window;
    QRect top;
    QRect meter;   // empty while loading
    QRect loading; // empty when the meter shows
    QRect bottom;
};

EnergyLayout planEnergyLayout(QSize top, QSize meter, QSize bottom, QSize loadingLabel);

} // namespace zavnews
