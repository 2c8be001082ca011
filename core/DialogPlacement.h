#pragma once

// Where a window opens on the screen, and how large it may be there. Its
// whole frame (title bar and borders included) lies on the screen's free
// area (the screen less the desktop's panels): a frame larger than the area
// is made as large as the area, and what its window then cannot show
// scrolls inside it. The frame is centred across the area, its top at a
// set part of the way down. A frame that would reach below the area moves
// up as far as it must, to the area's top at most, so that the buttons at
// the bottom of a dialog can be reached; one that would reach past its
// right edge moves left, to the area's left edge at most.
//
// A window is kept on the screen it stands on, never moved to another: on
// the screen that holds most of its frame.

#include <vector>

namespace quav {

// A rectangle of pixels on the screen, or in a window.
struct ScreenRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect &) const = default;
};

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

struct ScreenSize
{
    int width = 0;
    int height = 0;
};

// How far down the free area a frame's top opens: a quarter, an eighth or
// a third of the area's height from its top, or with as much room above
// the frame as below it.
enum class TopAt { Middle, EighthDown, QuarterDown, ThirdDown };

// The size of a frame of frameWidth x frameHeight pixels on the area: each
// side as it is, or as long as the area's side where it is longer.
ScreenSize SizeOnArea(const ScreenRect &area, int frameWidth, int frameHeight);

// The top-left corner of a frame of frameWidth x frameHeight pixels in the
// free area `area` of its screen.
ScreenPoint PlaceOnArea(const ScreenRect &area, int frameWidth, int frameHeight, TopAt top);

// The top-left corner of a frame of frameWidth x frameHeight pixels that
// opens beside `beside`, the frame of the window it is opened from, so that
// both can be used: to that frame's right where the area has room there,
// else to its left; where it has room on neither side, against the area's
// right or left edge, whichever covers less of that frame (the right one
// where both cover as much). Its top is level with that frame's, as far as
// the area lets it be.
ScreenPoint PlaceBeside(const ScreenRect &area, const ScreenRect &beside, int frameWidth,
                        int frameHeight);

// The corner nearest to `at` at which the frame lies on the area (where it
// can): for a frame that has grown or been moved while it was shown.
ScreenPoint KeepOnArea(const ScreenRect &area, ScreenPoint at, int frameWidth, int frameHeight);

// Which of the screens `screens` (each one's whole rectangle on the
// desktop) a window with the frame `frame` stands on: the one that holds
// most of the frame. `reported` is the screen the window system names for
// the window (-1 for none): it wins a tie, and it stands for a frame that
// lies on no screen. The index of the screen, or -1.
int ScreenHoldingMost(const std::vector<ScreenRect> &screens, const ScreenRect &frame,
                      int reported);

} // namespace quav
