#pragma once

// What a box holding a text it cannot keep does as the focus leaves it.
// Tab and Shift+Tab beep and bring the focus back to the box once the
// change of focus now running is over, its text selected for mending. A
// click on a push button says nothing and leaves the focus there: the focus
// taken back in the middle of a click would leave the button pressed but
// never clicked, so OK and Cancel would be dead (OK names the fault itself).
// Any other way out beeps and leaves the focus where it went.

#include <Qt>

class QWidget;

namespace quav {
namespace platform {
class Platform;
}

void RefusedBoxLeft(platform::Platform &ui, QWidget *box, Qt::FocusReason reason);

} // namespace quav
