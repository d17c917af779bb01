/*
 * Watches a pop-up as its child event filter. On each Show event it joins the visible, non-empty
 * label texts into one string. It sets that string as the pop-up's accessible name and
 * description, then sends an alert event when accessibility is active and the text is not empty.
 */
#include "ShowAnnouncer.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

ShowAnnouncer::ShowAnnouncer(QWidget* popup) : QObject(popup) {}

void ShowAnnouncer::attach(QWidget* popup) {
    // The pop-up owns the announcer, so it is deleted with the pop-up.
    auto* announcer = new ShowAnnouncer(popup);
    popup->installEventFilter(announcer);
}

QString ShowAnnouncer::spokenText(const QWidget* popup) {
    QStringList parts;
    for (const QLabel* label : popup->findChildren<QLabel*>()) {
        // Example: labels "Rain" and "  Road   closed " give "Rain. Road closed".
        if (label->isVisibleTo(popup) && !label->text().trimmed().isEmpty())
            parts << label->text().simplified();
    }
    return parts.join(u". "_s);
}

bool ShowAnnouncer::eventFilter(QObject* watched, QEvent* event) {
    // The constructor is private and `attach` passes the pop-up, so the parent is the pop-up.
    auto* popup = static_cast<QWidget*>(parent());
    if (watched == popup && event->type() == QEvent::Show)
        announce(popup);
    return QObject::eventFilter(watched, event);
}

void ShowAnnouncer::announce(QWidget* popup) {
    const QString text = spokenText(popup);
    // The name and description are set even when no screen reader is active.
    popup->setAccessibleName(text);
    popup->setAccessibleDescription(text);
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    QAccessibleEvent alert(popup, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace zavnews
