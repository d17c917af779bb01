#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QWidget;

namespace zavnews::test {

// What the X server itself holds for a window, read on Qt's own connection so that it comes after
// every request Qt has sent.

// _NET_WM_STRUT_PARTIAL of the window's native window; empty when it has none.
std::vector<uint32_t> strutOf(QWidget& window);
// The native window's rectangle in root coordinates.
QRect serverGeometry(QWidget& window);
QSize rootSize();

} // namespace zavnews::test
