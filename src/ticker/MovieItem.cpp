/*
 * Makes the movie ad a fixed-size clickable player that starts stopped, plays on a left click and
 * passes the pointer's entering and leaving on through its signals after the player's own
 * handling.
 */
#include "MovieItem.h"

#include <QMouseEvent>

namespace zavnews {

MovieItem::MovieItem(QWidget* parent) : MoviePlayer(parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setPlaying(false);
}

void MovieItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Play();
    MoviePlayer::mousePressEvent(event);
}

void MovieItem::enterEvent(QEnterEvent* event) {
    MoviePlayer::enterEvent(event);
    Q_EMIT entered();
}

void MovieItem::leaveEvent(QEvent* event) {
    MoviePlayer::leaveEvent(event);
    Q_EMIT left();
}

} // namespace zavnews
