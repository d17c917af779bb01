#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>

namespace zavnews {

// The hint of every control of the strip: at the pointer, below it when the strip is docked at
// the top and above it at the bottom, at most 400 pixels wide, in the tooltip colours. It watches
// the hint events of the widgets inside `strip` and takes them over from Qt's own tooltip.
class HintWindow : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 400;

    explicit HintWindow(QWidget* strip);

    void setDockedDown(bool down) { m_dockedDown = down; }
    // Shows `text` for the pointer at `cursor`; an empty text hides the hint.
    void showHint(const QString& text, const QPoint& cursor);
    void hideHint();

    // Where the hint's top-left corner goes: at the pointer's x, moved left only as far as a hint
    // near the screen's right edge needs to be read whole.
    static QPoint position(const QPoint& cursor, bool dockedDown, const QSize& hintSize = QSize(),
                           const QRect& screen = QRect());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_strip;
    bool m_dockedDown = false;
};

} // namespace zavnews
