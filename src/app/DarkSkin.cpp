/*
 * Supplies the dark Qt style sheet for the ticker window: the # selectors match widgets by object
 * name, and zavnews--TQuarraNews is how a Qt style sheet spells the namespaced class, with ::
 * written as --. The three lamp shapes get 5 px rounded corners and a darker border in a shade of
 * their own colour.
 */
#include "DarkSkin.h"

using namespace Qt::StringLiterals;

namespace zavnews {

QString darkSkinStyleSheet() {
    return uR"(
zavnews--TQuarraNews { background: #161b24; }
QLabel { color: #e6e9ef; background: transparent; }
#picTickerPanel, #picTicker { background: #1d2a3d; }
#cmdDrop, #picmenu, #picnet, #pnlServices, #pnlDownloadProgress1 { background: #202734; border-radius: 3px; }
#lblmenu { color: #ffd23f; font-weight: bold; }
#lblInvalidurl { color: #ffd23f; }
#lblTime { color: #cfd6e4; }
QToolButton { border: none; border-radius: 3px; background: transparent; }
QToolButton:hover { background: #34405a; }
QToolButton:pressed { background: #4a5a7e; }
#shpgreen { background: #2ecc71; border: 1px solid #145a32; border-radius: 5px; }
#shpred { background: #e74c3c; border: 1px solid #641e16; border-radius: 5px; }
#shpServerFailure { background: #f39c12; border: 1px solid #6e4a0b; border-radius: 5px; }
QToolTip { color: #111; background: #ffffe1; border: 1px solid #888; }
)"_s;
}

} // namespace zavnews
