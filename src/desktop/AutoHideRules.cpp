/*
 * Decides, from plain values only, what one auto-hide tick or arrow click should do and where the
 * strip's rectangle goes, so AppBar can apply the result.
 */
#include "AutoHideRules.h"

using namespace Qt::StringLiterals;

namespace zavnews::AutoHideRules {

namespace {
// Both ends are inclusive, and the right bound is left + width, one column past QRect::right().
bool withinColumns(const QPoint& cursor, const QRect& window) {
    return cursor.x() >= window.left() && cursor.x() <= window.left() + window.width();
}
} // namespace

Step step(const QPoint& cursor, const QRect& window, bool ownWindowOpen, int shownHeight) {
    const int top = window.top();
    // Any height other than shownHeight counts as collapsed; a collapsed strip grows only for a
    // pointer within rows top to top + 2.
    const bool collapsedNow = window.height() != shownHeight;
    if (collapsedNow && withinColumns(cursor, window) && cursor.y() >= top && cursor.y() <= top + kLineHeight)
        return Step::Grow;
    if (collapsedNow)
        return Step::Stay;
    if (withinColumns(cursor, window) && cursor.y() >= top && cursor.y() <= top + shownHeight)
        return Step::Stay;
    if (ownWindowOpen)
        return Step::Stay;
    return Step::Collapse;
}

QRect grown(const QRect& window, bool dockedDown, int shownHeight) {
    QRect r = window;
    // Keeps the bottom row fixed: a line at top 1078, height 2, grows to top 1050, height 30,
    // still ending at 1079.
    if (dockedDown)
        r.moveTop(window.bottom() + 1 - shownHeight);
    r.setHeight(shownHeight);
    return r;
}

QRect collapsed(const QRect& window, bool dockedDown) {
    QRect r = window;
    if (dockedDown)
        r.moveTop(window.bottom() + 1 - kLineHeight);
    r.setHeight(kLineHeight);
    return r;
}

ArrowAction arrowAction(Arrow arrow, const QString& dockedEdge, const QString& appBarMode) {
    const bool atBottom = dockedEdge == u"Down"_s;
    const bool hidden = appBarMode == u"Hide"_s;
    // True for Up at the top edge and for Down at the bottom edge.
    const bool towardsOwnEdge = (arrow == Arrow::Up) != atBottom;
    if (towardsOwnEdge)
        return hidden ? ArrowAction::Nothing : ArrowAction::AutoHideOn;
    if (hidden)
        return ArrowAction::AutoHideOff;
    return arrow == Arrow::Up ? ArrowAction::DockTop : ArrowAction::DockBottom;
}

} // namespace zavnews::AutoHideRules
