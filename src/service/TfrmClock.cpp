/*
 * A small clock popup that plays a movie in a fixed-size window with rounded corners and can be
 * dragged by the mouse. A left press records where the window was grabbed, each move keeps that
 * point under the pointer, and the release ends the drag. Leaving the window hides it, except
 * during a drag. Every handler passes the event on to PopupWindow afterwards.
 */
#include "TfrmClock.h"

#include "platform/Log.h"
#include "ticker/MoviePlayer.h"
#include "ticker/PopupRules.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace zavnews {

TfrmClock::TfrmClock(const QString& moviePath, QWidget* parent)
    : PopupWindow(u"QuarraNews clock"_s, lcService, parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::DragMoveCursor);
    shkClock = new MoviePlayer(this);
    shkClock->setObjectName(u"shkClock"_s);
    shkClock->setGeometry(8, 8, 115, 106);
    // The window itself takes the presses that drag it.
    shkClock->setAttribute(Qt::WA_TransparentForMouseEvents);
    shkClock->setMovie(moviePath);
    shkClock->Play();
    setMask(roundedOutline(kWidth, kHeight, 20));
}

void TfrmClock::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The grab point is in window coordinates: a press at (30,20) with the pointer later at
        // (500,400) moves the window to (470,380).
        m_grab = event->position().toPoint();
    }
    PopupWindow::mousePressEvent(event);
}

void TfrmClock::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_grab);
    PopupWindow::mouseMoveEvent(event);
}

void TfrmClock::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    PopupWindow::mouseReleaseEvent(event);
}

void TfrmClock::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    // While dragged the window follows the pointer; a quick drag may outrun it for a moment.
    if (!m_dragging && !pointerInside())
        hide();
}

} // namespace zavnews
