/*
 * Computes the about window's client size and its top-line positions from measured label widths.
 */
#include "AboutLayout.h"

namespace zavnews::AboutLayout {

QSize windowSize(const QSize& pictureSize) {
    if (pictureSize.isEmpty())
        return kTextLayoutSize;
    // A 400×300 picture gives a 406×306 window.
    return pictureSize + QSize(6, 6);
}

TopLine topLine(int windowWidth, int webSiteWidth, int closeWidth) {
    return {QPoint(10, kTopLineY), QPoint(webSiteWidth + 40, kTopLineY),
            QPoint(windowWidth - closeWidth - 30, kTopLineY)};
}

} // namespace zavnews::AboutLayout
