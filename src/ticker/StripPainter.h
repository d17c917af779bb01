#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace zavnews {

class PictureCache;
class TickerPanel;
struct TickerState;

// The two painted surfaces of the strip: the window background behind everything, and the strip
// background of the item panel, chosen once per layout from the ads feed's picture, the
// configuration's picture or the built-in blue tile.
class StripPainter {
public:
    // Background pictures come through the shared cache, decoded once for all their uses.
    StripPainter(TickerState& state, TickerPanel& panel, QWidget& window, PictureCache& pictures);

    // The window's paint handler: tiles the window background over `clip`.
    void paintWindow(QPainter& painter, const QRect& clip) const;
    // Loads a picture as the window background; a failed load falls back to blue and deletes it.
    void setWindowBackground(const QString& path);

    // Every change of the window background goes through here, so the window and a row stage,
    // which keeps its own copy of what lies around the row, both draw it again.
    void setBackgroundMode(const QString& mode);

    void paintStripBackground();
    void paintCachedStripBackground();
    void paintDefaultStripBackground();

    const QImage& defaultTile() const { return m_defaultTile; }
    const QImage& backgroundGraphic() const { return m_backgroundGraphic; }
    const QImage& backgroundPicture() const { return m_backgroundPicture; }

private:
    // The blue tile for a strip this tall: a taller strip stretches its shades rather than repeat them.
    const QImage& blueTile(int height) const;
    void resetStrip();
    // Records the mode without telling anyone; false when it was already set.
    bool recordBackgroundMode(const QString& mode);
    void windowBackgroundChanged();
    // Loads a background picture by the extension its name carries (".bmp", ".jpg"/".jpeg", ".gif",
    // case-sensitive, in that order). A null image when the name carries none or the load fails;
    // `recognised` tells the two apart.
    QImage loadBackgroundPicture(const QString& path, bool* recognised = nullptr);

    TickerState& m_state;
    TickerPanel& m_panel;
    QWidget& m_window;
    PictureCache& m_pictures;
    QImage m_defaultTile;
    mutable QImage m_tallTile;  // the last stretched tile
    QImage m_backgroundGraphic; // a BMP or JPEG picture
    QImage m_backgroundPicture; // a GIF picture
};

} // namespace zavnews
