/*
 * Picks the machine folder in a fixed order: $ZAVNEWS_MACHINE_DIR cleaned, else /var/lib/zavnews
 * when it exists and is writable, else the user's data folder. commonAppData creates the pick with
 * mkpath and returns empty when that fails; fallbackAppData lists which of the two default folders
 * exist.
 */
#include "LinuxSpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kSystemDir = u"/var/lib/zavnews"_s;

QString userDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/zavnews"_s;
}
} // namespace

QString LinuxSpecialFolders::machineDirectory() {
    const QString fromEnv = qEnvironmentVariable("ZAVNEWS_MACHINE_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    const QFileInfo system(kSystemDir);
    if (system.isDir() && system.isWritable())
        return kSystemDir;
    return userDataDir();
}

QString LinuxSpecialFolders::commonAppData() const {
    const QString dir = machineDirectory();
    return QDir().mkpath(dir) ? dir : QString();
}

QStringList LinuxSpecialFolders::fallbackAppData() const {
    QStringList existing;
    // The system folder comes before the user's; a folder named by the variable is never listed
    // here.
    for (const QString& dir : {kSystemDir, userDataDir()}) {
        if (QFileInfo(dir).isDir())
            existing << dir;
    }
    return existing;
}

QString LinuxSpecialFolders::executableDir() const { return QCoreApplication::applicationDirPath(); }

} // namespace zavnews
