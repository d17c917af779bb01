#pragma once

#include "TickerBackground.h"
#include "TickerItem.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include <vector>

namespace zavnews {

// The item panel of the strip (`picTickerPanel`): as wide as the row, moved sideways by the scroll
// engine inside a viewport that leaves the fixed controls free. It paints only the part a paint
// event asks for, from images made once per layout, so a tick that moves it by a few pixels
// redraws a few columns and never lays out text.
class TickerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 28;
    // Rendered headlines are kept up to this many bytes; beyond it those far from view are dropped
    // and made again when they come near.
    // Enough for the view and a window's width either side many times over; a long row of a
    // thousand headlines would otherwise keep tens of megabytes of text pictures.
    static constexpr qsizetype kLabelCacheBytes = 3 * 1024 * 1024;

    explicit TickerPanel(QWidget* parent);
    ~TickerPanel() override;

    TickerBackground& background() { return m_background; } // `picTicker`
    const TickerBackground& background() const { return m_background; }

    // The left edge in the window's coordinates, whatever the viewport's place.
    int left() const;
    void setLeft(int windowX);
    void setPanelWidth(int width);

    // The font and colour of headlines; changing them re-measures every headline.
    void setLabelStyle(const QFont& font, const QColor& colour);
    const QFont& labelFont() const { return m_font; }
    int labelWidth(const QString& text) const;

    // Destroys every item, movies included.
    void clearItems();
    // Adds a headline at x; returns its index. Its width is the width of its text.
    int addLabel(int tag, const QString& text, int x);
    int addPicture(TickerItem::Kind kind, int tag, const QImage& picture, const QPoint& position);
    // Takes a movie widget already made on this panel.
    int addMovie(int tag, TImageFLASH* movie);
    void setItemLeft(int index, int x);

    const std::vector<TickerItem>& items() const { return m_items; }
    // The item under a point of the panel, or -1.
    int itemAt(const QPoint& panelPosition) const;

    qsizetype renderedLabelBytes() const { return m_renderedBytes; }
    int renderedLabelCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& renderedLabel(int index);
    void dropFarLabels(const QRect& keep);
    void forgetRendered();

    TickerBackground m_background;
    std::vector<TickerItem> m_items;
    std::vector<QImage> m_rendered; // per item; only headlines get one
    qsizetype m_renderedBytes = 0;
    QFont m_font;
    QColor m_colour = Qt::white;
};

} // namespace zavnews
