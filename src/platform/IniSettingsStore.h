#pragma once

#include "SettingsStore.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace zavnews {

// Settings in two INI files, group [Settings]; a subkey is a group below it.
// Several processes may share a hive (the machine hive of a multi-user machine): every write is a
// read-modify-write of the file as it is now, under an advisory lock beside it (file + ".lock"),
// replaced through a uniquely named temporary file; reads look again when the file changed.
// A write that fails (lock held too long, disk full, folder not writable) keeps the change in
// memory and is tried again with the next write. A hive file that cannot be read at start is
// never rewritten: its values then live in memory for the rest of the run (logged once).
class IniSettingsStore final : public SettingsStore {
public:
    static constexpr int kDefaultLockWaitMs = 5000;

    IniSettingsStore(QString machineFile, QString userFile, QString autostartFile, QString executablePath,
                     int lockWaitMs = kDefaultLockWaitMs);
    // Writes what earlier failures left in memory, if it can.
    ~IniSettingsStore() override;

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
    // What identifies one version of a hive file: a replacement is a new inode.
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct HiveFile {
        QString path;
        QHash<QString, QString> values;                 // "Settings/Name" -> text, as last read, plus pending
        QHash<QString, std::optional<QString>> pending; // changes not yet in the file (nullopt: deleted)
        Stamp stamp;                                    // of the file values were read from
        bool broken = false;                            // unreadable at start: never touch the file
        bool failing = false;                           // the last write failed (logged once)
        bool lockStuck = false;                         // ... because the lock stayed taken
    };

    HiveFile& file(Hive hive);
    const HiveFile& file(Hive hive) const;
    static Stamp stampOf(const QString& path);
    // The file's values now; nullopt when it exists but cannot be read.
    std::optional<QHash<QString, QString>> readNow(const QString& path) const;
    // A hand-edited file whose section header lacks its ']': the values of every other section.
    std::optional<QHash<QString, QString>> readPastOpenSections(const QString& path) const;
    std::optional<QByteArray> format(const QString& hivePath, const QHash<QString, QString>& values) const;
    // A file name never used before in this process, for QSettings to parse or write.
    QString scratchPath(const QString& hivePath) const;
    void load(HiveFile& hive);
    // Reads the file again when another process replaced it since the last look.
    void refresh(HiveFile& hive) const;
    bool change(Hive hive, const QString& key, const std::optional<QString>& text);
    bool save(HiveFile& hive, int lockWaitMs);

    mutable HiveFile m_machine;
    mutable HiveFile m_user;
    QString m_autostartFile;
    QString m_executablePath;
    int m_lockWaitMs;
    // QSettings keeps what it parsed per file name and trusts a millisecond time stamp; parsing
    // copies under names never used twice keeps a quick second writer from being missed.
    mutable std::unique_ptr<QTemporaryDir> m_scratch;
    mutable quint64 m_scratchCount = 0;
};

} // namespace zavnews
