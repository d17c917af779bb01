#include "MoviePlayer.h"

#include "ColorText.h"
#include "platform/Log.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace zavnews {

namespace {
// The header and first tags sit at the start of the file; a movie's size does not matter here.
constexpr qint64 kHeaderBytes = 64 * 1024;
// A movie that names no background shows white, as a Flash stage does.
const QColor kStageDefault(Qt::white);
} // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void MoviePlayer::setMovie(const QString& path) {
    m_movie = path;
    m_header = SwfHeader();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        m_header = SwfHeader::parse(file.read(kHeaderBytes));
        if (!m_header.valid)
            qCInfo(lcTicker) << "not a movie we can show:" << path;
    }
    if (!m_header.valid)
        m_playing = false;
    changed();
}

void MoviePlayer::setPlaying(bool playing) {
    m_playing = playing && m_header.valid;
    changed();
}

void MoviePlayer::setBGColor(const QString& color) {
    m_bgColor = color;
    changed();
}

void MoviePlayer::changed() {
    update();
    Q_EMIT lookChanged();
}

void MoviePlayer::Play() { setPlaying(true); }

void MoviePlayer::StopPlay() { setPlaying(false); }

void MoviePlayer::stopOperation() {
    StopPlay();
    setMovie(QString());
    Play();
}

QColor MoviePlayer::shownColor() const {
    const QColor chosen = colorFromText(m_bgColor);
    if (chosen.isValid())
        return chosen;
    return m_header.background.isValid() ? m_header.background : kStageDefault;
}

void MoviePlayer::paintEvent(QPaintEvent*) {
    if (!m_header.valid)
        return;
    QPainter p(this);
    const QColor fill = shownColor();
    p.fillRect(rect(), fill);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor sign = fill.lightness() > 128 ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170);
    const qreal size = qMin(height(), width()) * 0.6;
    const QRectF box(width() - size - 4, (height() - size) / 2, size, size);
    if (m_playing) {
        // A play mark: the movie runs.
        QPainterPath triangle;
        triangle.moveTo(box.left(), box.top());
        triangle.lineTo(box.right(), box.center().y());
        triangle.lineTo(box.left(), box.bottom());
        triangle.closeSubpath();
        p.fillPath(triangle, sign);
    } else {
        // A film frame outline: a movie waits for a click.
        p.setPen(QPen(sign, 1.5));
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
}

} // namespace zavnews
