/*
 * Fakes the desktop's bar placement: it records registration, the reserved edge and rectangle,
 * placement and activation counts, and auto-hide requests, so tests can check how the ticker docks
 * itself.
 */
#pragma once

#include "platform/AppBarShell.h"

#include <QList>
#include <QWidget>

namespace zavnews::test {

// A 1280 x 800 screen with an optional bar of another program auto-hiding at one edge.
class FakeAppBarShell final : public AppBarShell {
public:
    void newBar(QWidget* window) override {
        this->window = window;
        registered = true;
    }
    void remove() override { registered = false; }
    QRect screenRect() const override { return screen; }
    // Other panels take `panelTop` rows at the top and `panelBottom` at the bottom.
    QRect queryPos(Edge edge, const QRect& proposed) override {
        // E.g. with panelTop 30, a proposed rectangle at top 0 moves down to 30, keeping its
        // height; other edges pass unchanged.
        QRect r = proposed;
        if (edge == Edge::Top)
            r.moveTop(std::max(r.top(), screen.top() + panelTop));
        if (edge == Edge::Bottom)
            r.moveBottom(std::min(r.bottom(), screen.bottom() - panelBottom));
        return r;
    }
    // Accepts the rectangle exactly as asked.
    QRect setPos(Edge edge, const QRect& rect) override {
        reservedEdge = edge;
        reserved = rect;
        ++placements;
        return rect;
    }
    bool setAutoHide(Edge edge, bool on) override {
        // A refusal leaves no record; turning auto-hide off always succeeds.
        if (on && othersAutoHideAt.contains(edge))
            return false;
        autoHideCalls.append({edge, on});
        return true;
    }
    void activate() override { ++activations; }

    QRect screen{0, 0, 1280, 800};
    int panelTop = 0;
    int panelBottom = 0;
    QWidget* window = nullptr;
    bool registered = false;
    Edge reservedEdge = Edge::Top;
    QRect reserved;
    int placements = 0;
    QList<Edge> othersAutoHideAt;
    QList<QPair<Edge, bool>> autoHideCalls;
    int activations = 0;
};

} // namespace zavnews::test
