#pragma once

#include <QImage>

class QPainter;

namespace zavnews {

// The built-in blue tile of the strip: 31 x 30, one shade of blue per row.
QImage defaultTile();

// Tiles the image from (0, 0) of the painter over an area of the given size, drawing only the
// tiles that meet `clip`. An image without width or height draws nothing.
void tileImage(QPainter& painter, const QImage& tile, const QSize& area, const QRect& clip);

} // namespace zavnews
