#include "IniSettingsStore.h"

#include "Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

const QString kGroup = u"Settings"_s;

QString keyOf(const QString& name) { return kGroup + u'/' + name; }

// The marker value that makes an empty subkey survive in an INI file.
QString subkeyMarker(const QString& subkey) { return kGroup + u'/' + subkey + u"/Exists"_s; }

// Quotes an Exec= argument as the desktop-entry format requires.
QString desktopExecArgument(const QString& path) {
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    QString arg = path;
    bool needsQuotes = std::any_of(arg.cbegin(), arg.cend(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString quoted;
        for (QChar c : arg) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        arg = u'"' + quoted + u'"';
    }
    arg.replace(u"%"_s, u"%%"_s);
    // The value itself escapes backslashes once more.
    arg.replace(u"\\"_s, u"\\\\"_s);
    return arg;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes);
    return out.commit();
}

} // namespace

IniSettingsStore::IniSettingsStore(QString machineFile, QString userFile, QString autostartFile,
                                   QString executablePath)
    : m_autostartFile(std::move(autostartFile)), m_executablePath(std::move(executablePath)) {
    m_machine.path = std::move(machineFile);
    m_user.path = std::move(userFile);
    load(m_machine);
    load(m_user);
}

QString IniSettingsStore::defaultMachineFile(const QString& machineDir) {
    return machineDir + u"/settings.ini"_s;
}

QString IniSettingsStore::defaultUserFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/zavnews/settings.ini"_s;
}

QString IniSettingsStore::defaultAutostartFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/autostart/BCBZavnews.desktop"_s;
}

IniSettingsStore::HiveFile& IniSettingsStore::file(Hive hive) { return hive == Hive::Machine ? m_machine : m_user; }

const IniSettingsStore::HiveFile& IniSettingsStore::file(Hive hive) const {
    return hive == Hive::Machine ? m_machine : m_user;
}

void IniSettingsStore::load(HiveFile& hive) {
    QFileInfo info(hive.path);
    if (!info.exists())
        return;
    if (!info.isReadable()) {
        hive.broken = true;
        qCWarning(lcPlatform) << "settings file" << hive.path << "is not readable; using defaults in memory";
        return;
    }
    QSettings ini(hive.path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        hive.broken = true;
        qCWarning(lcPlatform) << "settings file" << hive.path << "cannot be read; it is left as it is";
        return;
    }
    const QStringList keys = ini.allKeys();
    for (const QString& key : keys) {
        const QVariant value = ini.value(key);
        // A hand-edited "a, b" reads back as a list; keep the text the user wrote.
        hive.values.insert(key, value.typeId() == QMetaType::QStringList ? value.toStringList().join(u", "_s)
                                                                          : value.toString());
    }
}

bool IniSettingsStore::save(HiveFile& hive) {
    if (hive.broken)
        return false;
    QDir().mkpath(QFileInfo(hive.path).absolutePath());
    const QString temp = hive.path + u".new"_s;
    QFile::remove(temp);
    bool ok;
    {
        QSettings ini(temp, QSettings::IniFormat);
        for (auto it = hive.values.cbegin(); it != hive.values.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        ok = ini.status() == QSettings::NoError && QFileInfo::exists(temp);
    }
    std::error_code error;
    if (ok)
        std::filesystem::rename(temp.toStdString(), hive.path.toStdString(), error);
    if (!ok || error) {
        QFile::remove(temp);
        hive.broken = true;
        qCWarning(lcPlatform) << "settings file" << hive.path
                              << "cannot be written; changes are kept in memory for this run";
        return false;
    }
    return true;
}

QString IniSettingsStore::read(Hive hive, const QString& name) const {
    return file(hive).values.value(keyOf(name));
}

bool IniSettingsStore::write(Hive hive, const QString& name, const QString& text) {
    HiveFile& f = file(hive);
    auto it = f.values.find(keyOf(name));
    if (it != f.values.end() && *it == text)
        return !f.broken;
    f.values.insert(keyOf(name), text);
    return save(f);
}

void IniSettingsStore::deleteValue(Hive hive, const QString& name) {
    HiveFile& f = file(hive);
    if (f.values.remove(keyOf(name)) > 0)
        save(f);
}

bool IniSettingsStore::keyExists(Hive hive, const QString& subkey) const {
    return file(hive).values.contains(subkeyMarker(subkey));
}

void IniSettingsStore::createKey(Hive hive, const QString& subkey) {
    HiveFile& f = file(hive);
    if (f.values.contains(subkeyMarker(subkey)))
        return;
    f.values.insert(subkeyMarker(subkey), u"1"_s);
    save(f);
}

void IniSettingsStore::setAutoStart() {
    const QString entry = u"[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=zavnews\n"
                          "Comment=Arabic and English news ticker\n"
                          "Exec="_s +
                          desktopExecArgument(m_executablePath) +
                          u"\n"
                          "Icon=zavnews\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"_s;
    if (!writeFileAtomically(m_autostartFile, entry.toUtf8()))
        qCWarning(lcPlatform) << "cannot write the autostart entry" << m_autostartFile;
}

void IniSettingsStore::clearAutoStart() {
    if (QFileInfo::exists(m_autostartFile) && !QFile::remove(m_autostartFile))
        qCWarning(lcPlatform) << "cannot remove the autostart entry" << m_autostartFile;
}

} // namespace zavnews
