#pragma once

// The window the window manager names active now (_NET_ACTIVE_WINDOW on the
// X root window), read from the X server. What the toolkit knows of the
// activation comes from the keyboard focus events, and may say that no
// window of the program is active while the window manager only holds the
// keyboard for a moment (a busy one, handling a click); the window manager's
// own record says which window it has activated, another program's
// included.

#include <QtGlobal>

#include <optional>

namespace quav::platform {

// The X window the window manager names active, 0 when it names none;
// nothing when it cannot be known (no X11 connection, or a window manager
// that keeps no such record).
std::optional<quintptr> WindowManagerActiveWindow();

} // namespace quav::platform
