// The strip on a desktop of two monitors of different heights, on a real X server: the reservation
// counts from the root window's edges, which lie beyond the shorter primary monitor's, and spans the
// primary monitor only. The run gives the root 2304 x 900; the test lays out the monitors itself
// (RandR monitors through xrandr), which Qt follows as its screens. ctest runs it once more under
// QT_SCALE_FACTOR=2, where Qt's pixels are not the server's.
#include "desktop/AppBar.h"
#include "lang/Labels.h"
#include "platform/X11AppBarShell.h"

#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "QtPrinters.h"
#include "X11Properties.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

const QSize kRoot(2304, 900);
// Other programs' panels, in the server's pixels.
constexpr int kPanel = 30;

// Both monitors in root coordinates; the primary is the shorter one.
struct Layout {
    const char* name;
    QRect primary;
    QRect other;
};

// xrandr's monitor geometry: pixels and (made-up) millimetres.
QString monitorGeometry(const QRect& r) {
    return u"%1/%2x%3/%4+%5+%6"_s.arg(r.width())
        .arg(r.width() / 4)
        .arg(r.height())
        .arg(r.height() / 4)
        .arg(r.x())
        .arg(r.y());
}

bool xrandr(const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(u"xrandr"_s, arguments);
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Qt gives a screen's size in device-independent pixels but keeps its origin; the layouts are in the
// server's pixels.
QRect inDevicePixels(const QScreen* screen) {
    const QRect g = screen->geometry();
    return QRect(g.topLeft(), g.size() * screen->devicePixelRatio());
}

// Replaces the monitors with the layout's and waits until Qt's primary screen is the new one.
bool applyLayout(const Layout& layout) {
    // New names each time: Qt keeps the old geometry of a monitor that comes back under its name.
    static QStringList names;
    for (const QString& name : std::as_const(names))
        xrandr({u"--delmonitor"_s, name});
    const QString primary = u"PRIMARY-"_s + QLatin1String(layout.name);
    const QString other = u"OTHER-"_s + QLatin1String(layout.name);
    names = {primary, other};
    // A leading '*' makes the monitor the primary one; it takes the server's only output.
    if (!xrandr({u"--setmonitor"_s, u'*' + primary, monitorGeometry(layout.primary), u"screen"_s}) ||
        !xrandr({u"--setmonitor"_s, other, monitorGeometry(layout.other), u"none"_s}))
        return false;
    return QTest::qWaitFor(
        [&] {
            const QScreen* primary = QGuiApplication::primaryScreen();
            return primary && inDevicePixels(primary) == layout.primary && QGuiApplication::screens().size() == 2;
        },
        5000);
}

QString screensNow() {
    QString text;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = inDevicePixels(screen);
        text += u"%1%2 %3x%4+%5+%6 at %7 pixels per unit; "_s
                    .arg(screen == QGuiApplication::primaryScreen() ? u"*"_s : QString(), screen->name())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(g.x())
                    .arg(g.y())
                    .arg(screen->devicePixelRatio());
    }
    return text;
}

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class X11MonitorStrut : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        ASSERT_EQ(test::rootSize(), kRoot) << "run under run-under-xvfb.sh --screen 2304x900x24";
        ASSERT_TRUE(applyLayout(GetParam()))
            << "xrandr could not lay out the monitors, or Qt did not follow: " << screensNow().toStdString();
        labels.loadDefaults(store, u"https://zavnews.test/"_s);
        store.user.insert(u"Docked"_s, u"Up"_s);
        store.user.insert(u"AppBarHideOrShow"_s, u"Show"_s);
        // The strip is 30 units tall; under a scale factor that is more of the server's pixels.
        thickness = qRound(30 * QGuiApplication::primaryScreen()->devicePixelRatio());
        strip.resize(QGuiApplication::primaryScreen()->geometry().width(), 30);
        bar.startUp(&strip);
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    }
    void TearDown() override { bar.remove(); }

    // The strip's rectangle as the server has it, once it is the expected one or after a bounded wait.
    QRect placedAt(const QRect& expected) {
        QRect now;
        static_cast<void>(QTest::qWaitFor([&] { return (now = test::serverGeometry(strip)) == expected; }, 2000));
        return now;
    }

    int thickness = 30;
    test::FakeSettingsStore store;
    test::FakePrompter prompter;
    Labels labels;
    X11AppBarShell shell;
    QWidget strip{nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
    AppBar bar{shell, store, prompter, labels};
};

using Strut = std::vector<uint32_t>;

TEST_P(X11MonitorStrut, theStripReservesItsEdgeOfThePrimaryMonitorCountedFromTheRoot) {
    const QRect primary = GetParam().primary;
    const auto left = static_cast<uint32_t>(primary.left());
    const auto right = static_cast<uint32_t>(primary.right());

    bar.dockTop();
    const QRect top(primary.topLeft(), QSize(primary.width(), thickness));
    EXPECT_EQ(placedAt(top), top);
    // Above the strip: the rows of the root above the primary monitor, if any, and the strip.
    EXPECT_EQ(test::strutOf(strip),
              (Strut{0, 0, static_cast<uint32_t>(primary.top() + thickness), 0, 0, 0, 0, 0, left, right, 0, 0}));

    bar.dockBottom();
    const QRect bottom(primary.left(), primary.bottom() + 1 - thickness, primary.width(), thickness);
    EXPECT_EQ(placedAt(bottom), bottom);
    // Below the strip's top: the rest of the primary monitor and the root's rows below it.
    EXPECT_EQ(test::strutOf(strip),
              (Strut{0, 0, 0, static_cast<uint32_t>(kRoot.height() - bottom.top()), 0, 0, 0, 0, 0, 0, left, right}));
}

// Another program's panel at the top or bottom of a monitor, listed as the window manager
// would list it. Gone again with the test.
class Panels {
public:
    ~Panels() {
        test::setList(test::rootWindow(), "_NET_CLIENT_LIST", true, {});
        for (uint32_t window : m_windows)
            test::destroyWindow(window);
    }
    void add(Edge edge, const QRect& monitor) {
        Strut strut(12, 0);
        if (edge == Edge::Top) {
            strut[2] = static_cast<uint32_t>(monitor.top() + kPanel);
            strut[8] = static_cast<uint32_t>(monitor.left());
            strut[9] = static_cast<uint32_t>(monitor.right());
        } else {
            strut[3] = static_cast<uint32_t>(kRoot.height() - (monitor.bottom() + 1 - kPanel));
            strut[10] = static_cast<uint32_t>(monitor.left());
            strut[11] = static_cast<uint32_t>(monitor.right());
        }
        m_windows.push_back(test::createWindow());
        test::setList(m_windows.back(), "_NET_WM_STRUT_PARTIAL", false, strut);
        test::setList(test::rootWindow(), "_NET_CLIENT_LIST", true, m_windows);
    }

private:
    std::vector<uint32_t> m_windows;
};

TEST_P(X11MonitorStrut, onlyPanelsOnThePrimaryMonitorMoveTheStrip) {
    const QRect primary = GetParam().primary;
    const QRect other = GetParam().other;
    const auto left = static_cast<uint32_t>(primary.left());
    const auto right = static_cast<uint32_t>(primary.right());
    {
        bar.dockTop();
        Panels panels;
        panels.add(Edge::Top, other);
        bar.workAreaChanged();
        const QRect top(primary.topLeft(), QSize(primary.width(), thickness));
        EXPECT_EQ(placedAt(top), top) << "a panel on the other monitor leaves the strip at its edge";
        panels.add(Edge::Top, primary);
        bar.workAreaChanged();
        const QRect below = top.translated(0, kPanel);
        EXPECT_EQ(placedAt(below), below);
        EXPECT_EQ(test::strutOf(strip),
                  (Strut{0, 0, static_cast<uint32_t>(below.bottom() + 1), 0, 0, 0, 0, 0, left, right, 0, 0}));
    }
    {
        bar.dockBottom();
        Panels panels;
        panels.add(Edge::Bottom, other);
        bar.workAreaChanged();
        const QRect bottom(primary.left(), primary.bottom() + 1 - thickness, primary.width(), thickness);
        EXPECT_EQ(placedAt(bottom), bottom) << "a panel on the other monitor leaves the strip at its edge";
        panels.add(Edge::Bottom, primary);
        bar.workAreaChanged();
        const QRect above = bottom.translated(0, -kPanel);
        EXPECT_EQ(placedAt(above), above);
        EXPECT_EQ(test::strutOf(strip),
                  (Strut{0, 0, 0, static_cast<uint32_t>(kRoot.height() - above.top()), 0, 0, 0, 0, 0, 0, left, right}));
    }
}

// While the ticker runs the monitors change: the other monitor becomes the primary one and the old
// primary goes away. The strip moves to the same edge of the new primary and reserves it there.
TEST_P(X11MonitorStrut, theStripFollowsWhenAnotherMonitorBecomesPrimary) {
    bar.dockBottom();
    const QRect old = GetParam().primary;
    const QRect before(old.left(), old.bottom() + 1 - thickness, old.width(), thickness);
    ASSERT_EQ(placedAt(before), before);

    // New monitor names: under an old one Qt would keep the old geometry.
    const std::string name = std::string(GetParam().name) + "Swapped";
    const Layout swapped{name.c_str(), GetParam().other, GetParam().primary};
    ASSERT_TRUE(applyLayout(swapped)) << screensNow().toStdString();
    const QRect primary = swapped.primary;
    const QRect after(primary.left(), primary.bottom() + 1 - thickness, primary.width(), thickness);
    EXPECT_EQ(placedAt(after), after) << screensNow().toStdString();
    EXPECT_EQ(test::strutOf(strip),
              (Strut{0, 0, 0, static_cast<uint32_t>(kRoot.height() - after.top()), 0, 0, 0, 0, 0, 0,
                     static_cast<uint32_t>(primary.left()), static_cast<uint32_t>(primary.right())}));
    EXPECT_EQ(bar.dockedEdge(), u"Down"_s);
}

INSTANTIATE_TEST_SUITE_P(TwoMonitors, X11MonitorStrut,
                         testing::Values(Layout{"topsAligned", QRect(1024, 0, 1280, 720), QRect(0, 0, 1024, 900)},
                                         Layout{"bottomsAligned", QRect(1024, 180, 1280, 720), QRect(0, 0, 1024, 900)},
                                         Layout{"primaryLeftOfTheTallerOne", QRect(0, 0, 1280, 720),
                                                QRect(1280, 0, 1024, 900)}),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
