/*
 * Moves settings written by earlier runs into the hives in use now. fromPreviousMachineFolder
 * reads the old settings.ini through SafeFile, parses a private copy with QSettings, writes each
 * value only where the target has none, then records the file in the user hive so a later call
 * returns at once. moveProxyCredentials works on the hives alone.
 */
#include "SettingsCarryOver.h"

#include "Log.h"
#include "SafeFile.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zavnews::SettingsCarryOver {

namespace {

constexpr qint64 kMaxHiveBytes = 1024 * 1024;
const QString kCredentials[] = {u"ProxyUsername"_s, u"ProxyPassword"_s};

bool isCredential(const QString& name) { return name == kCredentials[0] || name == kCredentials[1]; }

} // namespace

void fromPreviousMachineFolder(SettingsStore& settings, const QString& previousDir) {
    if (previousDir.isEmpty())
        return;
    const QString oldFile = QDir::cleanPath(previousDir) + u"/settings.ini"_s;
    const QString marker = QString::fromUtf16(kMarker);
    // The marker holds the full path of the file already carried over; a different previousDir is
    // carried over again.
    if (settings.read(Hive::User, marker) == oldFile)
        return;
    const std::optional<QByteArray> bytes = SafeFile::readRegular(oldFile, kMaxHiveBytes);
    // nullopt covers a missing file as well as a link, a FIFO or a file over kMaxHiveBytes; only a
    // file that exists but was refused earns a warning.
    if (!bytes) {
        if (QFile::exists(oldFile))
            qCWarning(lcPlatform) << "the old settings file" << oldFile
                                  << "is not a plain file of its size; not carried over";
        return;
    }
    // QSettings parses files only: a private copy of what was read.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(u"old.ini"_s);
    // The marker is not written on this way out, so the next call tries again.
    if (!scratch.isValid() || !SafeFile::write(copy, *bytes).isEmpty())
        return;
    const QString oldRoot = QDir::cleanPath(previousDir);
    int carried = 0;
    {
        QSettings ini(copy, QSettings::IniFormat);
        const QStringList keys = ini.allKeys();
        for (const QString& key : keys) {
            if (!key.startsWith(u"Settings/"_s))
                continue;
            // 9 is the length of "Settings/": "Settings/ProxyPassword" leaves "ProxyPassword".
            const QString name = key.sliced(9);
            const QVariant raw = ini.value(key);
            // QSettings reads an unquoted comma in an ini value as a list; joining with ", " gives
            // back one string.
            const QString value =
                raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(u", "_s) : raw.toString();
            // The old folder is no longer used: nothing that points into it is worth keeping.
            const QString clean = QDir::cleanPath(value);
            if (name == u"GlobalDirectory"_s || clean == oldRoot || clean.startsWith(oldRoot + u'/'))
                continue;
            // A subkey lives in the file as its marker value "<subkey>/Exists".
            if (name.endsWith(u"/Exists"_s)) {
                // Dropping the 7 characters of "/Exists" leaves the subkey: "Feeds/Main/Exists"
                // gives "Feeds/Main".
                const QString subkey = name.chopped(7);
                if (!settings.keyExists(Hive::Machine, subkey)) {
                    settings.createKey(Hive::Machine, subkey);
                    ++carried;
                }
                continue;
            }
            const Hive hive = isCredential(name) ? Hive::User : Hive::Machine;
            // A value the hive already has wins over the old file, so nothing is overwritten.
            if (!settings.read(hive, name).isEmpty())
                continue;
            settings.write(hive, name, value);
            ++carried;
        }
    }
    settings.write(Hive::User, marker, oldFile);
    qCInfo(lcPlatform) << "carried" << carried << "settings over from" << oldFile;
}

void moveProxyCredentials(SettingsStore& settings) {
    for (const QString& name : kCredentials) {
        const QString shared = settings.read(Hive::Machine, name);
        if (shared.isEmpty())
            continue;
        if (settings.read(Hive::User, name).isEmpty())
            settings.write(Hive::User, name, shared);
        // The machine copy is deleted even when the user hive already had its own value, which
        // then stays as it was.
        settings.deleteValue(Hive::Machine, name);
        qCInfo(lcPlatform) << name << "moved from the machine settings to the user's own";
    }
}

} // namespace zavnews::SettingsCarryOver
