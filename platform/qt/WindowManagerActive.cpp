#include "platform/qt/WindowManagerActive.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quav::platform {

namespace {

xcb_atom_t activeWindowAtom(xcb_connection_t *c)
{
    const char *name = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

} // namespace

std::optional<quintptr> WindowManagerActiveWindow()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    static const xcb_atom_t atom = activeWindowAtom(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (atom == XCB_NONE || !screen)
        return std::nullopt;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<quintptr> active;
    if (reply && reply->type == XCB_ATOM_WINDOW &&
        xcb_get_property_value_length(reply) >= static_cast<int>(sizeof(xcb_window_t)))
        active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
}

} // namespace quav::platform
