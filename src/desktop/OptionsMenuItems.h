#pragma once

#include <QList>
#include <QString>

namespace zavnews {

// The commands of the options menu, in the menu's order.
enum class OptionsCommand {
    Settings,
    toggleAutoHide,
    AlwaysOnTop,
    SoundAlerts,
    DockedUp,
    DockedDown,
    TellAFriend,
    About,
    Help,
    Language,
    Close,
    Separator,
};

// What the check marks and the auto-hide item show.
struct OptionsMenuChecks {
    QString appBarMode; // "Hide" shows the item that shows the strip again
    bool alwaysOnTop = false;
    bool sound = false;
    bool dockedUp = false;
    bool dockedDown = false;
};

struct OptionsMenuItem {
    OptionsCommand command = OptionsCommand::Separator;
    QString labelKey;  // caption from the label table; empty for a fixed caption or a separator
    QString fixedText; // the caption that is not translated
    bool checkable = false;
    bool checked = false;
};

// The options menu from top to bottom: position 1 offers to hide or to show the strip, the
// "Language" entry is a submenu.
QList<OptionsMenuItem> optionsMenuItems(const OptionsMenuChecks& checks);

} // namespace zavnews
