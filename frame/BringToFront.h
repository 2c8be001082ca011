#pragma once

// A child window of the main window's area brought to the front because the
// planner chose it: from the Window menu's list, by a command that shows its
// window again (Summary Data Tables, a schedule opened or imported), or by
// the area's next-window keys. A hidden window is shown, a minimised one is
// restored as it was before it was minimised (maximised when it was, else at
// its own place and size), and the window comes to the front, active, with
// the keys. A window that comes forward by itself, because the one in front
// left, is activated as it stands (ChildWindowArea).

class QMdiArea;
class QMdiSubWindow;

namespace quav {

void BringToFront(QMdiArea &area, QMdiSubWindow &child);

} // namespace quav
