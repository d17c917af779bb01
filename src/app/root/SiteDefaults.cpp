/*
 * Builds the site's service values. It starts from the built-in set, then overlays each non-blank
 * key of the [Site] section of an INI file. When the file does not parse, it is parsed once more
 * from a temporary copy with its open section headers removed. Any remaining failure keeps the
 * built-in values.
 */
#include "SiteDefaults.h"

#include "platform/IniOpenSections.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {

// Fields follow the struct's order. Both server fields and the machine directory are empty here.
SiteDefaults SiteDefaults::builtIn() {
    // No servers: the ticker runs on the user's own feeds until a publisher's site file names some.
    return SiteDefaults{
        QString(),
        QString(),
        u"https://www.debian.org/"_s,
        u"https://www.kernel.org/"_s,
        u"Mozilla/5.0 (X11; Linux) zavnews/1.0 VoraRezere"_s,
        u"https://www.zavnews.org/"_s,
        QString(),
    };
}

// A path from $ZAVNEWS_SITE overrides site.ini beside the executable. A path that does not exist
// returns the built-in values without a warning.
SiteDefaults SiteDefaults::load(const QString& executableDir) {
    SiteDefaults site = builtIn();
    QString path = qEnvironmentVariable("ZAVNEWS_SITE");
    if (path.isEmpty())
        path = executableDir + u"/site.ini"_s;
    if (!QFileInfo::exists(path))
        return site;
    auto ini = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A section header left open costs only that section, as in the settings files.
    QTemporaryFile mended;
    // mended is declared outside this branch, so the temporary file lives as long as the QSettings
    // that reads it.
    if (ini->status() != QSettings::NoError) {
        QFile in(path);
        if (in.open(QIODevice::ReadOnly) && mended.open()) {
            const QByteArray kept = withoutOpenSections(in.readAll(), path);
            // A short write or a failed flush leaves ini on the original file. The check below
            // then reports the failure.
            if (mended.write(kept) == kept.size() && mended.flush())
                ini = std::make_unique<QSettings>(mended.fileName(), QSettings::IniFormat);
        }
    }
    if (ini->status() != QSettings::NoError) {
        qCWarning(lcApp) << "site file" << path << "cannot be read; using the built-in servers";
        return site;
    }
    // Values are trimmed, and a blank result keeps the current field. A key set to "   " therefore
    // cannot empty a built-in value.
    auto take = [&ini](const QString& key, QString& field) {
        const QString value = ini->value(u"Site/"_s + key).toString().trimmed();
        if (!value.isEmpty())
            field = value;
    };
    take(u"PrimaryServer"_s, site.primaryServer);
    take(u"SecondaryServer"_s, site.secondaryServer);
    take(u"ProbeTarget1"_s, site.probeTarget1);
    take(u"ProbeTarget2"_s, site.probeTarget2);
    take(u"UserAgent"_s, site.userAgent);
    take(u"WebAddress"_s, site.webAddress);
    take(u"MachineDirectory"_s, site.machineDirectory);
    qCInfo(lcApp) << "site file" << path << "primary server"
                  << (site.primaryServer.isEmpty() ? u"none"_s : site.primaryServer);
    return site;
}

} // namespace zavnews
