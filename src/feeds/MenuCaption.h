#pragma once

#include <QString>

namespace zavnews {

// Plain text (a name from a server, a feed or the user) as a menu entry shows it: '&' doubled so
// it never turns into a shortcut, and tabs and line breaks (a tab would start the shortcut column)
// as blanks. Everything else stays as it is.
QString plainMenuCaption(const QString& plain);

} // namespace zavnews
