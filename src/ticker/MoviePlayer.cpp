#include "MoviePlayer.h"

#include "ColorText.h"
#include "platform/Log.h"

#include <QFile>
#include <QPainter>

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
    // No movie runs here: a quiet, centred frame outline on the movie's colour, filled while it
    // "plays". No play sign, which would invite a click that plays nothing. Whole pixels only, so
    // it stays centred to the pixel.
    const QColor sign = fill.lightness() > 128 ? QColor(0, 0, 0, 70) : QColor(255, 255, 255, 80);
    const int side = qMin(width(), height()) / 2;
    const int left = (width() - side) / 2;
    const int top = (height() - side) / 2;
    const int w = width() - 2 * left;
    const int h = height() - 2 * top;
    const int line = qMax(1, side / 16);
    if (w <= 2 * line || h <= 2 * line)
        return;
    p.fillRect(left, top, w, line, sign);
    p.fillRect(left, top + h - line, w, line, sign);
    p.fillRect(left, top + line, line, h - 2 * line, sign);
    p.fillRect(left + w - line, top + line, line, h - 2 * line, sign);
    const int inset = 2 * line;
    if (m_playing && w > 2 * inset && h > 2 * inset)
        p.fillRect(left + inset, top + inset, w - 2 * inset, h - 2 * inset, sign);
}

} // namespace zavnews
