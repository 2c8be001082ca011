#include "core/DetailsButton.h"

#include <cmath>

namespace quav {

DashboardSize ToggleDetails(const std::string &tag, double top, double height, double detailsTop,
                            double detailsHeight, double buttonHeight, double tppY)
{
    DashboardSize d;
    const double bottom = std::round(top + height);
    if (tag == "S") {
        d.caption = "v Hide v";
        d.height = detailsHeight + detailsTop + buttonHeight + 3 * tppY;
        d.top = bottom - d.height;
        // The grown dashboard stays five pixels below the top of the graph;
        // its bottom edge moves down instead.
        if (d.top < 5 * tppY)
            d.top = 5 * tppY;
        d.detailsVisible = true;
        d.tag = "L";
    } else {
        d.caption = "^ Details ^";
        d.height = detailsTop + buttonHeight;
        d.top = bottom - d.height;
        d.detailsVisible = false;
        d.tag = "S";
    }
    d.buttonTop = d.height - buttonHeight - 3 * tppY;
    return d;
}

} // namespace quav
