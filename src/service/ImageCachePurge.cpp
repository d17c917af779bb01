/*
 * Empties the pictures folder at close when the configured cache version differs from the stored
 * one, keeping the files that survivesImagePurge exempts. It then stores the lower-cased version,
 * so the same version does not purge again.
 */
#include "ImageCachePurge.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "service/ConfigRules.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace zavnews {

bool purgeImageCache(SettingsStore& settings, const QString& imagesDir, const QString& configuredVersion) {
    // Lower-cased here, so the comparison and the value written below agree.
    const QString kept = configuredVersion.toLower();
    const QString stored = settings.read(Hive::Machine, u"DeleteCacheVersion"_s);
    if (!ConfigRules::shouldPurgeImageCache(kept, stored))
        return false;
    const QDir dir(imagesDir);
    int deleted = 0;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (ConfigRules::survivesImagePurge(name))
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++deleted;
        else
            qCWarning(lcService) << "could not delete" << dir.filePath(name);
    }
    // Stored even when some deletions failed, so the files left behind are not retried at every
    // close.
    settings.write(Hive::Machine, u"DeleteCacheVersion"_s, kept);
    qCInfo(lcService) << "picture cache version" << stored << "->" << kept << ":" << deleted << "files deleted";
    return true;
}

} // namespace zavnews
