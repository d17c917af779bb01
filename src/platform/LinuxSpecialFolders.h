#pragma once

#include "SpecialFolders.h"

namespace zavnews {

// $ZAVNEWS_MACHINE_DIR, else /var/lib/zavnews when writable, else $XDG_DATA_HOME/zavnews.
class LinuxSpecialFolders final : public SpecialFolders {
public:
    QString commonAppData() const override;
    QStringList fallbackAppData() const override;
    QString executableDir() const override;

    // The machine directory without creating it; also where the machine settings file lives.
    static QString machineDirectory();
};

} // namespace zavnews
