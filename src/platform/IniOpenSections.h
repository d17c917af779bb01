#pragma once

#include <QByteArray>
#include <QString>

namespace zavnews {

// A hand-edited INI file with a section header that lacks its ']' is refused as a whole by the
// INI reader. This blanks every such header and the values under it, which belong to a section
// nobody can name, and logs each header with its line; the rest reads as written.
QByteArray withoutOpenSections(const QByteArray& bytes, const QString& path);

} // namespace zavnews
