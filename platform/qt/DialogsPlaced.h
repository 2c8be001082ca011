#pragma once

// Every dialog of the program opens by the one placement of windows
// (platform/qt/ScreenFit.h): on the screen of the window it opens over (the
// screen that holds most of that window's frame), whole on that screen's
// free area, in the middle or where it placed itself before. Left to
// itself the toolkit centres a dialog on its owner, on the screen that holds
// the owner's centre, and a dialog wider than that screen, or one whose
// file box takes its width from another screen, hangs off it. Dialogs of
// the toolkit's own (message boxes, the printer dialog, the file chooser)
// come this way too.
//
// A dialog is placed as it is shown, and placed again each time its size
// changes before it appears: a message box works its size out only in its
// own show event, and a dialog that fits itself to the screen there places
// itself again. Once it is in view, its frame is put right at its first
// activation (ScreenFit); after that it stays where the planner puts it.
// A dialog that has placed itself (PlaceAt) keeps its own place by the same
// rule, moved only as far as the screen there needs to show it whole.

namespace quav::platform {

// From now on, for the rest of the run (once is enough; more calls change
// nothing).
void PlaceEveryDialog();

} // namespace quav::platform
