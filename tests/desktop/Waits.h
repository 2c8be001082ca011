#pragma once

// Bounded waits for what the window system does in its own time: a window
// mapped and exposed, a window manager's placement or maximising settled, a
// delayed redraw done. Each wait lets events run and returns as soon as its
// condition holds; a wait that times out returns false for the test to
// report.

#include "support/gui/EventPump.h"

class QWidget;

namespace quav::desktop {

using test::exposed;
using test::WaitUntil;

// How long a window's geometry must stay unchanged to count as settled:
// longer than the round trips of a window manager's configure requests.
inline constexpr int QuietMs = 200;

// Waits until `window` is shown, exposed and its frame and size have not
// changed for a while (the window manager answered its placement).
bool WaitSettled(QWidget *window, int timeoutMs = 5000);

} // namespace quav::desktop
