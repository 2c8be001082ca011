#include "core/DialogPlacement.h"

#include <algorithm>

namespace quav {

ScreenPoint QuarterDownPlace(const ScreenRect &area, int frameWidth, int frameHeight)
{
    ScreenPoint at;
    at.x = area.left + (area.width - frameWidth) / 2;
    const int quarter = area.top + area.height / 4;
    const int lowestThatFits = area.top + area.height - frameHeight;
    // A frame taller than the area shows its title bar: its top stays on
    // the screen, its bottom goes below.
    at.y = std::max(area.top, std::min(quarter, lowestThatFits));
    return at;
}

} // namespace quav
