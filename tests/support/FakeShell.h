#pragma once

#include "platform/ServerAddress.h"
#include "platform/Shell.h"

#include <QStringList>

namespace zavnews::test {

// Records what would reach xdg-open. Server addresses meet the same rule as on the desktop, so a
// test sees what a hostile link would have started.
class FakeShell final : public Shell {
public:
    bool openServerAddress(const QString& address) override {
        if (!ServerAddress::check(address).accepted()) {
            refused << address;
            return false;
        }
        opened << address;
        return true;
    }
    bool openLocalFileWeMade(const QString& path) override {
        openedFiles << path;
        return true;
    }
    QStringList opened;      // server addresses handed to the browser
    QStringList refused;     // server addresses turned away
    QStringList openedFiles; // files of our own
};

} // namespace zavnews::test
