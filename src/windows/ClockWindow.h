#pragma once

#include "ticker/PopupWindow.h"

namespace zavnews {

class ClockFace;
class MoviePlayer;

// The clock window: a small rounded window in place of the clock movie, showing the time. It can be
// dragged and hides when the pointer leaves it.
class ClockWindow : public PopupWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 121;

    explicit ClockWindow(const QString& moviePath, QWidget* parent = nullptr);

    MoviePlayer* clockMovie = nullptr;
    ClockFace* clockFace = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint m_grab; // where in the window the drag took hold; null while not dragged
    bool m_dragging = false;
};

} // namespace zavnews
