/*
 * Asks the X server for the window recorded as active on the root window, in a blocking round
 * trip, and returns an empty optional where no usable answer comes.
 */
#include "platform/qt/WindowManagerActive.h"

#include "platform/qt/XAtom.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace quav::platform {

std::optional<quintptr> WindowManagerActiveWindow()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    static const xcb_atom_t atom = AtomNamed(c, "_NET_ACTIVE_WINDOW", false);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (atom == XCB_NONE || !screen)
        return std::nullopt;
    // The length of 1 counts 32-bit units, which is one window id.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<quintptr> active;
    // An absent property comes back with type None, leaving the result empty; a stored id of 0 is
    // returned as 0.
    if (reply && reply->type == XCB_ATOM_WINDOW &&
        xcb_get_property_value_length(reply) >= static_cast<int>(sizeof(xcb_window_t)))
        active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
}

} // namespace quav::platform
