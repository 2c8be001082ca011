#pragma once

// A dialog's title in a desktop's title bar: the window manager draws it
// beside the window's icon and buttons, in a bar as wide as the window, and
// cuts a title that does not fit. A small dialog keeps itself wide enough
// to show its whole title.

class QWidget;

namespace quav {

// The width at which the window's title shows whole: the title in a bold
// face of the window's font, and room for an icon and three buttons of a
// title bar's height, with their gaps.
int TitleBarWidth(const QWidget &window);

// Keeps the window at least TitleBarWidth wide (for a window whose title
// does not change).
void KeepTitleWhole(QWidget &window);

} // namespace quav
