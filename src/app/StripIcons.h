#pragma once

#include <QIcon>

namespace zavnews {

// The strip's small button icons, drawn at run time so the ticker ships no artwork of others.
class StripIcons {
public:
    enum class Kind { Drop, Left, Right, Up, Down, Pause, Refresh, Help, Close };
    static QIcon icon(Kind kind, const QColor& color);
};

} // namespace zavnews
