/*
 * Copies the files installed with the program into the data tree and never overwrites what is
 * already there. locate picks the installed share folder, and placeMissing or
 * placeMissingLanguages hand each pair of share subfolder and data folder to copyMissing.
 */
#include "ShippedData.h"

#include "core/DataDirectories.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Copies only the plain files at the top of from, without subfolders. The target name is to +
// name, so to must already end with a separator. A missing source folder returns before any target
// folder is made.
void copyMissing(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists())
        return;
    SafeFile::makeFolders(to);
    const QStringList files = source.entryList(QDir::Files);
    for (const QString& name : files) {
        const QString target = to + name;
        QFileInfo existing(target);
        // QFileInfo::exists follows links and reports a dangling link as missing. Checking
        // isSymLink as well keeps a broken link from being written over.
        if (existing.exists() || existing.isSymLink())
            continue;
        QFile in(source.filePath(name));
        // An unreadable file is logged and skipped, and the remaining files are still copied.
        if (!in.open(QIODevice::ReadOnly)) {
            qCWarning(lcApp) << "cannot read the shipped file" << in.fileName();
            continue;
        }
        // Placed whole under its name or not at all, and never over anything already there.
        const QString problem = SafeFile::write(target, in.readAll(), SafeFile::kFileMode, SafeFile::Existing::Keep);
        if (!problem.isEmpty()) {
            qCWarning(lcApp) << "cannot place the shipped file" << target << ":" << qUtf8Printable(problem);
            continue;
        }
        qCInfo(lcApp) << "placed shipped file" << target;
    }
}

} // namespace

QString ShippedData::locate(const QString& executableDir) {
    const QString fromEnv = qEnvironmentVariable("ZAVNEWS_DATA_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(executableDir + u"/../share/zavnews"_s);
}

// A data base equal to "/Quarra News/" copies nothing. Otherwise each of the six subfolders is
// handled on its own, so a missing one skips only its own files.
void ShippedData::placeMissing(const QString& shareDir, const DataDirectories& dirs) {
    if (dirs.base == u"/Quarra News/"_s)
        return;
    copyMissing(shareDir + u"/demo"_s, dirs.demo);
    copyMissing(shareDir + u"/languages"_s, dirs.languages);
    copyMissing(shareDir + u"/help"_s, dirs.help);
    copyMissing(shareDir + u"/images"_s, dirs.images);
    copyMissing(shareDir + u"/cache/news"_s, dirs.newsCache);
    copyMissing(shareDir + u"/cache/ads"_s, dirs.adsCache);
}

// Uses the same base check as placeMissing, but copies only the languages folder.
void ShippedData::placeMissingLanguages(const QString& shareDir, const DataDirectories& dirs) {
    if (dirs.base == u"/Quarra News/"_s)
        return;
    copyMissing(shareDir + u"/languages"_s, dirs.languages);
}

} // namespace zavnews
