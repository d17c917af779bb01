#include "DesktopShell.h"

#include "Log.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace zavnews {

bool DesktopShell::open(const QString& addressOrPath) {
    const QUrl url = QUrl::fromUserInput(addressOrPath, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (!url.isValid()) {
        qCWarning(lcPlatform) << "cannot open" << addressOrPath;
        return false;
    }
    qCInfo(lcPlatform) << "opening" << url.toString();
    if (QDesktopServices::openUrl(url))
        return true;
    // Without xdg-open (Debian's xdg-utils) nothing opens and nothing else says why.
    qCWarning(lcPlatform) << "nothing opened" << url.toString() << "(is xdg-open installed?)";
    return false;
}

} // namespace zavnews
