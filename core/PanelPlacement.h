#pragma once

// Where the floating panels of a graph stand. A panel keeps its place in
// twips of the whole schedule surface (Display), so it slides with the page
// when the graph scrolls; on screen it shows at that place less the page
// offset. A drop puts the point where the panel was grabbed under the
// pointer. The dashboard also stands beside the cursor line and is tied to
// the cursor point by a tether line.

namespace quav {

// A panel's rectangle in twips of the whole schedule surface.
struct PanelRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The grab point of a drag, in twips of the panel (a child's own point plus
// the child's place in the panel).
struct DragGrab
{
    double x = 0;
    double y = 0;
};

// The panel's left edge on the page widget: its place less the page offset
// (pageLeft is the schedule twips at the page's left edge).
inline double ShownLeft(const PanelRect &panel, double pageLeft)
{
    return panel.left - pageLeft;
}

// A drop at the pointer (x, y in twips of the whole schedule): the grab
// point comes to lie under it.
void DropPanel(PanelRect &panel, const DragGrab &grab, double x, double y);
// A drop on the panel itself or on one of its children: x, y in the
// coordinates of the control dropped on, which stands at (childLeft,
// childTop) inside the panel.
void DropOnPanel(PanelRect &panel, const DragGrab &grab, double x, double y, double childLeft = 0,
                 double childTop = 0);

// The dashboard beside the cursor line at x: to the right of it when there
// is room on the visible page (viewLeft .. viewLeft + viewWidth), else its
// right edge on the line. False, and nothing moved, when the line is off the
// visible page.
bool PlaceBesideCursor(PanelRect &panel, double cursorX, double viewLeft, double viewWidth);

// The tether from the cursor point to the panel. The panel is first held
// inside the plot (margin from the top and above plotBottom).
struct Tether
{
    bool visible = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Tether TieToCursor(PanelRect &panel, double cursorX, double cursorY, double plotBottom,
                   double margin);

} // namespace quav
