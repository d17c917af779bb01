#pragma once

#include "Shell.h"

class QUrl;

namespace zavnews {

// xdg-open through QDesktopServices, behind the address rule and the own-file check.
class DesktopShell final : public Shell {
public:
    bool openServerAddress(const QString& address) override;
    bool openLocalFileWeMade(const QString& path) override;

private:
    static bool hand(const QUrl& url);
};

} // namespace zavnews
