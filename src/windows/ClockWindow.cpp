#include "ClockWindow.h"

#include "ClockFace.h"

#include "platform/Log.h"
#include "ticker/MoviePlayer.h"
#include "ticker/PopupRules.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace zavnews {

ClockWindow::ClockWindow(const QString& moviePath, QWidget* parent)
    : PopupWindow(u"QuarraNews clock"_s, lcService, parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::DragMoveCursor);
    clockMovie = new MoviePlayer(this);
    clockMovie->setObjectName(u"clockMovie"_s);
    clockMovie->setGeometry(8, 8, 115, 106);
    // The window itself takes the presses that drag it.
    clockMovie->setAttribute(Qt::WA_TransparentForMouseEvents);
    clockMovie->setMovie(moviePath);
    clockMovie->Play();
    // No movie plays on this desktop: the window draws the time in the movie's place instead.
    clockMovie->hide();
    clockFace = new ClockFace(this);
    clockFace->setGeometry(clockMovie->geometry());
    clockFace->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMask(roundedOutline(kWidth, kHeight, 20));
}

void ClockWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = event->position().toPoint();
    }
    PopupWindow::mousePressEvent(event);
}

void ClockWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_grab);
    PopupWindow::mouseMoveEvent(event);
}

void ClockWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    PopupWindow::mouseReleaseEvent(event);
}

void ClockWindow::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    // While dragged the window follows the pointer; a quick drag may outrun it for a moment.
    if (!m_dragging && !pointerInside())
        hide();
}

} // namespace zavnews
