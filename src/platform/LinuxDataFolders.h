#pragma once

#include "DataFolders.h"

namespace zavnews {

// The machine folder is the user's own $XDG_DATA_HOME/zavnews unless $ZAVNEWS_MACHINE_DIR or the site
// file names another one that passes the folder rule (MachineFolder); a refused one is logged.
class LinuxDataFolders final : public DataFolders {
public:
    // Where earlier versions kept a folder shared by every user when it was there and writable.
    static constexpr const char* kLegacySharedDir = "/var/lib/zavnews";

    // siteMachineDir: the folder the site file names, empty when none.
    explicit LinuxDataFolders(const QString& siteMachineDir = {},
                              const QString& legacySharedDir = QString::fromLatin1(kLegacySharedDir));

    QString commonAppData() const override;
    QStringList fallbackAppData() const override;
    QString executableDir() const override;

    // The machine folder without creating it; also where the machine settings file lives.
    QString machineDirectory() const { return m_machineDir; }
    // The folder whose settings file earlier versions would have used and this run does not; empty
    // when it is the same one.
    QString previousMachineDirectory() const { return m_previousDir; }

    static QString userDataDirectory();

private:
    QString m_machineDir;
    QString m_previousDir;
};

} // namespace zavnews
