#pragma once

#include <QRect>

namespace zavnews {

// What the fixed controls of the strip need to know to be placed.
struct StripLayoutInput {
    int windowWidth = 0;
    int windowHeight = 30;
    int rowHeight = 28;     // the row of headlines between the border lines; it follows the font
    int toolPanelWidth = 0; // the tool panel's width
    int toolPanelHeight = 28;
    bool servicesVisible = false;
    int servicesWidth = 0;
    int menuLabelWidth = 0; // the category caption's width
    int menuPanelHeight = 28;
};

// Where each fixed control of the strip goes.
struct StripLayoutResult {
    int rowHeight = 28; // the row of headlines, from the top border line down
    QRect dropButton;   // the frame of the drop button, as tall as the row
    QRect toolPanel;
    QRect services; // the services panel
    QRect menuPanel;
    QPoint menuLabel;   // inside the menu panel
    QPoint statusLabel; // the status line: its left and top; it is as high as the window
    int statusHeight = 0;
    QRect topBorder;
    QRect bottomBorder;
    QRect leftBorder;
    QRect rightBorder;
    QRect autoHideLine;
};

StripLayoutResult layoutStrip(const StripLayoutInput& in);

} // namespace zavnews
