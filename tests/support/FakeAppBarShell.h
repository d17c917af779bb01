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
    QRect queryPos(Edge, const QRect& proposed) override { return proposed; }
    QRect setPos(Edge edge, const QRect& rect) override {
        reservedEdge = edge;
        reserved = rect;
        return rect;
    }
    bool setAutoHide(Edge edge, bool on) override {
        if (on && othersAutoHideAt.contains(edge))
            return false;
        autoHideCalls.append({edge, on});
        return true;
    }
    void activate() override { ++activations; }

    QRect screen{0, 0, 1280, 800};
    QWidget* window = nullptr;
    bool registered = false;
    Edge reservedEdge = Edge::Top;
    QRect reserved;
    QList<Edge> othersAutoHideAt;
    QList<QPair<Edge, bool>> autoHideCalls;
    int activations = 0;
};

} // namespace zavnews::test
