#pragma once

#include <QRect>

class QWidget;

namespace zavnews {

// Screen edges in the order the desktop shell numbers them.
enum class Edge { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// Reserves a strip of the screen for the ticker so that maximised windows leave it free.
class AppBarShell {
public:
    virtual ~AppBarShell() = default;

    virtual void newBar(QWidget* window) = 0;
    virtual void remove() = 0;
    // The primary screen in pixels.
    virtual QRect screenRect() const = 0;
    // The rectangle the bar may take at this edge (the shell may move it).
    virtual QRect queryPos(Edge edge, const QRect& proposed) = 0;
    // Reserves the rectangle; returns what was granted.
    virtual QRect setPos(Edge edge, const QRect& rect) = 0;
    // Registers or unregisters the auto-hide bar of an edge; false when refused.
    virtual bool setAutoHide(Edge edge, bool on) = 0;
    virtual void activate() = 0;
};

} // namespace zavnews
