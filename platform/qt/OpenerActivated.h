#pragma once

// When a modal window of the program (a dialog, a message box, one of the
// toolkit's own) closes while it has the activation, the window it was
// opened over is activated through the window manager at once, and
// `focusIn` puts the keyboard focus where it belongs in that window.
//
// Left to itself, the window manager picks a window to activate once it
// has learnt that the modal window went away. When a question box and the
// dialog under it close together, it may do so while it still holds the
// dialog for the modal child of the main window: activating the main window
// then means activating the dialog, which is gone, and it activates
// nothing. The keys typed next reach no window until the planner clicks
// one. So the program asks for the activation itself, as the modal window
// hides: before whatever its closing runs next (a run of the model keeps
// the program from answering the window system for a while), and after the
// window system has been told that the modal window is gone.
//
// A modal window that closes without the activation gives none: another
// window of the program that has it meanwhile (one the planner activated
// beside the dialog, the help window say) keeps it, and so does another
// program the planner went on to (the About box closes by itself). The
// window a modal window handed the activation to as it closed counts as
// having it until the window system activates a window: a question box and
// the dialog under it closing together hand it on down to the dialog's
// opener.

#include <functional>

class QWidget;

namespace quav::platform {

// From now on, for the rest of the run (once is enough; later calls change
// nothing). `focusIn` is called with the window that is activated.
void ActivateOpenerAfterModals(std::function<void(QWidget &opener)> focusIn);

} // namespace quav::platform
