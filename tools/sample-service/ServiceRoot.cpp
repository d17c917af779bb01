/*
 * Canonicalises the root folder once, then resolves each relative path by canonicalising it below
 * the root. Only existing regular files whose canonical path lies strictly inside the root are
 * accepted.
 */
#include "ServiceRoot.h"

#include <QDir>
#include <QFileInfo>

namespace zavnews {

ServiceRoot::ServiceRoot(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir())
        m_canonical = info.canonicalFilePath();
}

QString ServiceRoot::resolve(const QString& relative) const {
    if (!isValid() || relative.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    const QFileInfo info(m_canonical + u'/' + relative);
    const QString canonical = info.canonicalFilePath(); // empty when missing or a dangling link
    // Appending '/' keeps a root "/srv/a" from matching "/srv/ab/x" and excludes the root itself.
    if (canonical.isEmpty() || !canonical.startsWith(m_canonical + u'/'))
        return {};
    if (!QFileInfo(canonical).isFile())
        return {};
    return canonical;
}

} // namespace zavnews
