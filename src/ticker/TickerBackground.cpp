/*
 * Holds the panel's strip tile and its size, tiles it over a requested rectangle, and calls the
 * change callback after every clear or new tile.
 */
#include "TickerBackground.h"

#include "DefaultTile.h"

#include <QPainter>

namespace zavnews {

void TickerBackground::clear() {
    m_tile = QImage();
    changed();
}

void TickerBackground::setTile(const QImage& tile) {
    if (tile.width() <= 0 || tile.height() <= 0) {
        clear();
        return;
    }
    // Blits of this format are plain copies.
    m_tile = tile.convertToFormat(tile.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    changed();
}

void TickerBackground::changed() const {
    // Without a callback, nobody is told of the change.
    if (m_changed)
        m_changed();
}

bool TickerBackground::paint(QPainter& painter, const QRect& rect) const {
    if (m_tile.isNull())
        return false;
    tileImage(painter, m_tile, m_size, rect);
    return true;
}

} // namespace zavnews
