/*
 * Plain arithmetic on rectangles in one coordinate system. TieToCursor moves only the panel's top
 * and reads its left edge, so PlaceBesideCursor or a drop must have settled the left edge before
 * it.
 */
#include "core/PanelPlacement.h"

namespace quav {

void DropPanel(PanelRect &panel, const DragGrab &grab, double x, double y)
{
    panel.top = y - grab.y;
    panel.left = x - grab.x;
}

void DropOnPanel(PanelRect &panel, const DragGrab &grab, double x, double y, double childLeft,
                 double childTop)
{
    // With left 1000, childLeft 200, x 50 and grab.x 250 the panel stays at 1000, since the grab
    // point already includes the child's place.
    panel.top = panel.top + childTop + y - grab.y;
    panel.left = panel.left + childLeft + x - grab.x;
}

bool PlaceBesideCursor(PanelRect &panel, double cursorX, double viewLeft, double viewWidth)
{
    const double viewRight = viewLeft + viewWidth;
    if (cursorX < viewLeft || cursorX >= viewRight)
        return false;
    // For a view of 0 to 10000 and a width of 3000, a cursor at 6999 puts the panel right of the
    // line, one at 7000 puts it left.
    if (viewRight - panel.width > cursorX)
        panel.left = cursorX;
    else
        panel.left = cursorX - panel.width;
    return true;
}

Tether TieToCursor(PanelRect &panel, double cursorX, double cursorY, double plotBottom,
                   double margin)
{
    Tether t;
    t.x1 = cursorX;
    // A curve point below the plot (effectiveness under the scale) is held
    // at its bottom; the far end still follows the point itself.
    t.y1 = cursorY > plotBottom ? plotBottom : cursorY;

    if (panel.top < margin)
        panel.top = margin;
    // Tested after the top margin, so the bottom limit wins for a panel too tall for both.
    if (panel.top + panel.height > plotBottom - margin)
        panel.top = plotBottom - panel.height - margin;

    if (cursorY < panel.top)
        t.y2 = panel.top;
    else if (panel.top + panel.height > cursorY)
        t.y2 = cursorY;
    else
        t.y2 = panel.top + panel.height;

    if (panel.left > cursorX) {
        t.x2 = panel.left;
        t.visible = true;
    } else if (panel.left + panel.width > cursorX) {
        t.visible = false; // the point lies in the panel's columns
    } else {
        t.x2 = panel.left + panel.width;
        t.visible = true;
    }
    return t;
}

} // namespace quav
