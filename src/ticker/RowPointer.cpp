/*
 * Turns pointer events on the panel into item-level enter, leave, move and click calls on a
 * Listener. Each event records the view and global position, then `hover` compares the item found
 * at the panel's current shift with the one held. A change of the panel's row generation first
 * drops the hovered and pressed state and reports `rowRebuilt`. `recheck` repeats the lookup for a
 * resting pointer as the row moves. The run-ahead callback is set while this object lives and
 * cleared again when it is destroyed.
 */
#include "RowPointer.h"

#include "RowHitTest.h"
#include "TickerPanel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <utility>

namespace zavnews {

// The panel is the QObject parent, so this object goes with it; the generation is taken now so
// that a later rebuild is noticed.
RowPointer::RowPointer(TickerPanel& panel, Listener& listener)
    : QObject(&panel), m_panel(panel), m_listener(listener), m_generation(panel.rowGeneration()) {
    m_panel.installEventFilter(this);
    // The lambda holds `this`; the destructor replaces it with an empty function so the panel
    // keeps no callback into a destroyed object.
    m_panel.setRunAheadLimit([this](int step, int ticks) { return runAheadLimit(step, ticks); });
}

RowPointer::~RowPointer() { m_panel.setRunAheadLimit({}); }

int RowPointer::runAheadLimit(int step, int ticks) const {
    // With the pointer outside, no item can come under it, so every requested tick may run.
    if (!m_inside)
        return ticks;
    return ticksBeforeItemChanges(m_panel.items(), m_panel.rowShift(), m_viewPoint, step, ticks);
}

void RowPointer::recheck() {
    // Handles a rebuild even when the pointer is outside, so `rowRebuilt` is still reported.
    if (m_generation != m_panel.rowGeneration())
        hover(-1, false);
    if (m_inside)
        hover(itemAtShift(m_panel.items(), m_panel.rowShift(), m_viewPoint), false);
}

// `moved` is true for Enter and MouseMove and false for presses and releases, so a click at rest
// sends no `itemMoved` unless the item under it changed.
void RowPointer::pointerAt(QPoint viewPoint, QPoint global, bool moved) {
    m_inside = true;
    m_viewPoint = viewPoint;
    m_global = global;
    if (m_generation != m_panel.rowGeneration())
        hover(-1, false);
    hover(itemAtShift(m_panel.items(), m_panel.rowShift(), m_viewPoint), moved);
    // A stretch planned for the pointer's old place may pass an item under the new one unseen.
    if (moved)
        m_panel.endRun();
}

void RowPointer::pointerGone() {
    // Leaving drops any press, so a release after coming back cannot finish a click begun before.
    m_inside = false;
    m_pressed = -1;
    hover(-1, false);
}

void RowPointer::hover(int index, bool moved) {
    const int generation = m_panel.rowGeneration();
    if (generation != m_generation) {
        m_generation = generation;
        // `m_hovered` is cleared before the listener runs, so `hoveredIndex` already reads -1
        // inside `itemLeft`; the left item is reported before `rowRebuilt`.
        const int old = std::exchange(m_hovered, -1);
        m_pressed = -1;
        if (old >= 0)
            m_listener.itemLeft(m_hoveredItem);
        m_listener.rowRebuilt();
    }
    if (index != m_hovered) {
        if (m_hovered >= 0) {
            m_hovered = -1;
            m_listener.itemLeft(m_hoveredItem);
        }
        if (index >= 0) {
            m_hovered = index;
            // The item is kept by value, so `itemLeft` can still report it after the panel's list
            // has changed.
            m_hoveredItem = m_panel.items().at(std::size_t(index));
            m_listener.itemEntered(m_hoveredItem, m_global);
            // An item that comes under the pointer is moved over as well.
            moved = true;
        }
    }
    // Example: the pointer moves within item 3; the index is unchanged, `moved` is true, and only
    // `itemMoved` is sent.
    if (moved && m_hovered >= 0 && m_hovered == index)
        m_listener.itemMoved(m_hoveredItem, m_global);
}

bool RowPointer::eventFilter(QObject* watched, QEvent* event) {
    // Events of other objects are passed on untouched; the panel's own events are passed on as
    // well after they are handled.
    if (watched != &m_panel)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter: {
        const auto* enter = static_cast<QEnterEvent*>(event);
        pointerAt(enter->position().toPoint(), enter->globalPosition().toPoint(), true);
        break;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        pointerAt(move->position().toPoint(), move->globalPosition().toPoint(), true);
        break;
    }
    case QEvent::Leave: pointerGone(); break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        pointerAt(press->position().toPoint(), press->globalPosition().toPoint(), false);
        if (press->button() == Qt::LeftButton)
            m_pressed = m_hovered;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        pointerAt(release->position().toPoint(), release->globalPosition().toPoint(), false);
        if (release->button() == Qt::LeftButton) {
            // Example: a press on item 2 and a release on item 4 make no click. A rebuild in
            // between also resets the press to -1 through `hover`.
            const int pressed = std::exchange(m_pressed, -1);
            if (pressed >= 0 && pressed == m_hovered)
                m_listener.itemClicked(m_hoveredItem, m_global);
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zavnews
