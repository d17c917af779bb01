#pragma once

#include "platform/AppBarShell.h"

#include <QRect>

namespace zavnews {

// The rectangle a bar asks for at an edge: full screen width (or height) and its thickness.
QRect proposedBarRect(const QRect& screen, Edge edge, int thickness, int currentWidth);
// After the shell moved the proposal, put the bar's own size back on the side away from the edge.
QRect reimposeBarSize(const QRect& granted, Edge edge, int thickness, int currentWidth);

} // namespace zavnews
