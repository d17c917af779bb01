#pragma once

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;
class QRect;

namespace zavnews {

// The strip background of the item panel. It keeps the chosen tile and draws the tiling of the
// whole panel on demand, so a wide row costs one tile of memory and a scroll tick draws only the
// column it uncovered.
class TickerBackground {
public:
    void setWidth(int width) { m_size.setWidth(width); }
    void setHeight(int height) { m_size.setHeight(height); }
    QSize size() const { return m_size; }
    // Told when the picture changes, so whatever shows it draws it again.
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    // Clears the picture: nothing is drawn until a tile is set.
    void clear();
    // A tile without width or height leaves the background empty.
    void setTile(const QImage& tile);
    const QImage& tile() const { return m_tile; }
    bool isEmpty() const { return m_tile.isNull(); }

    // Draws the part of the tiling inside `rect`; returns false when there is nothing to draw.
    bool paint(QPainter& painter, const QRect& rect) const;

private:
    void changed() const;

    QImage m_tile;
    QSize m_size{0, 28};
    std::function<void()> m_changed;
};

} // namespace zavnews
