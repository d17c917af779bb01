#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace zavnews {

// The decisions of an auto-hidden strip and of the two arrow buttons; no window needed.
namespace AutoHideRules {

constexpr int kShownHeight = 30;
constexpr int kLineHeight = 2;

enum class Step { Grow, Stay, Collapse };

// One tick of the auto-hide timer: the pointer touching the 2-pixel line grows the strip; leaving
// the grown strip collapses it, unless one of the strip's own windows is open. `shownHeight` is the
// grown strip's height, which a larger headline font raises.
Step step(const QPoint& cursor, const QRect& window, bool ownWindowOpen, int shownHeight = kShownHeight);

// The window after growing or collapsing: only its height and top change; at the bottom edge the
// strip grows upwards.
QRect grown(const QRect& window, bool dockedDown, int shownHeight = kShownHeight);
QRect collapsed(const QRect& window, bool dockedDown);

enum class Arrow { Up, Down };
enum class ArrowAction { Nothing, AutoHideOn, AutoHideOff, DockTop, DockBottom };

// The arrow pointing at the strip's own edge hides it there; the other arrow shows a hidden strip,
// or moves a shown one to the other edge. An empty edge counts as the top, an empty mode as shown.
ArrowAction arrowAction(Arrow arrow, const QString& dockedEdge, const QString& appBarMode);

} // namespace AutoHideRules

} // namespace zavnews
