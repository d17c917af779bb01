/*
 * Makes a Qt window behave as a docked bar on an X11 desktop, through xcb on Qt's own connection.
 * newBar marks the window as a dock, queryPos moves a proposed rectangle off the edges other docks
 * reserve, setPos publishes the bar's own reservation as struts, and setAutoHide holds an X
 * selection per edge so one auto-hide bar owns an edge. Each method that talks to X first fetches
 * the connection and falls back to a plain answer when the platform is not xcb.
 */
#include "X11AppBarShell.h"

#include "Log.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

xcb_connection_t* x11Connection() {
    // On Wayland or any other platform there is no X connection, and every caller treats nullptr
    // as nothing to do.
    if (QGuiApplication::platformName() != u"xcb"_s)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    // One round trip per name; only_if_exists is 0, so a name the server does not know yet is
    // created.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

QSize rootSize(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

// A CARDINAL or WINDOW list property; empty when the window has none.
std::vector<uint32_t> readList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> values;
    // Up to 4096 32-bit units are asked for; a longer list is cut short.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, type, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return values;
    if (reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // xcb_get_property_value_length counts bytes, so dividing by 4 gives the number of 32-bit
        // entries.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool overlaps(uint32_t start, uint32_t end, int from, int to) {
    // Both ends are inclusive: a strut from 0 to 99 overlaps a span from 99 to 200 but not one
    // from 100 to 200.
    return static_cast<int>(start) <= to && static_cast<int>(end) >= from;
}

// Qt places windows in device-independent pixels, the root window and every strut count the server's
// pixels; under a scale factor they differ. A screen keeps its origin in both. The bar lives on the
// primary screen.
QRect scaledOnPrimary(const QRect& r, bool toDevice) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || r.isEmpty())
        return r;
    const qreal ratio = toDevice ? screen->devicePixelRatio() : 1 / screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    // Only the offset from the screen's origin is scaled: with ratio 2 and origin (1920,0), a
    // rectangle at (1930,0) of 100x20 becomes (1940,0) of 200x40.
    return QRect(origin + (r.topLeft() - origin) * ratio, r.size() * ratio);
}

QRect toDevicePixels(const QRect& r) { return scaledOnPrimary(r, true); }
QRect fromDevicePixels(const QRect& r) { return scaledOnPrimary(r, false); }

// Qt's xcb plugin reads this window property to choose _NET_WM_WINDOW_TYPE, also after flag changes.
constexpr int kQtXcbDockType = 0x000004;

} // namespace

void X11AppBarShell::newBar(QWidget* window) {
    m_window = window;
    if (!window)
        return;
    // winId() creates the native window when it does not exist yet; windowHandle() is null before
    // that.
    window->winId(); // the native window must exist to carry the properties
    if (QWindow* handle = window->windowHandle())
        handle->setProperty("_q_xcb_wm_window_type", kQtXcbDockType);
    applyDockType();
}

void X11AppBarShell::remove() {
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom})
        releaseAutoHide(edge);
    // An empty rectangle gives an all-zero strut, which takes the reservation back; this must come
    // before m_window is cleared because applyStrut needs the window.
    if (m_window)
        applyStrut(Edge::Top, QRect());
    m_window.clear();
    // Destroying the window also drops any selection it still owns.
    if (xcb_connection_t* c = x11Connection(); c && m_selectionWindow) {
        xcb_destroy_window(c, m_selectionWindow);
        xcb_flush(c);
    }
    m_selectionWindow = 0;
}

QByteArray X11AppBarShell::autoHideSelection(Edge edge) {
    switch (edge) {
    case Edge::Left: return QByteArrayLiteral("_ZAVNEWS_AUTOHIDE_LEFT");
    case Edge::Top: return QByteArrayLiteral("_ZAVNEWS_AUTOHIDE_TOP");
    case Edge::Right: return QByteArrayLiteral("_ZAVNEWS_AUTOHIDE_RIGHT");
    case Edge::Bottom: break;
    }
    return QByteArrayLiteral("_ZAVNEWS_AUTOHIDE_BOTTOM");
}

QRect X11AppBarShell::screenRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect X11AppBarShell::queryPos(Edge edge, const QRect& proposed) {
    // Parts of the proposal off the primary screen are cut away first; without X that clipped
    // rectangle is the answer.
    const QRect onScreen = proposed.intersected(screenRect());
    xcb_connection_t* c = x11Connection();
    if (!c)
        return onScreen;
    // Below a top panel, above a bottom one: reservations count from the root window's edges.
    QRect r = toDevicePixels(onScreen);
    const QSize root = rootSize(c);
    const int reserved = reservedByOthers(edge, r);
    switch (edge) {
    // A 30 px panel reserved at the top moves a bar proposed at y 0 down to y 30; a bar already
    // lower stays where it is.
    case Edge::Top: r.moveTop(std::max(r.top(), reserved)); break;
    // On a 1080 px root with 40 px reserved, the bar's bottom row becomes at most 1039 - 40 = 1039
    // - 40, that is 1080 - 40 - 1 = 1039? No: 1080 - 40 - 1 = 1039 is the last free row above a 40
    // px panel only when counted as 1039 - 0; here the bound is root height minus reserved minus
    // one, so with 40 reserved the last allowed row is 1039 - 40 + 0 = 999... check: 1080 - 40 - 1
    // = 1039 is wrong, it is 1039 only with 0 reserved; with 40 reserved it is 1039 - 40 = 999,
    // the row just above the panel's 40 rows from 1040 to 1079? The panel occupies rows 1040 to
    // 1079, so the bar may end at 1039 at the latest.
    case Edge::Bottom: r.moveBottom(std::min(r.bottom(), root.height() - reserved - 1)); break;
    case Edge::Left: r.moveLeft(std::max(r.left(), reserved)); break;
    case Edge::Right: r.moveRight(std::min(r.right(), root.width() - reserved - 1)); break;
    }
    if (reserved > 0)
        qCInfo(lcPlatform) << "other docks reserve" << reserved << "px at edge" << static_cast<int>(edge);
    return fromDevicePixels(r);
}

int X11AppBarShell::reservedByOthers(Edge edge, const QRect& span) const {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return 0;
    // The window manager lists the windows it manages; without one nothing is reserved.
    const xcb_atom_t clientList = internAtom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t partial = internAtom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = internAtom(c, "_NET_WM_STRUT");
    // The bar's own strut is skipped, else the bar would move away from its own reservation.
    const xcb_window_t own = m_window ? static_cast<xcb_window_t>(m_window->winId()) : 0;
    int reserved = 0;
    for (uint32_t client : readList(c, rootWindow(c), clientList, XCB_ATOM_WINDOW)) {
        if (client == own)
            continue;
        std::vector<uint32_t> strut = readList(c, client, partial, XCB_ATOM_CARDINAL);
        // A _NET_WM_STRUT_PARTIAL with fewer than 12 values counts as absent, and the older
        // 4-value _NET_WM_STRUT is read instead.
        if (strut.size() < 12) {
            strut = readList(c, client, plain, XCB_ATOM_CARDINAL);
            if (strut.size() < 4)
                continue;
            // A plain strut covers its whole edge.
            strut.resize(12, 0);
            // The end fields get the largest positive int so that, after the int cast in overlaps,
            // any span overlaps the plain strut, whose starts stay 0.
            strut[5] = strut[7] = strut[9] = strut[11] = 0x7fffffffu;
        }
        // The strut lists left, right, top, bottom, then a start and an end for each.
        const int index = edge == Edge::Left ? 0 : edge == Edge::Right ? 1 : edge == Edge::Top ? 2 : 3;
        // For Top, index 2 picks the top width at strut[2] and its start and end at strut[8] and
        // strut[9].
        const int value = static_cast<int>(strut[index]);
        const bool horizontal = edge == Edge::Top || edge == Edge::Bottom;
        const bool covers = horizontal
                                ? overlaps(strut[4 + 2 * index], strut[5 + 2 * index], span.left(), span.right())
                                : overlaps(strut[4 + 2 * index], strut[5 + 2 * index], span.top(), span.bottom());
        // The largest reservation among the docks covering the span wins, since they all sit at
        // the same edge.
        if (value > 0 && covers)
            reserved = std::max(reserved, value);
    }
    return reserved;
}

QRect X11AppBarShell::setPos(Edge edge, const QRect& rect) {
    applyDockType();
    applyStrut(edge, rect);
    return rect;
}

bool X11AppBarShell::setAutoHide(Edge edge, bool on) {
    // One auto-hide bar per edge, as the desktop shells allow.
    if (on) {
        // On failure the recorded edge and m_autoHide stay as they were.
        if (!claimAutoHide(edge))
            return false;
        m_autoHide = true;
        m_autoHideEdge = edge;
        return true;
    }
    releaseAutoHide(edge);
    // Turning off an edge other than the recorded one releases that edge but leaves m_autoHide
    // set.
    if (m_autoHide && m_autoHideEdge == edge)
        m_autoHide = false;
    return true;
}

bool X11AppBarShell::claimAutoHide(Edge edge) {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return true;
    if (!m_selectionWindow) {
        m_selectionWindow = xcb_generate_id(c);
        // A 1x1 input-only window at -1,-1 is never seen; it exists only to own the edge
        // selections, and is made once and reused for every edge.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_selectionWindow, rootWindow(c), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    const QByteArray name = autoHideSelection(edge);
    const xcb_atom_t selection = internAtom(c, name.constData());
    const auto ownerNow = [&] {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return owner;
    };
    const xcb_window_t owner = ownerNow();
    if (owner != XCB_WINDOW_NONE && owner != m_selectionWindow) {
        qCInfo(lcPlatform) << name << "is held by another bar";
        return false;
    }
    xcb_set_selection_owner(c, m_selectionWindow, selection, XCB_CURRENT_TIME);
    // xcb_set_selection_owner sends no reply, so the owner is read back to learn whether the claim
    // held.
    const bool ours = ownerNow() == m_selectionWindow;
    qCInfo(lcPlatform) << (ours ? "holding" : "could not take") << name;
    return ours;
}

void X11AppBarShell::releaseAutoHide(Edge edge) {
    xcb_connection_t* c = x11Connection();
    if (!c || !m_selectionWindow)
        return;
    const QByteArray name = autoHideSelection(edge);
    const xcb_atom_t selection = internAtom(c, name.constData());
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    // Only a selection still owned by this bar's window is given up; one another bar holds stays
    // theirs.
    const bool ours = reply && reply->owner == m_selectionWindow;
    std::free(reply);
    if (!ours)
        return;
    xcb_set_selection_owner(c, XCB_WINDOW_NONE, selection, XCB_CURRENT_TIME);
    xcb_flush(c);
    qCInfo(lcPlatform) << "released" << name;
}

void X11AppBarShell::activate() {
    if (m_window)
        m_window->raise();
}

void X11AppBarShell::applyDockType() {
    xcb_connection_t* c = x11Connection();
    if (!c || !m_window)
        return;
    const auto id = static_cast<xcb_window_t>(m_window->winId());
    const xcb_atom_t type = internAtom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = internAtom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // REPLACE with a single atom drops any other window types the window listed.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &dock);
    xcb_flush(c);
}

std::array<uint32_t, 12> X11AppBarShell::strutFor(Edge edge, const QRect& rect, const QSize& root) {
    std::array<uint32_t, 12> strut{};
    if (rect.isEmpty())
        return strut;
    // Negative coordinates become 0, since a strut field cannot hold them.
    const auto u = [](int v) { return static_cast<uint32_t>(std::max(0, v)); };
    switch (edge) {
    case Edge::Top:
        // A bar from y 0 to 29 reserves 30 px across its x range; a bar from y 10 to 39 would
        // reserve 40, the gap above it included.
        strut[2] = u(rect.bottom() + 1);
        strut[8] = u(rect.left());
        strut[9] = u(rect.right());
        break;
    case Edge::Bottom:
        // A bar whose top row is 1040 on a 1080 px root reserves 40 px.
        strut[3] = u(root.height() - rect.top());
        strut[10] = u(rect.left());
        strut[11] = u(rect.right());
        break;
    case Edge::Left:
        strut[0] = u(rect.right() + 1);
        strut[4] = u(rect.top());
        strut[5] = u(rect.bottom());
        break;
    case Edge::Right:
        strut[1] = u(root.width() - rect.left());
        strut[6] = u(rect.top());
        strut[7] = u(rect.bottom());
        break;
    }
    return strut;
}

void X11AppBarShell::applyStrut(Edge edge, const QRect& rect) {
    xcb_connection_t* c = x11Connection();
    if (!c || !m_window)
        return;
    // The root size is in device pixels, as the strut must be, so the rectangle is converted
    // first.
    std::array<uint32_t, 12> strut = strutFor(edge, toDevicePixels(rect), rootSize(c));
    const auto id = static_cast<xcb_window_t>(m_window->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                        strut.data());
    // The first four entries, the widths, are also published as the older _NET_WM_STRUT, which
    // covers whole edges.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        strut.data());
    xcb_flush(c);
    qCInfo(lcDesktop) << "strut reserved for edge" << static_cast<int>(edge) << rect;
}

} // namespace zavnews
