/*
 * Builds the frameless, always-on-top tool window with a black background that the strip's pop-ups
 * share, and logs each show and hide under the category given.
 */
#include "PopupWindow.h"

#include <QCursor>

namespace zavnews {

PopupWindow::PopupWindow(const QString& name, Category category, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::X11BypassWindowManagerHint),
      m_category(category) {
    setObjectName(name);
    setWindowTitle(name);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

// Tests only the window's rectangle against the global cursor position, so any outline region set
// on the window is not considered.
bool PopupWindow::pointerInside() const { return frameGeometry().contains(QCursor::pos()); }

void PopupWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qCInfo(m_category) << "window shown:" << windowTitle() << geometry();
}

void PopupWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    qCInfo(m_category) << "window hidden:" << windowTitle();
}

} // namespace zavnews
