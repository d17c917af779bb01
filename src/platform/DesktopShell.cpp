#include "DesktopShell.h"

#include "Log.h"
#include "OwnFileCheck.h"
#include "ServerAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace zavnews {

namespace {
// Enough of a refused text to recognise it; the log line stays one line whatever was sent.
constexpr qsizetype kLoggedLength = 200;
} // namespace

bool DesktopShell::openServerAddress(const QString& address) {
    const ServerAddress::Verdict verdict = ServerAddress::check(address);
    if (!verdict.accepted()) {
        qCWarning(lcPlatform) << "refused to open" << address.left(kLoggedLength)
                              << "from the server:" << verdict.refusal;
        return false;
    }
    return hand(verdict.url);
}

bool DesktopShell::openLocalFileWeMade(const QString& path) {
    const QString refusal = OwnFileCheck::refusal(path);
    if (!refusal.isEmpty()) {
        qCWarning(lcPlatform) << "refused to open the file" << path << ":" << refusal;
        return false;
    }
    return hand(QUrl::fromLocalFile(path));
}

bool DesktopShell::hand(const QUrl& url) {
    qCInfo(lcPlatform) << "opening" << url.toString();
    if (QDesktopServices::openUrl(url))
        return true;
    // Without xdg-open (Debian's xdg-utils) nothing opens and nothing else says why.
    qCWarning(lcPlatform) << "nothing opened" << url.toString() << "(is xdg-open installed?)";
    return false;
}

} // namespace zavnews
