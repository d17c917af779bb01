#pragma once

#include "AppBarShell.h"

#include <QPointer>
#include <QSize>

#include <array>
#include <cstdint>

namespace zavnews {

// A dock window (_NET_WM_WINDOW_TYPE_DOCK) whose struts reserve its edge of the primary screen.
// The bar takes its place inside what the other docks and panels leave free. X11 keeps no
// register of auto-hide bars: an auto-hidden bar owns the selection _ZAVNEWS_AUTOHIDE_<EDGE>, so a
// second one at the same edge (another copy for another user on the same display) is refused.
// On a platform without X11 (offscreen tests) it only keeps the geometry.
// Its rectangles are Qt's device-independent pixels, like the window's; struts and the root window
// count the server's pixels, and under a scale factor the bar converts between the two.
class X11AppBarShell final : public AppBarShell {
public:
    void newBar(QWidget* window) override;
    void remove() override;
    QRect screenRect() const override;
    QRect queryPos(Edge edge, const QRect& proposed) override;
    QRect setPos(Edge edge, const QRect& rect) override;
    bool setAutoHide(Edge edge, bool on) override;
    void activate() override;

    // The X selection that marks the auto-hide bar of an edge.
    static QByteArray autoHideSelection(Edge edge);
    // _NET_WM_STRUT_PARTIAL for a bar at `rect` (root coordinates): left, right, top, bottom, then
    // the start and end of each along its edge. Counted from the root window's edges, which differ
    // from the primary screen's when monitors sit side by side or stacked. An empty rect reserves nothing.
    static std::array<uint32_t, 12> strutFor(Edge edge, const QRect& rect, const QSize& rootSize);

private:
    void applyDockType();
    void applyStrut(Edge edge, const QRect& rect);
    bool claimAutoHide(Edge edge);
    void releaseAutoHide(Edge edge);
    // How far the other docks' reservations reach in from the given edge, over the columns or
    // rows of `span`; all in the server's pixels.
    int reservedByOthers(Edge edge, const QRect& span) const;

    QPointer<QWidget> m_window;
    Edge m_autoHideEdge = Edge::Top;
    bool m_autoHide = false;
    // The window that owns our selection; kept apart from the bar, whose native window may change.
    unsigned int m_selectionWindow = 0;
};

} // namespace zavnews
