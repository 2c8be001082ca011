#pragma once

// After pumps that left the user's input queued: makes sure the main loop
// takes that input up as soon as it runs again.
//
// On X11 the toolkit sets input it meets in such a pump aside in its own
// queue, and its main loop looks there only when the next event comes in
// from the X server. A press met during the focus handling of a click would
// otherwise wait for the button's release or a move of the pointer. The
// wake is an event of our own from the server: a change of a property of a
// window only this program knows of (never shown, so the window manager
// and other programs hear nothing of it). Elsewhere (no X11 connection) it
// does nothing.

namespace quav::platform {

void WakeHeldInput();

} // namespace quav::platform
