/*
 * A fixed-size movie player with a pointing cursor that stays stopped until a left click starts
 * it, and emits entered and left as the pointer crosses it.
 */
#include "TImageFLASH.h"

#include <QMouseEvent>

namespace zavnews {

TImageFLASH::TImageFLASH(QWidget* parent) : MoviePlayer(parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setPlaying(false);
}

void TImageFLASH::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Play();
    // The base handler still receives every press, including after Play.
    MoviePlayer::mousePressEvent(event);
}

void TImageFLASH::enterEvent(QEnterEvent* event) {
    MoviePlayer::enterEvent(event);
    Q_EMIT entered();
}

void TImageFLASH::leaveEvent(QEvent* event) {
    MoviePlayer::leaveEvent(event);
    Q_EMIT left();
}

} // namespace zavnews
