#pragma once

#include "AppBarShell.h"

#include <QPointer>

namespace zavnews {

// A dock window (_NET_WM_WINDOW_TYPE_DOCK) whose struts reserve its edge of the primary screen.
// On a platform without X11 (offscreen tests) it only keeps the geometry.
class X11AppBarShell final : public AppBarShell {
public:
    void newBar(QWidget* window) override;
    void remove() override;
    QRect screenRect() const override;
    QRect queryPos(Edge edge, const QRect& proposed) override;
    QRect setPos(Edge edge, const QRect& rect) override;
    bool setAutoHide(Edge edge, bool on) override;
    void activate() override;

private:
    void applyDockType();
    void applyStrut(Edge edge, const QRect& rect);

    QPointer<QWidget> m_window;
    Edge m_autoHideEdge = Edge::Top;
    bool m_autoHide = false;
};

} // namespace zavnews
