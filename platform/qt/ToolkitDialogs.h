#pragma once

// The dialogs the toolkit opens by itself from a dialog of its own that the
// program shows: the printer dialog's printer properties, the file chooser
// behind its "..." button, its warnings. They lie whole on the screen's
// free area as the program's own windows do (platform/qt/ScreenFit.h). One
// larger than the area has what it holds above its buttons moved into a
// ScrollingPart (platform/qt/ScrollingPart.h), so that OK and Cancel stay
// in view, and is fitted and placed by FitOnScreen whenever it is shown.
// One that fits keeps the size the toolkit gives it, and is placed as
// every dialog is (platform/qt/DialogsPlaced.h).

class QWidget;

namespace quav::platform {

// From now on, every dialog that `owner` or a control of it opens is kept
// so, for as long as `owner` lives.
void KeepToolkitDialogsOnScreen(QWidget &owner);

} // namespace quav::platform
