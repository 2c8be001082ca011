#pragma once

// A message box grows with its text, and a long one (a list of files that
// could not be imported) can be taller than a short screen: its buttons
// would lie below the screen's edge. Such a message is shown in a box of
// the same title, icon, text and buttons whose text scrolls, with the
// buttons in view below it, whole on the screen.

class QMessageBox;

namespace quav::platform {

// The box's text needs more height than the box's screen has room for.
bool TooTallForScreen(const QMessageBox &box);

// Shows the box's title, icon, text and buttons in a box whose text
// scrolls, modally; returns the standard button pressed, or -1 when the box
// was closed without one (as QMessageBox::exec does for its window button).
int ExecScrollingMessage(const QMessageBox &box);

} // namespace quav::platform
