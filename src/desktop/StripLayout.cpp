/*
 * Computes the rectangles and points of the ticker strip's parts from its window and content
 * sizes, in one pure function.
 */
#include "StripLayout.h"

#include <algorithm>

namespace zavnews {

StripLayoutResult layoutStrip(const StripLayoutInput& in) {
    StripLayoutResult r;
    // Rows are at least 28 pixels, like the drop button's width; rowHeight 20 gives 28.
    const int row = std::max(28, in.rowHeight);
    r.rowHeight = row;
    r.dropButton = QRect(1, 1, 28, row);
    // The panels at the ends are as tall as the row, so their controls stay in its middle.
    const int toolHeight = std::max(in.toolPanelHeight, row);
    // The tool panel is right-aligned; services, when visible, sit directly left of it.
    r.toolPanel = QRect(in.windowWidth - in.toolPanelWidth, r.dropButton.top(), in.toolPanelWidth, toolHeight);
    if (in.servicesVisible)
        r.services = QRect(r.toolPanel.left() - in.servicesWidth, r.toolPanel.top(), in.servicesWidth, toolHeight);
    r.menuPanel =
        QRect(r.dropButton.right() + 1, r.dropButton.top(), in.menuLabelWidth + 10, std::max(in.menuPanelHeight, row));
    r.menuLabel = QPoint(5, 0);
    r.statusLabel = QPoint(r.menuPanel.right() + 1 + 5, 5);
    r.statusHeight = in.windowHeight;
    r.topBorder = QRect(0, 0, in.windowWidth, 1);
    // The row starts under the one-pixel top border at y = 1, so the bottom border lies at row +
    // 1.
    r.bottomBorder = QRect(0, row + 1, in.windowWidth, 1);
    r.leftBorder = QRect(0, 1, 1, row);
    r.rightBorder = QRect(in.windowWidth - 1, 1, 1, row);
    r.autoHideLine = QRect(0, 0, in.windowWidth, 2);
    return r;
}

} // namespace zavnews
