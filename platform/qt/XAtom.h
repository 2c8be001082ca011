#pragma once

// An X atom by its name, asked of the X server.

#include <xcb/xcb.h>

namespace quav::platform {

// The atom named `name` on the connection; with `make`, made where the
// server has none yet. XCB_NONE when there is none (or no answer came).
xcb_atom_t AtomNamed(xcb_connection_t *c, const char *name, bool make);

} // namespace quav::platform
