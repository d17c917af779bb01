/*
 * Shows the hints of the strip's controls in a top-level, tooltip-styled label instead of Qt's own
 * tooltip. An application-wide event filter catches hint events from widgets in the strip's window
 * and finds the text. showHint then sizes the label, places it with position and shows it without
 * taking focus. The owner must keep setDockedDown current, since every hint reads it.
 */
#include "HintWindow.h"

#include "platform/Log.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace zavnews {

HintWindow::HintWindow(QWidget* strip)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_strip(strip) {
    setObjectName(u"QuarraNews hint"_s);
    setWindowTitle(u"QuarraNews hint"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    // Hints carry category hints and status texts from the service and language files.
    setTextFormat(Qt::PlainText);
    setMaximumWidth(kMaxWidth);
    setMargin(3);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Watches every object of the application; eventFilter narrows this to the strip's window.
    qApp->installEventFilter(this);
}

// Example: cursor (1800, 10), not docked down, a hint 400 wide, screen 0 to 1919. y becomes 30,
// and 1800 + 400 passes 1920, so x moves to 1520. With an invalid screen rectangle x stays at the
// pointer.
QPoint HintWindow::position(const QPoint& cursor, bool dockedDown, const QSize& hintSize, const QRect& screen) {
    QPoint p(cursor.x(), cursor.y() + (dockedDown ? -30 : 20));
    if (screen.isValid() && p.x() + hintSize.width() > screen.right() + 1)
        p.setX(std::max(screen.left(), screen.right() + 1 - hintSize.width()));
    return p;
}

void HintWindow::showHint(const QString& text, const QPoint& cursor) {
    if (text.isEmpty()) {
        hideHint();
        return;
    }
    // Taken before setText, so the log line is written only for a new text or when the hint
    // reappears, not on every move.
    const bool changed = text != this->text() || !isVisible();
    setText(text);
    setMaximumWidth(kMaxWidth);
    // Sizes the wrapped text within kMaxWidth before position reads size().
    adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    move(position(cursor, m_dockedDown, size(), screen ? screen->geometry() : QRect()));
    if (!isVisible())
        show();
    raise();
    if (changed)
        qCInfo(lcDesktop) << "hint shown:" << text;
}

void HintWindow::hideHint() {
    if (!isVisible())
        return;
    hide();
    qCInfo(lcDesktop) << "hint hidden";
}

bool HintWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_strip || widget == this || widget->window() != m_strip)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The nearest control with a hint speaks for the pointer, as Qt's own tooltips do.
        QWidget* w = widget;
        while (w && w != m_strip && w->toolTip().isEmpty())
            w = w->parentWidget();
        showHint(w ? w->toolTip() : QString(), help->globalPos());
        // Consumed, so Qt's own tooltip never shows over the strip. If no widget up to the strip
        // has a hint, the text is empty and the hint hides.
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        if (widget == m_strip || !widget->toolTip().isEmpty())
            hideHint();
        // Not consumed, so these events still reach the widget. Only the strip itself, or a widget
        // with a hint of its own, closes the hint.
        return false;
    default: return false;
    }
}

} // namespace zavnews
