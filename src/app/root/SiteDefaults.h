#pragma once

#include <QString>

namespace zavnews {

// The values a site can set for its own news service: read from site.ini beside the executable,
// or from the file named by $ZAVNEWS_SITE; built-in values otherwise.
struct SiteDefaults {
    QString primaryServer;
    QString secondaryServer;
    QString probeTarget1;
    QString probeTarget2;
    QString userAgent;
    QString webAddress;
    // A machine folder of the site's choice (key MachineDirectory); empty: the user's own folder.
    QString machineDirectory;

    static SiteDefaults builtIn();
    static SiteDefaults load(const QString& executableDir);
};

} // namespace zavnews
