/*
 * Reads what the X server holds for a Qt widget's native window on Qt's own connection: the
 * partial strut property, the window's rectangle in root coordinates and the root screen's size.
 * Each query blocks on its reply and frees the malloc'd reply before returning.
 */
#include "X11Readback.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zavnews::test {

namespace {

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_screen_t* rootScreen() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
}

} // namespace

std::vector<uint32_t> strutOf(QWidget& window) {
    xcb_connection_t* c = connection();
    const char* name = "_NET_WM_STRUT_PARTIAL";
    // only_if_exists is 1, so a name no client has interned comes back as XCB_ATOM_NONE instead of
    // being created; the property query that follows then yields no value.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    std::vector<uint32_t> values;
    // A null reply means the intern request itself failed; the result is empty.
    if (!atom)
        return values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 12),
        nullptr);
    // atom->atom has already been read into the property request, so the reply can be freed here.
    std::free(atom);
    if (reply) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The byte length divided by 4 gives the count of 32-bit values, at most 12.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    return values;
}

QRect serverGeometry(QWidget& window) {
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootScreen()->root, 0, 0), nullptr);
    QRect r;
    // Both replies are needed; without either, the result is a null QRect.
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

} // namespace zavnews::test
