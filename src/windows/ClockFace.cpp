/*
 * Draws the time as two lines of text, the clock above and AM/PM below, inside a thin ring on
 * black. A one-second timer drives the redraw, and it runs only while the widget is visible. The
 * time comes from a replaceable function. `tick` formats it with `timeText` and repaints only when
 * the text changed. `paintEvent` splits the stored text at its last space.
 */
#include "ClockFace.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// The strip's time label: light grey-blue on the dark strip.
const QColor kFaceText(0xcf, 0xd6, 0xe4);
const QColor kFaceRing(0x3a, 0x44, 0x58);
} // namespace

// The text is filled here already, so `shownText` has a value before the first show.
ClockFace::ClockFace(QWidget* parent) : QWidget(parent), m_source([] { return QTime::currentTime(); }) {
    setObjectName(u"clockFace"_s);
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &ClockFace::tick);
    m_text = timeText(m_source());
}

void ClockFace::setTimeSource(std::function<QTime()> source) {
    m_source = std::move(source);
    // Reading at once makes `shownText` follow the new source without waiting for the timer.
    tick();
}

QString ClockFace::timeText(const QTime& time) {
    // The strip shows "h:mm AP"; the window has room for the seconds it counts.
    return time.toString(u"h:mm:ss AP"_s);
}

void ClockFace::tick() {
    const QString text = timeText(m_source());
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ClockFace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timer was stopped while hidden, so the text is brought up to date before the first
    // paint.
    tick();
    m_ticker.start();
}

void ClockFace::hideEvent(QHideEvent* event) {
    m_ticker.stop();
    QWidget::hideEvent(event);
}

void ClockFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(kFaceRing, 2));
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));

    // "9:05:08" large, "AM" below it.
    const qsizetype space = m_text.lastIndexOf(u' ');
    const QString clock = space < 0 ? m_text : m_text.left(space);
    const QString period = space < 0 ? QString() : m_text.mid(space + 1);
    QFont font = painter.font();
    font.setBold(true);
    // The font scales with the width. At 120 pixels wide the clock is 20 px and the period 12 px,
    // with floors of 8 and 7 px.
    font.setPixelSize(qMax(8, width() / 6));
    painter.setFont(font);
    painter.setPen(kFaceText);
    // The clock sits on the bottom edge of the upper 11/20 of the height. The period starts 4 px
    // below it.
    const QRect upper(0, 0, width(), height() * 11 / 20);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, clock);
    font.setBold(false);
    font.setPixelSize(qMax(7, width() / 10));
    painter.setFont(font);
    painter.drawText(QRect(0, upper.bottom() + 4, width(), height() - upper.bottom() - 4),
                     Qt::AlignHCenter | Qt::AlignTop, period);
}

} // namespace zavnews
