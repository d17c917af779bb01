#pragma once

#include "platform/TrayIcon.h"

#include <QMenu>
#include <QPointer>

namespace zavnews::test {

// A notification area that may or may not exist; it keeps what the ticker put there.
class FakeTrayIcon final : public TrayIcon {
public:
    bool add(const QIcon& icon, const QString& tip, QMenu* menu) override {
        ++adds;
        this->icon = icon;
        this->tip = tip;
        this->menu = menu;
        shown = true;
        return available;
    }
    void remove() override {
        ++removals;
        shown = false;
        menu.clear();
    }
    bool isShown() const override { return shown; }

    bool available = true;
    bool shown = false;
    int adds = 0;
    int removals = 0;
    QIcon icon;
    QString tip;
    QPointer<QMenu> menu;
};

} // namespace zavnews::test
