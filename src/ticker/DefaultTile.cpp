/*
 * Builds the strip's built-in background tile, filling each pixel row with the colour of the first
 * table entry whose last row reaches it. tileImage paints a tile repeatedly over an area, touching
 * only the tiles that overlap a clip rectangle. The table's final entry ends at row 29, matching
 * the tile's height of 30.
 */
#include "DefaultTile.h"

#include <QPainter>

#include <array>

namespace zavnews {

namespace {

struct TileRow {
    int lastRow;
    QRgb colour;
};

// Rows of the tile, top to bottom: each entry covers the rows up to and including lastRow.
constexpr std::array kRows{
    TileRow{0, 0x1940A5},  TileRow{1, 0x1C4ABA},  TileRow{2, 0x2056D0},  TileRow{3, 0x245EDC},  TileRow{4, 0x2560DE},
    TileRow{7, 0x2663E0},  TileRow{8, 0x2561DD},  TileRow{9, 0x2259D8},  TileRow{10, 0x2358D8}, TileRow{11, 0x2158D6},
    TileRow{12, 0x2057D6}, TileRow{13, 0x2257D7}, TileRow{15, 0x2258D6}, TileRow{16, 0x2359D7}, TileRow{17, 0x235AD8},
    TileRow{18, 0x2762D8}, TileRow{19, 0x2869DD}, TileRow{20, 0x235AD8}, TileRow{21, 0x235BD6}, TileRow{22, 0x2664DB},
    TileRow{23, 0x2B6ADB}, TileRow{24, 0x3169D6}, TileRow{25, 0x3078E4}, TileRow{26, 0x317EE6}, TileRow{27, 0x3488EB},
    TileRow{28, 0x3984DF}, TileRow{29, 0x3A72BF},
};

constexpr int kTileWidth = 31;
constexpr int kTileHeight = 30;

} // namespace

QImage defaultTile() {
    QImage tile(kTileWidth, kTileHeight, QImage::Format_RGB32);
    int row = 0;
    for (const TileRow& r : kRows) {
        // row carries over from one entry to the next, so an entry ending at row 7 that follows
        // one ending at row 4 fills rows 5, 6 and 7.
        for (; row <= r.lastRow; ++row) {
            auto* line = reinterpret_cast<QRgb*>(tile.scanLine(row));
            // qRgb rebuilds the value with an opaque alpha, which the table's entries lack.
            std::fill(line, line + kTileWidth, qRgb(qRed(r.colour), qGreen(r.colour), qBlue(r.colour)));
        }
    }
    return tile;
}

void tileImage(QPainter& painter, const QImage& tile, const QSize& area, const QRect& clip) {
    if (tile.width() <= 0 || tile.height() <= 0)
        return;
    const QRect target = QRect(QPoint(0, 0), area).intersected(clip);
    if (target.isEmpty())
        return;
    // Only the tiles that meet the target: a scroll tick exposes a column a few pixels wide.
    const int firstX = target.left() / tile.width() * tile.width();
    const int firstY = target.top() / tile.height() * tile.height();
    painter.save();
    // The clip keeps the partly covered edge tiles inside the target; save and restore hand the
    // painter back with its earlier clip.
    painter.setClipRect(target, Qt::IntersectClip);
    for (int y = firstY; y <= target.bottom(); y += tile.height()) {
        for (int x = firstX; x <= target.right(); x += tile.width())
            painter.drawImage(QPoint(x, y), tile);
    }
    painter.restore();
}

} // namespace zavnews
