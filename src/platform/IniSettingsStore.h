#pragma once

#include "SettingsStore.h"

#include <QHash>
#include <QString>

namespace zavnews {

// Settings in two INI files, group [Settings]; a subkey is a group below it.
// A hive file that cannot be read or written is never rewritten: its values then live in memory
// for the rest of the run and a warning is logged once.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(QString machineFile, QString userFile, QString autostartFile, QString executablePath);

    QString read(Hive hive, const QString& name) const override;
    bool write(Hive hive, const QString& name, const QString& text) override;
    void deleteValue(Hive hive, const QString& name) override;
    bool keyExists(Hive hive, const QString& subkey) const override;
    void createKey(Hive hive, const QString& subkey) override;
    void setAutoStart() override;
    void clearAutoStart() override;

    // The default file locations of the Linux desktop.
    static QString defaultMachineFile(const QString& machineDir);
    static QString defaultUserFile();
    static QString defaultAutostartFile();

private:
    struct HiveFile {
        QString path;
        QHash<QString, QString> values; // "Settings/Name" -> text, a cache of the file
        bool broken = false;            // unreadable or unwritable: never touch the file again
    };

    HiveFile& file(Hive hive);
    const HiveFile& file(Hive hive) const;
    void load(HiveFile& hive);
    bool save(HiveFile& hive);

    HiveFile m_machine;
    HiveFile m_user;
    QString m_autostartFile;
    QString m_executablePath;
};

} // namespace zavnews
