/*
 * Looks up an X atom by name, waiting for the server's reply.
 */
#include "platform/qt/XAtom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quav::platform {

xcb_atom_t AtomNamed(xcb_connection_t *c, const char *name, bool make)
{
    // The flag sent means "only if it exists", hence the inversion of `make`.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, make ? 0 : 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

} // namespace quav::platform
