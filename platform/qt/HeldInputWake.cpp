#include "platform/qt/HeldInputWake.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quav::platform {

namespace {

// The property the wake changes; only this program looks at it (nobody
// does: the change itself is the event).
xcb_atom_t wakeAtom(xcb_connection_t *c)
{
    static xcb_atom_t atom = XCB_NONE;
    if (atom == XCB_NONE) {
        const char *name = "_QUAV_INPUT_WAKE";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        if (reply)
            atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

// A window of the program the toolkit has made on the server (it asks the
// server for the property changes of its windows).
QWindow *ownWindow()
{
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->handle())
        return focus;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->handle())
            return window;
    return nullptr;
}

} // namespace

void WakeHeldInput()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    QWindow *window = ownWindow();
    if (!c || !window)
        return;
    const xcb_atom_t atom = wakeAtom(c);
    if (atom == XCB_NONE)
        return;
    const std::uint32_t value = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom,
                        XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(c);
}

} // namespace quav::platform
