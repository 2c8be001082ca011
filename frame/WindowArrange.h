#pragma once

// The Window menu's arrangements of the child windows: cascade and the two
// tilings. Cascading staggers the windows as new windows are placed and
// gives each the size of a new window, so none shrinks below a readable
// graph. The tilings lay the shown windows out as strips or a grid in which
// none is below a quarter of the area, the least a window keeps, so no
// window is enlarged over another afterwards (core/WindowTiling.h says
// where each goes). While they run AppState::ArrangingWindows is set, so
// that every arranged schedule window acts on its resize (and redraws) even
// though it is not the active one.

class QMdiArea;
class QMdiSubWindow;
class QRect;

namespace quav {

struct AppState;

enum class Arrangement { Cascade, TileHorizontally, TileVertically };

void ArrangeWindows(AppState &app, QMdiArea &area, Arrangement how);

// Places a new child window as a multiple-document area places a new
// sizeable child: staggered down and right of the area's top-left corner by
// one title bar per window, and as large as the area less a third of its
// height in both directions, so most of the work area shows its graph.
void PlaceNewChild(QMdiArea &area, QMdiSubWindow &child);

// Shows a new child window as the area's windows are shown: when the
// child in front is maximised, the new one opens maximised and fills the
// area; otherwise it opens at `normal`, the place and size it picks for
// itself. A maximised child keeps `normal` for when it is restored.
void ShowNewChild(QMdiArea &area, QMdiSubWindow &child, const QRect &normal);

} // namespace quav
