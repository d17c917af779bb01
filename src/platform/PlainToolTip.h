#pragma once

#include <QString>

namespace zavnews {

// A tooltip that Qt shows exactly as `text` reads. Qt's tooltips have no plain-text setting: they
// guess, and show anything that looks like markup as markup (a picture tag would load the file it
// names). So the text is escaped and wrapped in a paragraph, which Qt always takes as markup and
// which shows every character of the text as it stands. Empty stays empty: no tooltip.
QString plainToolTip(const QString& text);

} // namespace zavnews
