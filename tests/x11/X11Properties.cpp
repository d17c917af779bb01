/*
 * Reads and writes what the X server holds for a window, on Qt's own xcb connection, so each
 * request is queued behind every request Qt has already sent. The readers send one request, block
 * on its reply and free the reply, which xcb allocates with malloc. createWindow, setList and
 * destroyWindow let a test act as a second client: it makes a bare window, replaces or deletes
 * list properties on it, and destroys it. setList ends with a round trip, so the property has
 * changed on the server before it returns.
 */
#include "X11Properties.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zavnews::test {

namespace {

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// Only the first screen listed in the connection setup is used; every root-relative value here
// comes from it.
xcb_screen_t* rootScreen() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data; }

// only_if_exists is 0, so the server creates the atom if no client has named it yet; when no reply
// comes back the result is XCB_ATOM_NONE.
xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

std::vector<uint32_t> strutOf(QWidget& window) {
    xcb_connection_t* c = connection();
    std::vector<uint32_t> values;
    // Offset 0 and length 12 are counted in 32-bit units, so at most twelve CARDINALs are read. A
    // missing property or one of another type gives a reply with no value, and the vector stays
    // empty.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                                atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 0, 12),
                               nullptr);
    if (reply) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so twelve values arrive as 48 bytes and 48 / 4 gives 12
        // elements.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    return values;
}

QRect serverGeometry(QWidget& window) {
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    // Translating the window's own (0, 0) into root coordinates gives its origin on screen even
    // inside a parent; get_geometry's x and y are relative to the parent, so only its size is
    // used.
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootScreen()->root, 0, 0), nullptr);
    QRect r;
    // If either request fails, the result is a null QRect.
    if (size && origin)
        r = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    std::free(size);
    std::free(origin);
    return r;
}

QSize rootSize() {
    const xcb_screen_t* screen = rootScreen();
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

uint32_t rootWindow() { return rootScreen()->root; }

uint32_t createWindow() {
    xcb_connection_t* c = connection();
    const xcb_window_t window = xcb_generate_id(c);
    // A 1×1 InputOnly child of the root with no border and no attributes; it is never mapped.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, rootWindow(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Flushing sends the create request now instead of leaving it in xcb's output buffer.
    xcb_flush(c);
    return window;
}

void destroyWindow(uint32_t window) {
    xcb_destroy_window(connection(), window);
    xcb_flush(connection());
}

void setList(uint32_t window, const QByteArray& property, bool windows, const std::vector<uint32_t>& values) {
    xcb_connection_t* c = connection();
    // An empty list deletes the property rather than storing one of length zero.
    if (values.empty())
        xcb_delete_property(c, window, atom(property.constData()));
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(property.constData()),
                            windows ? XCB_ATOM_WINDOW : XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(values.size()),
                            values.data());
    // A round trip: the property is on the server before the caller goes on.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace zavnews::test
