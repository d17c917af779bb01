#include "StripLayout.h"

namespace zavnews {

StripLayoutResult layoutStrip(const StripLayoutInput& in) {
    StripLayoutResult r;
    r.dropButton = QRect(1, 1, 28, 28);
    r.toolPanel = QRect(in.windowWidth - in.toolPanelWidth, r.dropButton.top(), in.toolPanelWidth, in.toolPanelHeight);
    if (in.servicesVisible)
        r.services =
            QRect(r.toolPanel.left() - in.servicesWidth, r.toolPanel.top(), in.servicesWidth, in.toolPanelHeight);
    r.menuPanel = QRect(r.dropButton.right() + 1, r.dropButton.top(), in.menuLabelWidth + 10, in.menuPanelHeight);
    r.menuLabel = QPoint(5, 0);
    r.statusLabel = QPoint(r.menuPanel.right() + 1 + 5, 5);
    r.statusHeight = in.windowHeight;
    r.topBorder = QRect(0, 0, in.windowWidth, 1);
    r.bottomBorder = QRect(0, 29, in.windowWidth, 1);
    r.leftBorder = QRect(0, 1, 1, 28);
    r.rightBorder = QRect(in.windowWidth - 1, 1, 1, 28);
    r.autoHideLine = QRect(0, 0, in.windowWidth, 2);
    return r;
}

} // namespace zavnews
