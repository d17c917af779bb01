#pragma once

#include <QIcon>

namespace zavnews {

// The strip's small button icons, drawn at run time so the ticker ships no artwork of others.
class StripIcons {
public:
    enum class Kind { Drop, Left, Right, Up, Down, Pause, Refresh, Help, Close };
    static QIcon icon(Kind kind, const QColor& color);
    // The product's icon (the same drawing as the installed zavnews.svg), for the tray.
    static QIcon productIcon();
};

} // namespace zavnews
