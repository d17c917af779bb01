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
    return QDesktopServices::openUrl(url);
}

} // namespace zavnews
