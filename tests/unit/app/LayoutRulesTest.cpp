/*
 * Checks the pure geometry rules of the desktop bar and the ticker strip. proposedBarRect places a
 * bar of a given thickness against one screen edge, and reimposeBarSize cuts back a rectangle the
 * shell handed back. layoutStrip turns a window size, a row height and the control widths into a
 * rectangle or point for each strip control and border. Each test compares whole QRects, so a
 * one-pixel shift in any rule fails.
 */
#include "desktop/BarGeometry.h"
#include "desktop/StripLayout.h"

#include <gtest/gtest.h>

using namespace zavnews;

TEST(BarGeometry, barTakesTheFullWidthAtItsEdge) {
    const QRect screen(0, 0, 1280, 800);
    // At the top or bottom edge the thickness becomes the height and the bar spans the full 1280
    // width, for example Bottom 30 gives y = 800 - 30 = 770. At the left or right edge the last
    // argument, 200, becomes the width instead, so Right gives x = 1280 - 200 = 1080 whatever the
    // thickness.
    const struct {
        Edge edge;
        int thickness;
        QRect expected;
    } cases[] = {
        {Edge::Top, 30, QRect(0, 0, 1280, 30)},      {Edge::Top, 2, QRect(0, 0, 1280, 2)},
        {Edge::Bottom, 30, QRect(0, 770, 1280, 30)}, {Edge::Bottom, 2, QRect(0, 798, 1280, 2)},
        {Edge::Left, 30, QRect(0, 0, 200, 800)},     {Edge::Right, 30, QRect(1080, 0, 200, 800)},
    };
    // The streamed edge and thickness name the failing row, since the table has no names.
    for (const auto& c : cases)
        EXPECT_EQ(proposedBarRect(screen, c.edge, c.thickness, 200), c.expected) << int(c.edge) << " " << c.thickness;
}

TEST(BarGeometry, sizeIsReimposedAwayFromTheEdgeAfterTheShellMovedTheBar) {
    // Another panel took the top 24 pixels; the shell handed back a taller rectangle below it.
    EXPECT_EQ(reimposeBarSize(QRect(0, 24, 1280, 40), Edge::Top, 30, 200), QRect(0, 24, 1280, 30));
    // Bottom keeps the rectangle's lower edge and trims from above: 730 + 46 = 776, and 776 - 30 =
    // 746. Top keeps y = 24 and only cuts the height to 30.
    EXPECT_EQ(reimposeBarSize(QRect(0, 730, 1280, 46), Edge::Bottom, 30, 200), QRect(0, 746, 1280, 30));
}

TEST(StripLayout, fixedControlsFollowTheWindowWidthAndTheCaption) {
    StripLayoutInput in;
    in.windowWidth = 1280;
    in.toolPanelWidth = 270;
    in.menuLabelWidth = 60;
    StripLayoutResult r = layoutStrip(in);
    // With the default heights the row is 28 high under a 1-pixel border, so the status height is
    // 1 + 28 + 1 = 30. The tool panel ends at the right edge: 1280 - 270 = 1010. The menu panel
    // follows the drop button at 1 + 28 = 29 and is the label width plus 10. The status label
    // starts 5 pixels after it: 29 + 70 + 5 = 104.
    EXPECT_EQ(r.dropButton, QRect(1, 1, 28, 28));
    EXPECT_EQ(r.toolPanel, QRect(1010, 1, 270, 28));
    EXPECT_EQ(r.menuPanel, QRect(29, 1, 70, 28));
    EXPECT_EQ(r.menuLabel, QPoint(5, 0));
    EXPECT_EQ(r.statusLabel, QPoint(104, 5));
    EXPECT_EQ(r.statusHeight, 30);
    EXPECT_EQ(r.topBorder, QRect(0, 0, 1280, 1));
    EXPECT_EQ(r.bottomBorder, QRect(0, 29, 1280, 1));
    EXPECT_EQ(r.leftBorder.topLeft(), QPoint(0, 1));
    EXPECT_EQ(r.rightBorder.topLeft(), QPoint(1279, 1));
    EXPECT_EQ(r.autoHideLine, QRect(0, 0, 1280, 2));
    EXPECT_TRUE(r.services.isNull());

    // Shown services sit just left of the tool panel: 1010 - 24 = 986. Hidden services leave a
    // null rectangle.
    in.servicesVisible = true;
    in.servicesWidth = 24;
    r = layoutStrip(in);
    EXPECT_EQ(r.services, QRect(986, 1, 24, 28));
}

// A larger headline font makes the row taller: the ends, the borders and the row follow it.
TEST(StripLayout, aTallerRowTakesTheControlsAndBordersWithIt) {
    StripLayoutInput in;
    in.windowWidth = 1280;
    in.windowHeight = 36;
    in.rowHeight = 34;
    in.toolPanelWidth = 270;
    in.menuLabelWidth = 60;
    in.servicesVisible = true;
    in.servicesWidth = 24;
    const StripLayoutResult r = layoutStrip(in);
    // Every control takes the 34-pixel row height, and the status height grows to 1 + 34 + 1 = 36,
    // putting the bottom border at y = 35. The auto-hide line stays 2 pixels whatever the row.
    EXPECT_EQ(r.rowHeight, 34);
    EXPECT_EQ(r.dropButton, QRect(1, 1, 28, 34));
    EXPECT_EQ(r.toolPanel, QRect(1010, 1, 270, 34));
    EXPECT_EQ(r.services, QRect(986, 1, 24, 34));
    EXPECT_EQ(r.menuPanel, QRect(29, 1, 70, 34));
    EXPECT_EQ(r.statusHeight, 36);
    EXPECT_EQ(r.bottomBorder, QRect(0, 35, 1280, 1));
    EXPECT_EQ(r.leftBorder, QRect(0, 1, 1, 34));
    EXPECT_EQ(r.rightBorder, QRect(1279, 1, 1, 34));
    EXPECT_EQ(r.autoHideLine, QRect(0, 0, 1280, 2));

    // Never lower than the least row, whatever is asked.
    in.rowHeight = 10;
    // A 10-pixel row is raised to the least row, giving the same bottom border at y = 29 as the
    // default 28-pixel row.
    EXPECT_EQ(layoutStrip(in).bottomBorder, QRect(0, 29, 1280, 1));
}
