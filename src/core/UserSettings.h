#pragma once

#include <QString>

namespace zavnews {

// The in-memory copies of the user's preferences, after the defaults were applied.
struct UserSettings {
    QString direction;
    QString speed;
    QString speedStep;
    QString fontName;
    QString fontColor;
    QString fontSize;
    QString sound;
    QString alwaysOnTop; // stays empty on the start that wrote its default
    QString startup;
    QString docked;
    // Ticks of the options menu that the defaults decide.
    bool soundChecked = false;
    bool alwaysOnTopChecked = false;
};

} // namespace zavnews
