/*
 * Chooses the machine data folder: $ZAVNEWS_MACHINE_DIR, else the site file's folder, each used
 * only when MachineFolder::open returns no refusal, else the user's own data folder. It also works
 * out the folder the older rule below would have picked and keeps it when it differs, so a
 * settings file left there can be found. commonAppData creates the chosen folder only when asked,
 * and returns empty when it cannot.
 */
#include "LinuxDataFolders.h"

#include "Log.h"
#include "MachineFolder.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Earlier versions took $ZAVNEWS_MACHINE_DIR, else the shared folder whenever it was writable.
QString previousRule(const QString& legacySharedDir) {
    const QString fromEnv = qEnvironmentVariable("ZAVNEWS_MACHINE_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // The shared folder counts only when it already exists as a folder and this process may write
    // to it; otherwise the user's own folder is picked.
    const QFileInfo shared(legacySharedDir);
    if (shared.isDir() && shared.isWritable())
        return legacySharedDir;
    return LinuxDataFolders::userDataDirectory();
}

} // namespace

LinuxDataFolders::LinuxDataFolders(const QString& siteMachineDir, const QString& legacySharedDir) {
    // Set first so that a refused or missing request leaves this folder in place, and the warning
    // can name it.
    m_machineDir = userDataDirectory();
    QString requested = qEnvironmentVariable("ZAVNEWS_MACHINE_DIR");
    const char* source = "$ZAVNEWS_MACHINE_DIR";
    // An empty variable counts as unset, so the site file's folder is tried next; source follows
    // which one the warning names.
    if (requested.isEmpty()) {
        requested = siteMachineDir;
        source = "the site file's MachineDirectory";
    }
    if (!requested.isEmpty()) {
        const MachineFolder::Choice choice = MachineFolder::open(requested, MachineFolder::Missing::Create);
        // An empty refusal means the folder was accepted; any refusal text is logged and the
        // default stays.
        if (choice.refusal.isEmpty())
            m_machineDir = choice.folder;
        else
            qCWarning(lcPlatform).noquote() << "the machine folder" << requested << "named by" << source
                                            << choice.refusal << "- using" << m_machineDir << "instead";
    }
    const QString previous = previousRule(legacySharedDir);
    // Both paths are cleaned, so "/x/zavnews/" and "/x/zavnews" count as one folder and leave
    // m_previousDir empty.
    if (QDir::cleanPath(previous) != QDir::cleanPath(m_machineDir))
        m_previousDir = previous;
}

QString LinuxDataFolders::userDataDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/zavnews"_s;
}

QString LinuxDataFolders::commonAppData() const {
    // The user's own folder is made private; any other chosen folder is only created. Either call
    // returns problem text, empty on success.
    const QString problem = m_machineDir == userDataDirectory() ? SafeFile::makePrivateFolder(m_machineDir)
                                                                : SafeFile::makeFolders(m_machineDir);
    return problem.isEmpty() ? m_machineDir : QString();
}

QStringList LinuxDataFolders::fallbackAppData() const {
    const QString own = userDataDirectory();
    // Listed only when it already exists; this never creates it.
    return QFileInfo(own).isDir() ? QStringList{own} : QStringList{};
}

QString LinuxDataFolders::executableDir() const { return QCoreApplication::applicationDirPath(); }

} // namespace zavnews
