/*
 * Chooses what fits on the vertical scales by plain comparisons, with positions growing downward;
 * no function here keeps state between calls.
 */
#include "view/ScaleLabels.h"

#include <algorithm>
#include <cmath>

namespace quav::view {

std::vector<bool> LabelsClearOfEachOther(const std::vector<double> &centres, double height,
                                         double bottomLimit)
{
    std::vector<bool> drawn(centres.size(), false);
    bool any = false;
    double last = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const double c = centres[i];
        if (c + height / 2 > bottomLimit)
            continue;
        // Distance is measured from the last label drawn, not the last one tried: with height 10
        // and centres 0, 6, 12, the 6 is skipped and 12 is drawn, being 12 away from 0.
        if (any && std::fabs(c - last) < height)
            continue;
        drawn[i] = true;
        any = true;
        last = c;
    }
    return drawn;
}

bool CaptionWhole(double top, double length, double from, double to)
{
    return top >= from && top + length <= to;
}

double SelectorTop(double left, double right, double height, double usualTop, double spareTop,
                   const std::vector<Box> &labels)
{
    const auto clear = [&](double top) {
        const Box selector{left, top, right, top + height};
        return std::none_of(labels.begin(), labels.end(),
                            [&](const Box &b) { return selector.overlaps(b); });
    };
    if (clear(usualTop))
        return usualTop;
    if (clear(spareTop))
        return spareTop;
    // With both places covered, the selector overlaps a label at its usual place.
    return usualTop;
}

} // namespace quav::view
