/*
 * Blanks every line from a section header that lacks its ']' up to the next header, and logs each
 * such header with its 1-based line number.
 */
#include "IniOpenSections.h"

#include "Log.h"

#include <QList>

namespace zavnews {

QByteArray withoutOpenSections(const QByteArray& bytes, const QString& path) {
    QList<QByteArray> lines = bytes.split('\n');
    bool inOpenSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.startsWith('[')) {
            // Only a header with its ']' closes the span. For example, "[a", then "x=1", then
            // "[b]" blanks the first two lines and keeps the third.
            inOpenSection = !line.contains(']');
            if (inOpenSection)
                qCWarning(lcPlatform).noquote()
                    << path << "line" << i + 1 << ": the section header" << QString::fromUtf8(line.left(80))
                    << "has no ']'; it and the values under it are skipped";
        }
        if (inOpenSection)
            lines[i].clear();
    }
    return lines.join('\n');
}

} // namespace zavnews
