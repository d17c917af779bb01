#pragma once

#include <QString>

namespace zavnews {

// The folder the service publishes. Resolves relative paths to regular files that really lie below
// it, after following symbolic links, so a link pointing out of the tree is never served.
class ServiceRoot {
public:
    explicit ServiceRoot(const QString& folder);

    bool isValid() const { return !m_canonical.isEmpty(); }
    const QString& path() const { return m_canonical; }

    // The canonical path of the file, or empty when it is missing, not a file, or outside the root.
    QString resolve(const QString& relative) const;

private:
    QString m_canonical;
};

} // namespace zavnews
