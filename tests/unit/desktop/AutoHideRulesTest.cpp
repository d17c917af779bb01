/*
 * Checks the pure rules behind the auto-hiding strip on a 1280 by 800 screen. step looks at the
 * pointer, the strip's rectangle and whether one of the strip's own windows is open, and answers
 * Grow, Stay or Collapse. grown and collapsed then give the rectangle to take, keeping x and
 * width. arrowAction maps an arrow press, the stored edge and the stored mode to one action.
 * popupPoint and position place menus and hints away from the docked edge.
 */
#include "desktop/AutoHideRules.h"
#include "desktop/HintWindow.h"
#include "desktop/OptionsMenu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::AutoHideRules;

namespace {

// A 1280-pixel screen 800 high: the strip collapsed or grown at either edge.
const QRect kTopLine(0, 0, 1280, 2);
const QRect kTopShown(0, 0, 1280, 30);
const QRect kBottomLine(0, 798, 1280, 2);
// Both bottom rectangles end at row 799: 800 - 30 = 770 and 800 - 2 = 798.
const QRect kBottomShown(0, 770, 1280, 30);

// At the top, rows 0 to 2 grow a collapsed line and row 3 does not. At the bottom, rows 799 and
// 798 grow it and row 790 does not. x = 1280 lies one past the rectangle's last column yet still
// grows the line. A grown strip stays while the pointer is in its rows and collapses once the
// pointer leaves, unless an own window is open.
TEST(AutoHideStep, growsOnTheLineAndCollapsesWhenLeftUnlessAnOwnWindowIsOpen) {
    struct Case {
        const char* what;
        QPoint cursor;
        QRect window;
        bool ownWindowOpen;
        Step expected;
    };
    const Case cases[] = {
        {"on the top line", {600, 0}, kTopLine, false, Step::Grow},
        {"two rows below the top line", {600, 2}, kTopLine, false, Step::Grow},
        {"three rows below the top line", {600, 3}, kTopLine, false, Step::Stay},
        {"the bottom row of the screen", {10, 799}, kBottomLine, false, Step::Grow},
        {"the third row from the bottom", {10, 798}, kBottomLine, false, Step::Grow},
        {"above the bottom line", {10, 790}, kBottomLine, false, Step::Stay},
        {"on the line's right end", {1280, 1}, kTopLine, false, Step::Grow},
        {"grown, pointer inside", {600, 29}, kTopShown, false, Step::Stay},
        {"grown, pointer just below", {600, 31}, kTopShown, false, Step::Collapse},
        {"grown at the bottom, pointer inside", {600, 771}, kBottomShown, false, Step::Stay},
        {"grown at the bottom, pointer above", {600, 500}, kBottomShown, false, Step::Collapse},
        {"grown, pointer away, settings open", {600, 400}, kTopShown, true, Step::Stay},
        {"collapsed, pointer away, nothing to do", {600, 400}, kTopLine, false, Step::Stay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(c.cursor, c.window, c.ownWindowOpen), c.expected) << c.what;
}

// At the bottom the lower edge is kept: growing from 798 gives 800 - 30 = 770, and collapsing from
// 770 gives 770 + 30 - 2 = 798.
TEST(AutoHideStep, growingAndCollapsingChangeOnlyTopAndHeight) {
    EXPECT_EQ(grown(kTopLine, false), kTopShown);
    EXPECT_EQ(collapsed(kTopShown, false), kTopLine);
    // At the bottom the strip grows upwards and collapses back onto the edge.
    EXPECT_EQ(grown(kBottomLine, true), kBottomShown);
    EXPECT_EQ(collapsed(kBottomShown, true), kBottomLine);
}

// A larger headline font makes the grown strip taller; the line stays two pixels.
TEST(AutoHideStep, aTallerStripGrowsAndCollapsesByItsOwnHeight) {
    const QRect topTall(0, 0, 1280, 36);
    // 800 - 36 = 764, so the tall strip still ends at row 799.
    const QRect bottomTall(0, 764, 1280, 36);
    EXPECT_EQ(grown(kTopLine, false, 36), topTall);
    EXPECT_EQ(grown(kBottomLine, true, 36), bottomTall);
    // collapsed takes no height; the line is placed from the current rectangle, so 764 + 36 - 2 =
    // 798.
    EXPECT_EQ(collapsed(bottomTall, true), kBottomLine);
    EXPECT_EQ(collapsed(topTall, false), kTopLine);
    // A strip grown before the font changed takes the new height from where it is.
    EXPECT_EQ(grown(kBottomShown, true, 36), bottomTall);
    // At height 36 the strip covers rows 0 to 35, so the pointer at 35 stays and at 37 collapses.
    // The line still grows whatever the height.
    const struct {
        const char* what;
        QPoint cursor;
        QRect window;
        Step expected;
    } cases[] = {
        {"tall, pointer in its last row", {600, 35}, topTall, Step::Stay},
        {"tall, pointer just below", {600, 37}, topTall, Step::Collapse},
        {"tall at the bottom, pointer in its first row", {600, 765}, bottomTall, Step::Stay},
        {"the line of a tall strip", {600, 1}, kTopLine, Step::Grow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(step(c.cursor, c.window, false, 36), c.expected) << c.what;
}

// The arrow of the docked edge turns auto-hide on while the strip is shown, and does nothing while
// it is hidden. The opposite arrow turns auto-hide off while hidden, and docks the strip at its
// own edge while shown. An empty mode counts as Show and an empty edge as the top, so Down with no
// edge docks at the bottom.
TEST(ArrowButtons, followTheTableOfEdgeAndMode) {
    struct Case {
        Arrow arrow;
        const char* edge;
        const char* mode;
        ArrowAction expected;
    };
    const Case cases[] = {
        {Arrow::Up, "Up", "Show", ArrowAction::AutoHideOn},    {Arrow::Up, "Up", "", ArrowAction::AutoHideOn},
        {Arrow::Up, "", "", ArrowAction::AutoHideOn}, // no edge stored counts as the top
        {Arrow::Up, "Up", "Hide", ArrowAction::Nothing},       {Arrow::Up, "Down", "Hide", ArrowAction::AutoHideOff},
        {Arrow::Up, "Down", "Show", ArrowAction::DockTop},     {Arrow::Down, "Down", "Show", ArrowAction::AutoHideOn},
        {Arrow::Down, "Down", "", ArrowAction::AutoHideOn},    {Arrow::Down, "Down", "Hide", ArrowAction::Nothing},
        {Arrow::Down, "Up", "Hide", ArrowAction::AutoHideOff}, {Arrow::Down, "Up", "Show", ArrowAction::DockBottom},
        {Arrow::Down, "", "Show", ArrowAction::DockBottom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowAction(c.arrow, QString::fromLatin1(c.edge), QString::fromLatin1(c.mode)), c.expected)
            << (c.arrow == Arrow::Up ? "up" : "down") << " " << c.edge << " " << c.mode;
}

// The menu opens below a top button at 1 + 28 = 29, and above a bottom button at 771 - 300 = 471.
// The hint goes 20 rows below a point near the top and 30 rows above one near the bottom.
TEST(PopupPlacement, menusAndHintsOpenAwayFromTheDockedEdge) {
    const QRect button(1, 771, 28, 28);
    EXPECT_EQ(OptionsMenu::popupPoint(QRect(1, 1, 28, 28), 300, false), QPoint(1, 29));
    EXPECT_EQ(OptionsMenu::popupPoint(button, 300, true), QPoint(1, 471));
    EXPECT_EQ(HintWindow::position(QPoint(640, 10), false), QPoint(640, 30));
    EXPECT_EQ(HintWindow::position(QPoint(640, 780), true), QPoint(640, 750));
    // Near the right edge the hint moves left so it can be read whole.
    const QRect screen(0, 0, 1280, 800);
    // A 60-wide hint at 1265 would run past 1280, so it moves to 1280 - 60 = 1220; at 1000 it fits
    // and keeps its x.
    EXPECT_EQ(HintWindow::position(QPoint(1265, 10), false, QSize(60, 20), screen), QPoint(1220, 30));
    EXPECT_EQ(HintWindow::position(QPoint(1000, 10), false, QSize(60, 20), screen), QPoint(1000, 30));
}

} // namespace
