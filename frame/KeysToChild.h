#pragma once

// The keys given to a child window of the main window's area, as the window
// in front: to the child itself, which hands them to the view it shows
// (graph or table), or, while it is minimised, to its icon, where the
// toolkit itself keeps them then. A view hidden inside a minimised child,
// given the keys, would hand them on at the main window's next activation
// to whichever window comes next in the focus chain, and bring that window
// to the front in the minimised one's place: the next command would act on
// another schedule.

class QWidget;

namespace quav {

void KeysToChild(QWidget &child);

} // namespace quav
