/*
 * Finds the folder of data shipped with the program and copies its files into the user's data
 * folders, never overwriting a file that is already there. locate prefers the ZAVNEWS_DATA_DIR
 * environment variable and otherwise uses share/zavnews under the executable folder's parent.
 * placeMissing fills every data folder, while placeMissingLanguages fills only the languages
 * folder.
 */
#include "ShippedData.h"

#include "core/DataDirectories.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Only the top-level files of from are copied. to must end with a separator because each name is
// appended directly, e.g. "/d/languages/" + "en.ini".
void copyMissing(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists())
        return;
    QDir().mkpath(to);
    const QStringList files = source.entryList(QDir::Files);
    for (const QString& name : files) {
        const QString target = to + name;
        if (QFileInfo::exists(target))
            continue;
        // Copy under a temporary name first so a half-copied file never takes the real name.
        const QString temp = target + u".part"_s;
        // A leftover .part file from an earlier failed copy would make QFile::copy fail, so it is
        // removed first.
        QFile::remove(temp);
        if (!QFile::copy(source.filePath(name), temp) || !QFile::rename(temp, target)) {
            QFile::remove(temp);
            qCWarning(lcApp) << "cannot place the shipped file" << target;
            continue;
        }
        // The placed file is readable and writable by its owner and readable by everyone else,
        // whatever permissions the shipped copy had.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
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

void ShippedData::placeMissingLanguages(const QString& shareDir, const DataDirectories& dirs) {
    if (dirs.base == u"/Quarra News/"_s)
        return;
    copyMissing(shareDir + u"/languages"_s, dirs.languages);
}

} // namespace zavnews
