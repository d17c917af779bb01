/*
 * Keeps one QSystemTrayIcon, created on the first add and destroyed by remove. Each add sets the
 * icon, tip and menu again, shows the icon and reports whether a notification area exists.
 * m_toldNoTray makes the missing-tray message appear once per object.
 */
#include "QtTrayIcon.h"

#include "Log.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace zavnews {

QtTrayIcon::QtTrayIcon() = default;

QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::add(const QIcon& icon, const QString& tip, QMenu* menu) {
    if (!m_icon)
        m_icon = std::make_unique<QSystemTrayIcon>();
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip);
    // The menu stays the caller's; remove detaches it before destroying the icon.
    m_icon->setContextMenu(menu);
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (!available && !m_toldNoTray) {
        // Said once: the options menu stays on the right button of the drop button.
        qCInfo(lcPlatform) << "no notification area on this desktop; the options menu is on the right button of the "
                              "category button";
        m_toldNoTray = true;
    }
    m_icon->show();
    if (available)
        qCInfo(lcPlatform) << "tray icon shown";
    return available;
}

void QtTrayIcon::remove() {
    if (!m_icon)
        return;
    m_icon->hide();
    m_icon->setContextMenu(nullptr);
    m_icon.reset();
    qCInfo(lcPlatform) << "tray icon removed";
}

// False before the first add and after remove.
bool QtTrayIcon::isShown() const { return m_icon && m_icon->isVisible(); }

} // namespace zavnews
