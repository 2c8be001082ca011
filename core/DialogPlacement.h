#pragma once

// Where a dialog opens on the screen: its whole frame (title bar and borders
// included) a quarter of the way down the screen's free area and centred
// across it. A screen too short for that keeps the frame's bottom on the
// screen by moving it up, as far as the free area's top at most, so that the
// buttons at the bottom of the dialog can be reached.

namespace quav {

// A rectangle of screen pixels.
struct ScreenRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

// The top-left corner of a frame of frameWidth x frameHeight pixels in the
// free area `area` of its screen.
ScreenPoint QuarterDownPlace(const ScreenRect &area, int frameWidth, int frameHeight);

} // namespace quav
