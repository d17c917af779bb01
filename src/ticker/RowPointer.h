#pragma once

#include "TickerItem.h"

#include <QObject>
#include <QPoint>

namespace zavnews {

class TickerPanel;

// Follows the pointer over the row. The row moves under a resting pointer without any event
// (the X server draws it), so the item under the pointer is found in row coordinates at the
// current shift: on every pointer event and, through `recheck`, on every tick of the row's clock
// while the pointer is over it. Stretches of ticks run away from the GUI thread only up to the
// tick where the item under the pointer changes.
class RowPointer : public QObject {
    Q_OBJECT
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void itemEntered(const TickerItem& item, QPoint pointer) = 0;
        virtual void itemLeft(const TickerItem& item) = 0;
        virtual void itemMoved(const TickerItem& item, QPoint pointer) = 0;
        virtual void itemClicked(const TickerItem& item, QPoint pointer) = 0;
        // The row was laid out again; items seen before are gone.
        virtual void rowRebuilt() = 0;
    };

    RowPointer(TickerPanel& panel, Listener& listener);
    ~RowPointer() override;

    // Finds the item under a resting pointer again; the row's clock calls it after every tick.
    void recheck();

    bool inside() const { return m_inside; }
    // The index in the panel's items of the item under the pointer, or -1.
    int hoveredIndex() const { return m_hovered; }
    // How many of `ticks` of `step` may run ahead before the item under the pointer changes.
    int runAheadLimit(int step, int ticks) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerAt(QPoint viewPoint, QPoint global, bool moved);
    void pointerGone();
    void hover(int index, bool moved);

    TickerPanel& m_panel;
    Listener& m_listener;
    bool m_inside = false;
    QPoint m_viewPoint;
    QPoint m_global;
    int m_hovered = -1;
    TickerItem m_hoveredItem;
    int m_generation = 0;
    int m_pressed = -1;
};

} // namespace zavnews
