// The application bar's X11 side on a real X server: struts, and one auto-hide bar per edge.
#include "platform/X11AppBarShell.h"

#include "X11Properties.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zavnews;

namespace {

using test::strutOf;

TEST(X11AppBarShell, strutsCountFromTheRootWindowsEdges) {
    using Strut = std::array<uint32_t, 12>;
    // A 1280 x 720 primary screen beside a taller second one: the root is 2560 x 1024.
    const QSize root(2560, 1024);
    EXPECT_EQ(X11AppBarShell::strutFor(Edge::Top, QRect(0, 0, 1280, 30), root),
              (Strut{0, 0, 30, 0, 0, 0, 0, 0, 0, 1279, 0, 0}));
    EXPECT_EQ(X11AppBarShell::strutFor(Edge::Bottom, QRect(0, 690, 1280, 30), root),
              (Strut{0, 0, 0, 334, 0, 0, 0, 0, 0, 0, 0, 1279}));
    EXPECT_EQ(X11AppBarShell::strutFor(Edge::Bottom, QRect(0, 718, 1280, 2), QSize(1280, 720)),
              (Strut{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1279}));
    EXPECT_EQ(X11AppBarShell::strutFor(Edge::Top, QRect(), root), Strut{});
}

TEST(X11AppBarShell, theDockReservesItsEdgeOnTheServer) {
    QWidget window;
    window.resize(1280, 30);
    X11AppBarShell shell;
    shell.newBar(&window);
    const QRect screen = shell.screenRect();
    const QRect bottom(0, screen.height() - 30, screen.width(), 30);
    shell.setPos(Edge::Bottom, shell.queryPos(Edge::Bottom, bottom));
    const std::vector<uint32_t> strut = strutOf(window);
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[3], 30u);
    EXPECT_EQ(strut[11], static_cast<uint32_t>(screen.width() - 1));
    shell.remove();
    EXPECT_EQ(strutOf(window), std::vector<uint32_t>(12, 0));
}

TEST(X11AppBarShell, oneAutoHideBarPerEdge) {
    QWidget first;
    QWidget second;
    X11AppBarShell a;
    X11AppBarShell b;
    a.newBar(&first);
    b.newBar(&second);
    EXPECT_TRUE(a.setAutoHide(Edge::Top, true));
    EXPECT_TRUE(a.setAutoHide(Edge::Top, true)) << "asking again for its own edge is fine";
    EXPECT_FALSE(b.setAutoHide(Edge::Top, true));
    EXPECT_TRUE(b.setAutoHide(Edge::Bottom, true));
    // Moving the first bar: it claims the new edge before it lets the old one go.
    EXPECT_FALSE(a.setAutoHide(Edge::Bottom, true));
    EXPECT_TRUE(a.setAutoHide(Edge::Top, false));
    EXPECT_TRUE(b.setAutoHide(Edge::Top, true));
    // A bar that goes away leaves its edges free.
    b.remove();
    EXPECT_TRUE(a.setAutoHide(Edge::Top, true));
    EXPECT_TRUE(a.setAutoHide(Edge::Bottom, true));
    a.remove();
}

} // namespace
