#pragma once

#include <QString>
#include <Qt>

namespace zavnews {

// A caption's arrows (">>" in "More >> Features") point the way the text reads: in a right-to-left
// language they are turned round. Text between the arrows is left as it stands.
QString readingArrows(const QString& caption, Qt::LayoutDirection direction);

} // namespace zavnews
