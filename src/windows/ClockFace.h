#pragma once

#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zavnews {

// The time, drawn in the strip's colours: the stand-in for a clock movie, which cannot play here.
// It reads the time once a second while it is visible and not at all while hidden.
class ClockFace : public QWidget {
    Q_OBJECT
public:
    explicit ClockFace(QWidget* parent = nullptr);

    // Where the time comes from; the system clock unless a test sets another.
    void setTimeSource(std::function<QTime()> source);
    // Reads the time again and redraws; the timer's handler.
    void tick();
    // The text drawn, in the strip's time format with seconds ("9:05:08 AM").
    QString shownText() const { return m_text; }
    const QTimer& ticker() const { return m_ticker; }

    static QString timeText(const QTime& time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<QTime()> m_source;
    QTimer m_ticker;
    QString m_text;
};

} // namespace zavnews
