/*
 * Builds the site settings (servers, probe targets, user agent, web address and machine
 * directory). It starts from built-in values and replaces each one that has a non-empty value in
 * the Site group of an INI file.
 */
#include "SiteDefaults.h"

#include "platform/Log.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace zavnews {

SiteDefaults SiteDefaults::builtIn() {
    return SiteDefaults{
        u"https://news1.zavnews.org/"_s,
        u"https://news2.zavnews.org/"_s,
        u"https://www.debian.org/"_s,
        u"https://www.kernel.org/"_s,
        u"Mozilla/5.0 (X11; Linux) zavnews/1.0 VoraRezere"_s,
        u"https://www.zavnews.org/"_s,
        QString(),
    };
}

SiteDefaults SiteDefaults::load(const QString& executableDir) {
    SiteDefaults site = builtIn();
    // ZAVNEWS_SITE names the file; otherwise site.ini beside the executable is used. A file that
    // does not exist or cannot be read keeps every built-in value.
    QString path = qEnvironmentVariable("ZAVNEWS_SITE");
    if (path.isEmpty())
        path = executableDir + u"/site.ini"_s;
    if (!QFileInfo::exists(path))
        return site;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        qCWarning(lcApp) << "site file" << path << "cannot be read; using the built-in servers";
        return site;
    }
    // Values are trimmed, and an empty or absent key keeps the current value, so a file can
    // replace just one server.
    auto take = [&ini](const QString& key, QString& field) {
        const QString value = ini.value(u"Site/"_s + key).toString().trimmed();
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
    qCInfo(lcApp) << "site file" << path << "primary server" << site.primaryServer;
    return site;
}

} // namespace zavnews
