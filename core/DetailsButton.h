#pragma once

// The dashboard's details button: it opens the details grid below the flags
// and closes it again, keeping the dashboard's bottom edge where it is
// (unless opening would push the top above the graph's top margin).

#include <string>

namespace quav {

struct DashboardSize
{
    double top = 0; // twips on the graph surface
    double height = 0;
    std::string caption; // the button's caption
    std::string tag;     // "S" details hidden, "L" shown
    bool detailsVisible = false;
    double buttonTop = 0; // the button's top inside the dashboard
};

// The size after a click on the button: from the dashboard's tag, top and
// height, the grid's top and height inside it, the button's height and the
// screen's pixel height (twips).
DashboardSize ToggleDetails(const std::string &tag, double top, double height, double detailsTop,
                            double detailsHeight, double buttonHeight, double tppY);

} // namespace quav
