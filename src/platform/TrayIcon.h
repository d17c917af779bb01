#pragma once

#include <QIcon>
#include <QString>

class QMenu;

namespace zavnews {

// The ticker's icon in the desktop's notification area. Its menu opens on the right button.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Shows the icon; false when the desktop offers no notification area (the icon then appears
    // by itself if one starts later).
    virtual bool add(const QIcon& icon, const QString& tip, QMenu* menu) = 0;
    virtual void remove() = 0;
    virtual bool isShown() const = 0;
};

} // namespace zavnews
