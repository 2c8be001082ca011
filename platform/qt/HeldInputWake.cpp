#include "platform/qt/HeldInputWake.h"

#include "platform/qt/XAtom.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>

namespace quav::platform {

namespace {

// The window and the property the wake changes, made on first use for the
// one X connection of the program.
struct WakeTarget
{
    xcb_window_t window = XCB_NONE;
    xcb_atom_t atom = XCB_NONE;
};

WakeTarget makeTarget(xcb_connection_t *c)
{
    WakeTarget target;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return target;
    target.atom = AtomNamed(c, "_QUAV_INPUT_WAKE", true);
    if (target.atom == XCB_NONE)
        return target;
    // An input-only window that is never mapped: its property changes come
    // to this program alone.
    target.window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, target.window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    return target;
}

} // namespace

void WakeHeldInput()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    static const WakeTarget target = makeTarget(c);
    if (target.window == XCB_NONE)
        return;
    const std::uint32_t value = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, target.window, target.atom, XCB_ATOM_CARDINAL, 32,
                        1, &value);
    xcb_flush(c);
}

} // namespace quav::platform
