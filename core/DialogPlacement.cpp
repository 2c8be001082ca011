#include "core/DialogPlacement.h"

#include <algorithm>

namespace quav {

namespace {

// The start of a run of `length` pixels on a side of the area that runs
// from `first` for `room` pixels, wanted at `wanted`: moved back onto the
// side as far as it fits, its start never before the side's start.
int KeptOnSide(int first, int room, int wanted, int length)
{
    return std::max(first, std::min(wanted, first + room - length));
}

// How many pixels of `frame` lie on `screen`.
long long Overlap(const ScreenRect &screen, const ScreenRect &frame)
{
    const long long across =
        std::min<long long>(screen.left + screen.width, frame.left + frame.width) -
        std::max(screen.left, frame.left);
    const long long down =
        std::min<long long>(screen.top + screen.height, frame.top + frame.height) -
        std::max(screen.top, frame.top);
    return across > 0 && down > 0 ? across * down : 0;
}

} // namespace

ScreenSize SizeOnArea(const ScreenRect &area, int frameWidth, int frameHeight)
{
    return {std::min(frameWidth, area.width), std::min(frameHeight, area.height)};
}

ScreenPoint PlaceOnArea(const ScreenRect &area, int frameWidth, int frameHeight, TopAt top)
{
    int down = 0;
    switch (top) {
    case TopAt::Middle:
        down = (area.height - frameHeight) / 2;
        break;
    case TopAt::EighthDown:
        down = area.height / 8;
        break;
    case TopAt::QuarterDown:
        down = area.height / 4;
        break;
    case TopAt::ThirdDown:
        down = area.height / 3;
        break;
    }
    const ScreenPoint wanted{area.left + (area.width - frameWidth) / 2, area.top + down};
    return KeepOnArea(area, wanted, frameWidth, frameHeight);
}

ScreenPoint PlaceBeside(const ScreenRect &area, const ScreenRect &beside, int frameWidth,
                        int frameHeight)
{
    const int areaRight = area.left + area.width;
    const int besideRight = beside.left + beside.width;
    const int toRight = std::max(besideRight, area.left);
    const int toLeft = std::min(beside.left, areaRight) - frameWidth;
    int left = 0;
    if (toRight + frameWidth <= areaRight) {
        left = toRight;
    } else if (toLeft >= area.left) {
        left = toLeft;
    } else {
        // How many columns of the other frame a frame at `x` covers.
        const auto covered = [&](int x) {
            return std::max(0, std::min(x + frameWidth, besideRight) - std::max(x, beside.left));
        };
        const int atRight = areaRight - frameWidth;
        left = covered(atRight) <= covered(area.left) ? atRight : area.left;
    }
    return KeepOnArea(area, {left, beside.top}, frameWidth, frameHeight);
}

ScreenPoint KeepOnArea(const ScreenRect &area, ScreenPoint at, int frameWidth, int frameHeight)
{
    // A frame larger than the area shows its title bar and its left edge,
    // where its window menu and its first controls are.
    return {KeptOnSide(area.left, area.width, at.x, frameWidth),
            KeptOnSide(area.top, area.height, at.y, frameHeight)};
}

int ScreenHoldingMost(const std::vector<ScreenRect> &screens, const ScreenRect &frame, int reported)
{
    const int count = static_cast<int>(screens.size());
    int most = reported >= 0 && reported < count ? reported : -1;
    long long mostHeld = most >= 0 ? Overlap(screens[static_cast<std::size_t>(most)], frame) : 0;
    for (int i = 0; i < count; ++i) {
        const long long held = Overlap(screens[static_cast<std::size_t>(i)], frame);
        if (held > mostHeld) {
            most = i;
            mostHeld = held;
        }
    }
    return most;
}

} // namespace quav
