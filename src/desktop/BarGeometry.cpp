/*
 * Computes the rectangle an edge-docked bar proposes to the shell, and restores the bar's
 * thickness or width on the rectangle the shell grants back.
 */
#include "BarGeometry.h"

namespace zavnews {

// Rectangles here are (left, top, right, bottom) with exclusive right and bottom, as the shell uses.
QRect proposedBarRect(const QRect& screen, Edge edge, int thickness, int currentWidth) {
    int left = 0;
    int top = 0;
    int right = screen.width();
    int bottom = screen.height();
    switch (edge) {
    case Edge::Left: right = left + currentWidth; break;
    case Edge::Top: bottom = top + thickness; break;
    case Edge::Right: left = right - currentWidth; break;
    case Edge::Bottom: top = bottom - thickness; break;
    }
    if (edge == Edge::Top || edge == Edge::Bottom) {
        left = 0;
        right = screen.width();
    } else {
        top = 0;
        bottom = screen.height();
    }
    // Converts exclusive ends to QRect's inclusive ones: a 1920×1080 screen at the bottom edge
    // with thickness 30 gives (0,1050)–(1919,1079).
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(screen.topLeft());
}

QRect reimposeBarSize(const QRect& granted, Edge edge, int thickness, int currentWidth) {
    QRect r = granted;
    switch (edge) {
    case Edge::Left: r.setWidth(currentWidth); break;
    case Edge::Top: r.setHeight(thickness); break;
    case Edge::Right: r.setLeft(r.right() + 1 - currentWidth); break;
    // Keeps the granted bottom and moves the top: bottom 1079 with thickness 30 gives top 1050.
    case Edge::Bottom: r.setTop(r.bottom() + 1 - thickness); break;
    }
    return r;
}

} // namespace zavnews
