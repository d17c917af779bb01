/*
 * Base of the frameless question dialogs. The constructor sets a fixed size, modality, stay-on-top
 * flags and the grey background. Before each show, showEvent lets the subclass fill its controls
 * through prepareToShow, then centres the dialog on the primary screen. reject does nothing, and
 * closeEvent ignores a close until m_answered is set, so only the subclass's own answer can close
 * it.
 */
#include "platform/QuestionDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zavnews {

QuestionDialog::QuestionDialog(const QString& title, QSize size, Category category, QString what, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_category(category),
      m_what(std::move(what)) {
    // The ticker window owns the process; a question closing must not end it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(title);
    setModal(true);
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(105, 105, 105));
    setPalette(palette);
}

void QuestionDialog::mirrorForRightToLeft() {
    if (layoutDirection() != Qt::RightToLeft)
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->move(width() - child->x() - child->width(), child->y());
    }
}

void QuestionDialog::reject() {
    // Escape: the question stays until it is answered with OK.
}

void QuestionDialog::closeEvent(QCloseEvent* event) {
    if (m_answered)
        event->accept();
    else
        event->ignore();
}

void QuestionDialog::showEvent(QShowEvent* event) {
    prepareToShow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    qCInfo(m_category) << qPrintable(m_what) << "shown";
}

void QuestionDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    qCInfo(m_category) << qPrintable(m_what) << "hidden";
}

void QuestionDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Shrinking the rectangle by one pixel keeps its right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zavnews
