#pragma once

#include "TickerBackground.h"
#include "TickerItem.h"
#include "platform/RowStage.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace zavnews {

// The item panel of the strip (`rowPanel`): it fills the view between the fixed controls
// and shows the row of items, which moves sideways under it. The row is drawn from pictures made
// once per layout and only where a paint event asks, so a tick that moves it by a few pixels
// redraws a few columns and never lays out text. With a row stage the stage shows and moves the
// row instead, and the GUI thread draws only when the row changes.
//
// Items are placed in row coordinates: 0 is the row's left edge, `left()` is where that edge is
// in the window.
class TickerPanel : public QWidget, private RowSource {
    Q_OBJECT
public:
    // The least height of the row; a larger headline font makes it taller.
    static constexpr int kHeight = 28;
    // A picture's top that keeps it in the middle of the row.
    static constexpr int kCentred = std::numeric_limits<int>::min();
    // Rendered headlines are kept up to this many bytes; beyond it those far from view are dropped
    // and made again when they come near.
    // Enough for the view and a window's width either side many times over; a long row of a
    // thousand headlines would otherwise keep tens of megabytes of text pictures.
    static constexpr qsizetype kLabelCacheBytes = 3 * 1024 * 1024;
    // A headline wider than this many pixels is not kept as one picture: each paint draws the
    // part of it in view. Headlines are cut to a line when read, so only a huge font gets here.
    static constexpr int kWidestLabelPicture = 16384;

    // Fills `view` and follows its size.
    explicit TickerPanel(QWidget* view);
    ~TickerPanel() override;

    // Shows the row through `stage` from now on; false (and Qt scrolls as before) when it cannot.
    bool useStage(RowStage* stage);
    bool staged() const { return m_stage != nullptr; }

    TickerBackground& background() { return m_background; } // `rowBackground`
    const TickerBackground& background() const { return m_background; }
    // Paints what shows around the row, given the window's coordinates (the window background).
    void setBehindPainter(std::function<void(QPainter&, const QRect&)> paint);
    // What lies behind the row changed.
    void behindChanged();

    // The row's left edge in the window's coordinates.
    int left() const;
    void setLeft(int windowX);
    int rowWidth() const override { return m_rowWidth; }
    void setPanelWidth(int width);
    // The next `ticks` ticks move the row by `step` each; a stage runs them on its own.
    void runAhead(int step, int ticks);
    // The row stops where it is now (a stretch run ahead ends).
    void endRun();

    // How tall the row is; headlines take its height, pictures grow with it and stay centred.
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }

    // The font and colour of headlines; changing them re-measures every headline.
    void setLabelStyle(const QFont& font, const QColor& colour);
    const QFont& labelFont() const { return m_font; }
    int labelWidth(const QString& text) const;

    // Destroys every item, movies included.
    void clearItems();
    // Adds a headline at x; returns its index. Its width is the width of its text.
    int addLabel(int tag, const QString& text, int x);
    // A top of kCentred keeps the picture in the middle of the row.
    int addPicture(TickerItem::Kind kind, int tag, const QImage& picture, const QPoint& position);
    // Takes a movie widget made on this panel and keeps it hidden; the panel draws it and passes
    // it its clicks.
    int addMovie(int tag, MovieItem* movie);
    void setItemLeft(int index, int x);

    const std::vector<TickerItem>& items() const { return m_items; }
    // The item under a point of the row, or -1.
    int itemAt(const QPoint& rowPosition) const;

    // Where the row's left edge is in this widget now, the stage's clock included.
    int rowShift() const { return shift(); }
    // Counts the layouts: items seen under one number are gone under the next.
    int rowGeneration() const { return m_generation; }
    // Caps the ticks a stretch may run ahead of the GUI thread; the pointer over the row needs to
    // see the tick where the item under it changes.
    void setRunAheadLimit(std::function<int(int step, int ticks)> limit) { m_runAheadLimit = std::move(limit); }
    // The headline drawn black with white text while the pointer rests on it; -1 for none.
    void setHighlighted(int index);
    int highlighted() const { return m_highlighted; }

    qsizetype renderedLabelBytes() const { return m_renderedBytes; }
    int renderedLabelCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage renderRow(const QRect& rowArea) override;
    QImage renderBehind(const QSize& size) override;

    QPoint viewOrigin() const; // the view's top left in the window
    int viewX() const;
    // Where the row's left edge is in this widget.
    int shift() const;
    void paintView(QPainter& painter, const QRect& area, int shift);
    void paintRow(QPainter& painter, const QRect& rowArea);
    void paintBehind(QPainter& painter, const QRect& area);
    bool attachStage(RowStage* stage, int rowShift);
    // The stage draws again what is behind the row, and the row, for the view as it is now.
    void restage();
    // The row's pictures changed.
    void rowChanged();
    MovieItem* movieAt(const QPoint& viewPosition, QPoint* moviePosition) const;
    void forwardMouse(QMouseEvent* event);
    void hoverMovie(MovieItem* movie);

    // Where a headline's letters go in the row: the font's own line, in the middle of the row.
    QRect textLine(int width) const;
    const QImage& renderedLabel(int index);
    void paintLabelPart(QPainter& painter, int index, const QRect& area) const;
    void dropFarLabels(const QRect& keep);
    // Sizes a picture item for the row's height; pictures shared by several items share the copy.
    void fitPicture(TickerItem& item);
    void forgetRendered();

    TickerBackground m_background;
    std::vector<TickerItem> m_items;
    std::vector<QImage> m_rendered; // per item; only headlines get one
    qsizetype m_renderedBytes = 0;
    QFont m_font;
    QColor m_colour = Qt::white;
    int m_rowWidth = 0;
    int m_rowHeight = kHeight;
    int m_lineHeight = 0; // the tallest line of the font, marks included
    std::map<std::tuple<qint64, int, int>, QImage> m_grownPictures;
    int m_shift = 0; // without a stage
    RowStage* m_stage = nullptr;
    bool m_presentPending = false; // the stage is to show the changed row once the events settle
    std::function<void(QPainter&, const QRect&)> m_paintBehind;
    QPointer<MovieItem> m_hovered;
    int m_generation = 0;
    int m_highlighted = -1;
    std::function<int(int, int)> m_runAheadLimit;
};

} // namespace zavnews
