#pragma once

#include "TrayIcon.h"

#include <memory>

class QSystemTrayIcon;

namespace zavnews {

// QSystemTrayIcon: a StatusNotifierItem over D-Bus where the desktop has a watcher, the XEmbed
// tray otherwise.
class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    bool add(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void remove() override;
    bool isShown() const override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_toldNoTray = false;
};

} // namespace zavnews
