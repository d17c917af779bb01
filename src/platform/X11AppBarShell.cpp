#include "X11AppBarShell.h"

#include "Log.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Qt's xcb plugin reads this window property to choose _NET_WM_WINDOW_TYPE, also after flag changes.
constexpr int kQtXcbDockType = 0x000004;

} // namespace

void X11AppBarShell::newBar(QWidget* window) {
    m_window = window;
    if (!window)
        return;
    window->winId(); // the native window must exist to carry the properties
    if (QWindow* handle = window->windowHandle())
        handle->setProperty("_q_xcb_wm_window_type", kQtXcbDockType);
    applyDockType();
}

void X11AppBarShell::remove() {
    if (m_window)
        applyStrut(Edge::Top, QRect());
    m_window.clear();
}

QRect X11AppBarShell::screenRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect X11AppBarShell::queryPos(Edge, const QRect& proposed) {
    // Docks are stacked by the window manager itself; keep the bar on the screen.
    return proposed.intersected(screenRect());
}

QRect X11AppBarShell::setPos(Edge edge, const QRect& rect) {
    applyDockType();
    applyStrut(edge, rect);
    return rect;
}

bool X11AppBarShell::setAutoHide(Edge edge, bool on) {
    // One auto-hide bar per edge, as the desktop shells allow.
    if (on) {
        if (m_autoHide && m_autoHideEdge != edge)
            m_autoHide = false; // moving our own bar to another edge
        m_autoHide = true;
        m_autoHideEdge = edge;
        return true;
    }
    if (m_autoHide && m_autoHideEdge == edge)
        m_autoHide = false;
    return true;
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
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &dock);
    xcb_flush(c);
}

void X11AppBarShell::applyStrut(Edge edge, const QRect& rect) {
    xcb_connection_t* c = x11Connection();
    if (!c || !m_window)
        return;
    // left, right, top, bottom, then the start and end of each reservation along its edge.
    std::array<uint32_t, 12> strut{};
    const QRect screen = screenRect();
    if (!rect.isEmpty()) {
        if (edge == Edge::Top) {
            strut[2] = static_cast<uint32_t>(rect.bottom() + 1);
            strut[8] = static_cast<uint32_t>(rect.left());
            strut[9] = static_cast<uint32_t>(rect.right());
        } else if (edge == Edge::Bottom) {
            strut[3] = static_cast<uint32_t>(screen.bottom() + 1 - rect.top());
            strut[10] = static_cast<uint32_t>(rect.left());
            strut[11] = static_cast<uint32_t>(rect.right());
        } else if (edge == Edge::Left) {
            strut[0] = static_cast<uint32_t>(rect.right() + 1);
            strut[4] = static_cast<uint32_t>(rect.top());
            strut[5] = static_cast<uint32_t>(rect.bottom());
        } else {
            strut[1] = static_cast<uint32_t>(screen.right() + 1 - rect.left());
            strut[6] = static_cast<uint32_t>(rect.top());
            strut[7] = static_cast<uint32_t>(rect.bottom());
        }
    }
    const auto id = static_cast<xcb_window_t>(m_window->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, 12, strut.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        strut.data());
    xcb_flush(c);
    qCInfo(lcDesktop) << "strut reserved for edge" << static_cast<int>(edge) << rect;
}

} // namespace zavnews
