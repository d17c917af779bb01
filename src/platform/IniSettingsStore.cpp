/*
 * Keeps settings in two INI files, machine and user, each held as a HiveFile. A HiveFile has its
 * values in memory, the changes not yet written, and a stat stamp of the file as last read. Every
 * read first refreshes the hive when the stamp has changed. Every change goes into pending and is
 * saved at once under a lock file: the file is read again, pending is applied, the result is
 * formatted through QSettings in a scratch folder, and SafeFile::write replaces the file. A hive
 * whose file cannot be read cleanly at start is marked broken and is never written; the store also
 * writes or removes a desktop autostart entry.
 */
#include "IniSettingsStore.h"

#include "IniOpenSections.h"
#include "Log.h"
#include "SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

const QString kGroup = u"Settings"_s;

// Every value lives in the [Settings] group, so "Lang" becomes "Settings/Lang".
QString keyOf(const QString& name) { return kGroup + u'/' + name; }

// The marker value that makes an empty subkey survive in an INI file.
QString subkeyMarker(const QString& subkey) { return kGroup + u'/' + subkey + u"/Exists"_s; }

// Quotes an Exec= argument as the desktop-entry format requires: first for the command line
// (quotes), then as a string value (backslash escapes), so a line break in the path can never end
// the Exec= line and start a key of its own. Nothing when the path holds a control character the
// format has no escape for.
std::optional<QString> desktopExecArgument(const QString& path) {
    static const QString reserved = u" \t\n\r\"'\\><~|&;$*?#()`"_s;
    QString arg = path;
    // For example, "/opt/my app/run" holds a blank and so becomes "\"/opt/my app/run\"", while a
    // path without any reserved character stays bare.
    bool needsQuotes = std::any_of(arg.cbegin(), arg.cend(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString quoted;
        for (QChar c : arg) {
            // Inside double quotes only these four characters keep a special meaning in an Exec=
            // argument, so only they get a backslash.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        arg = u'"' + quoted + u'"';
    }
    // A % starts a field code in Exec=, so a literal one is doubled.
    arg.replace(u"%"_s, u"%%"_s);
    QString value;
    for (QChar c : arg) {
        switch (c.unicode()) {
        // This is the second layer: a backslash added for quoting becomes two here, so a quoted $
        // is preceded by two backslashes in the file.
        case u'\\': value += u"\\\\"_s; break;
        case u'\n': value += u"\\n"_s; break;
        case u'\r': value += u"\\r"_s; break;
        case u'\t': value += u"\\t"_s; break;
        default:
            // Any other control character, DEL included, has no escape in a string value, so no
            // entry is written at all.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return std::nullopt;
            value += c;
        }
    }
    return value;
}

// The entry holds nothing secret and desktops read it as any other desktop entry.
constexpr mode_t kAutostartMode = 0644;

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    SafeFile::makeFolders(QFileInfo(path).absolutePath());
    const QString problem = SafeFile::write(path, bytes, kAutostartMode);
    if (!problem.isEmpty())
        qCWarning(lcPlatform) << "autostart entry" << path << ":" << qUtf8Printable(problem);
    return problem.isEmpty();
}

// QLockFile::tryLock(timeout) backs off to seconds between looks, so a hive another process writes
// in a burst (each write flushed to disk) would seem stuck: look often, with a little jitter.
bool takeLock(QLockFile& lock, int waitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (clock.elapsed() >= waitMs)
            return false;
        // The pause is 2 to 9 ms between tries, because bounded(8) yields 0 to 7.
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
}

} // namespace

IniSettingsStore::IniSettingsStore(QString machineFile, QString userFile, QString autostartFile, QString executablePath,
                                   int lockWaitMs)
    : m_autostartFile(std::move(autostartFile)), m_executablePath(std::move(executablePath)), m_lockWaitMs(lockWaitMs) {
    m_machine.path = std::move(machineFile);
    m_user.path = std::move(userFile);
    // Each load fills only its own hive. A missing file leaves an empty hive that is not broken,
    // so it can still be written.
    load(m_machine);
    load(m_user);
}

IniSettingsStore::~IniSettingsStore() {
    // Changes left pending by a failed save get one last try, with the full lock wait.
    for (HiveFile* hive : {&m_machine, &m_user})
        if (!hive->pending.isEmpty())
            save(*hive, m_lockWaitMs);
}

QString IniSettingsStore::defaultMachineFile(const QString& machineDir) { return machineDir + u"/settings.ini"_s; }

QString IniSettingsStore::defaultUserFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/zavnews/settings.ini"_s;
}

QString IniSettingsStore::defaultAutostartFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart/BCBZavnews.desktop"_s;
}

IniSettingsStore::HiveFile& IniSettingsStore::file(Hive hive) { return hive == Hive::Machine ? m_machine : m_user; }

const IniSettingsStore::HiveFile& IniSettingsStore::file(Hive hive) const {
    return hive == Hive::Machine ? m_machine : m_user;
}

IniSettingsStore::Stamp IniSettingsStore::stampOf(const QString& path) {
    struct stat st {};
    Stamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    // Nanosecond times, inode and size are compared together, so a file rewritten or replaced
    // within the same second still counts as changed.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

QString IniSettingsStore::scratchPath(const QString& hivePath) const {
    // One scratch folder serves every copy, and it is made again whenever it is missing or
    // invalid.
    if (!m_scratch || !m_scratch->isValid()) {
        m_scratch = std::make_unique<QTemporaryDir>();
        // Without a usable temporary folder, beside the hive (writable whenever the hive is).
        if (!m_scratch->isValid())
            m_scratch = std::make_unique<QTemporaryDir>(QFileInfo(hivePath).absolutePath() + u"/.settings-XXXXXX"_s);
    }
    if (!m_scratch->isValid())
        return {};
    // The counter only grows, so copies made for either hive never share a name.
    return m_scratch->filePath(QString::number(++m_scratchCount) + u".ini"_s);
}

std::optional<QHash<QString, QString>> IniSettingsStore::readNow(const QString& path) const {
    QHash<QString, QString> values;
    QFile in(path);
    // A missing file reads as empty values, not as an error.
    if (!in.exists())
        return values;
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    // QSettings parses a copy, so what it reads is exactly the bytes read above and the hive file
    // is opened only once.
    const QString copy = scratchPath(path);
    {
        QFile out(copy);
        if (copy.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return std::nullopt;
    }
    bool ok;
    {
        QSettings ini(copy, QSettings::IniFormat);
        // A parse error fails the whole read. In save(), that becomes a refusal to write.
        ok = ini.status() == QSettings::NoError;
        const QStringList keys = ini.allKeys();
        for (const QString& key : keys) {
            const QVariant value = ini.value(key);
            // A hand-edited "a, b" reads back as a list; keep the text the user wrote.
            values.insert(key, value.typeId() == QMetaType::QStringList ? value.toStringList().join(u", "_s)
                                                                        : value.toString());
        }
    }
    QFile::remove(copy);
    return ok ? std::optional(values) : std::nullopt;
}

std::optional<QByteArray> IniSettingsStore::format(const QString& hivePath,
                                                   const QHash<QString, QString>& values) const {
    const QString copy = scratchPath(hivePath);
    if (copy.isEmpty())
        return std::nullopt;
    {
        QSettings ini(copy, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ini.setValue(it.key(), it.value());
        // sync() writes the copy now, so status() reports a failure before the copy is read back.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return std::nullopt;
    }
    QFile in(copy);
    std::optional<QByteArray> bytes;
    // When the copy cannot be opened, the result is empty bytes only if there were no values;
    // otherwise it counts as a failure.
    if (in.open(QIODevice::ReadOnly))
        bytes = in.readAll();
    else if (values.isEmpty())
        bytes = QByteArray();
    in.remove();
    return bytes;
}

std::optional<QHash<QString, QString>> IniSettingsStore::readPastOpenSections(const QString& path) const {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString mended = scratchPath(path);
    {
        QFile out(mended);
        // Only the mended copy is parsed. The hive file itself keeps its broken lines.
        const QByteArray kept = withoutOpenSections(bytes, path);
        if (mended.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size())
            return std::nullopt;
    }
    std::optional<QHash<QString, QString>> values = readNow(mended);
    QFile::remove(mended);
    return values;
}

void IniSettingsStore::load(HiveFile& hive) {
    QFileInfo info(hive.path);
    if (!info.exists())
        return;
    const Stamp stamp = stampOf(hive.path);
    // A folder at the path is treated like an unreadable file.
    std::optional<QHash<QString, QString>> values = info.isFile() ? readNow(hive.path) : std::nullopt;
    if (!values) {
        // broken stays set even when the rest of the file is read, so refresh() and save() leave
        // the file alone for the rest of the run.
        hive.broken = true;
        // The rest of a hand-edited file still counts; the file itself stays as the user wrote it,
        // or a rewrite would drop the values under the broken line.
        if (info.isFile() && (values = readPastOpenSections(hive.path))) {
            hive.values = std::move(*values);
            qCWarning(lcPlatform) << "settings file" << hive.path
                                  << "is read without its broken lines; changes are kept in memory until it is mended";
            return;
        }
        qCWarning(lcPlatform) << "settings file" << hive.path << "cannot be read; using defaults in memory";
        return;
    }
    hive.values = std::move(*values);
    // A stamp is kept only after a clean read.
    hive.stamp = stamp;
}

void IniSettingsStore::refresh(HiveFile& hive) const {
    if (hive.broken)
        return;
    const Stamp stamp = stampOf(hive.path);
    if (stamp == hive.stamp)
        return;
    std::optional<QHash<QString, QString>> values = readNow(hive.path);
    if (!values)
        return; // replaced by something unreadable: keep what we know until it is whole again
    // Pending changes override what the file now says, so a change not yet saved survives another
    // process's write. An empty optional marks a deletion.
    for (auto it = hive.pending.cbegin(); it != hive.pending.cend(); ++it) {
        if (it.value())
            values->insert(it.key(), *it.value());
        else
            values->remove(it.key());
    }
    hive.values = std::move(*values);
    hive.stamp = stamp;
}

bool IniSettingsStore::save(HiveFile& hive, int lockWaitMs) {
    if (hive.broken)
        return false;
    const auto fail = [&hive](const QString& why) {
        if (!hive.failing)
            qCWarning(lcPlatform) << "settings file" << hive.path << "cannot be written (" << why
                                  << "); changes are kept in memory and written with the next change";
        hive.failing = true;
        return false;
    };
    SafeFile::makeFolders(QFileInfo(hive.path).absolutePath());
    QLockFile lock(hive.path + u".lock"_s);
    // lockStuck is remembered, so change() waits 0 ms on the next attempt.
    hive.lockStuck = !takeLock(lock, lockWaitMs);
    if (hive.lockStuck)
        return fail(u"its lock is held"_s);
    // Under the lock nobody else replaces the file: what is read here is what is replaced.
    std::optional<QHash<QString, QString>> values = QFileInfo(hive.path).isDir() ? std::nullopt : readNow(hive.path);
    if (!values)
        return fail(u"it cannot be read back"_s);
    for (auto it = hive.pending.cbegin(); it != hive.pending.cend(); ++it) {
        if (it.value())
            values->insert(it.key(), *it.value());
        else
            values->remove(it.key());
    }
    const std::optional<QByteArray> bytes = format(hive.path, *values);
    if (!bytes)
        return fail(u"the settings cannot be formatted"_s);
    // On any failure pending is kept, so the next change or the destructor retries with all of it.
    if (const QString problem = SafeFile::write(hive.path, *bytes); !problem.isEmpty())
        return fail(problem);
    hive.values = std::move(*values);
    hive.pending.clear();
    // The stamp is taken after the write, so the next refresh does not reread what was just
    // written.
    hive.stamp = stampOf(hive.path);
    if (hive.failing)
        qCInfo(lcPlatform) << "settings file" << hive.path << "written again";
    hive.failing = false;
    return true;
}

bool IniSettingsStore::change(Hive hive, const QString& key, const std::optional<QString>& text) {
    HiveFile& f = file(hive);
    refresh(f);
    const auto it = f.values.constFind(key);
    // same is judged against memory after the refresh: writing the value already there, or
    // deleting a missing key, is a no-op.
    const bool same = text ? (it != f.values.cend() && *it == *text) : it == f.values.cend();
    // Even a no-op goes on to save when older changes still wait. For a broken hive, a no-op still
    // reports false.
    if (same && f.pending.isEmpty())
        return !f.broken;
    // pending keeps one entry per key, so setting a key twice before a save keeps only the second
    // value.
    f.pending.insert(key, text);
    if (text)
        f.values.insert(key, *text);
    else
        f.values.remove(key);
    // A lock that stayed taken costs one wait, not one per change; the changes wait in memory.
    return save(f, f.lockStuck ? 0 : m_lockWaitMs);
}

QString IniSettingsStore::read(Hive hive, const QString& name) const {
    // Even this const read may reload the hive from disk through refresh().
    HiveFile& f = hive == Hive::Machine ? m_machine : m_user;
    refresh(f);
    return f.values.value(keyOf(name));
}

bool IniSettingsStore::write(Hive hive, const QString& name, const QString& text) {
    return change(hive, keyOf(name), text);
}

void IniSettingsStore::deleteValue(Hive hive, const QString& name) { change(hive, keyOf(name), std::nullopt); }

bool IniSettingsStore::keyExists(Hive hive, const QString& subkey) const {
    HiveFile& f = hive == Hive::Machine ? m_machine : m_user;
    refresh(f);
    return f.values.contains(subkeyMarker(subkey));
}

void IniSettingsStore::createKey(Hive hive, const QString& subkey) {
    HiveFile& f = file(hive);
    refresh(f);
    // The marker is written only once. keyExists() looks only for the marker, not for values under
    // the subkey.
    if (f.values.contains(subkeyMarker(subkey)))
        return;
    change(hive, subkeyMarker(subkey), u"1"_s);
}

void IniSettingsStore::setAutoStart() {
    // Nothing is written when the path cannot be escaped, so an earlier entry, if any, stays as it
    // was.
    const std::optional<QString> exec = desktopExecArgument(m_executablePath);
    if (!exec) {
        qCWarning(lcPlatform) << "no autostart entry: the executable's path holds a control character";
        return;
    }
    const QString entry = u"[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=zavnews\n"
                          "Comment=Arabic and English news ticker\n"
                          "Exec="_s +
                          *exec +
                          u"\n"
                          "Icon=zavnews\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"_s;
    if (!writeFileAtomically(m_autostartFile, entry.toUtf8()))
        qCWarning(lcPlatform) << "cannot write the autostart entry" << m_autostartFile;
}

void IniSettingsStore::clearAutoStart() {
    // A missing entry is nothing to remove and logs nothing.
    if (QFileInfo::exists(m_autostartFile) && !QFile::remove(m_autostartFile))
        qCWarning(lcPlatform) << "cannot remove the autostart entry" << m_autostartFile;
}

} // namespace zavnews
