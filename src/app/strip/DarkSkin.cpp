/*
 * Returns the strip's style sheet as one raw string: window background, labels, tool buttons,
 * tooltips, and the panels and lamps picked out by object name.
 */
#include "DarkSkin.h"

using namespace Qt::StringLiterals;

namespace zavnews {

QString darkSkinStyleSheet() {
    // The # selectors match object names that StripControls gives its widgets, so renaming one
    // loses its style; zavnews--TickerWindow is Qt's style-sheet spelling of the namespaced class.
    return uR"(
zavnews--TickerWindow { background: #161b24; }
QLabel { color: #e6e9ef; background: transparent; }
#rowPanel, #rowBackground { background: #1d2a3d; }
#dropPanel, #menuPanel, #toolPanel, #servicesPanel, #progressPanel { background: #202734; border-radius: 3px; }
#menuLabel { color: #ffd23f; font-weight: bold; }
#invalidAddressLabel { color: #ffd23f; }
#timeLabel { color: #cfd6e4; }
QToolButton { border: none; border-radius: 3px; background: transparent; }
QToolButton:hover { background: #34405a; }
QToolButton:pressed { background: #4a5a7e; }
#onlineLamp { background: #2ecc71; border: 1px solid #145a32; border-radius: 5px; }
#offlineLamp { background: #e74c3c; border: 1px solid #641e16; border-radius: 5px; }
#serverFailureLamp { background: #f39c12; border: 1px solid #6e4a0b; border-radius: 5px; }
QToolTip { color: #111; background: #ffffe1; border: 1px solid #888; }
)"_s;
}

} // namespace zavnews
