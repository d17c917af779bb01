#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QWidget;

namespace zavnews::test {

// What the X server itself holds for a window, read and written on Qt's own connection so that it
// comes after every request Qt has sent.

// _NET_WM_STRUT_PARTIAL of the window's native window; empty when it has none.
std::vector<uint32_t> strutOf(QWidget& window);
// The native window's rectangle in root coordinates.
QRect serverGeometry(QWidget& window);
QSize rootSize();
uint32_t rootWindow();

// A bare unmapped window, as another program's panel, and its end.
uint32_t createWindow();
void destroyWindow(uint32_t window);
// Replaces a CARDINAL or WINDOW list property; an empty list deletes it.
void setList(uint32_t window, const QByteArray& property, bool windows, const std::vector<uint32_t>& values);

} // namespace zavnews::test
