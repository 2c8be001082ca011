#pragma once

// The labels of the graph's vertical scales in a window of any height: a
// column of numbers keeps only those clear of each other, a turned caption
// shows whole or not at all, and the time-base selector stands where it
// covers no label. Pure computations on lengths in one unit (twips or
// pixels, as the caller's).

#include <vector>

namespace quav::view {

// A column of labels of one height, centred on `centres` in the order they
// are drawn: which of them are drawn. Each one is, when its box keeps clear
// of the box of the label drawn before it (touching edges do not overlap)
// and its bottom is not below `bottomLimit`; the first one only needs the
// limit.
std::vector<bool> LabelsClearOfEachOther(const std::vector<double> &centres, double height,
                                         double bottomLimit);

// A turned caption from `top` down over `length` shows only when it lies
// whole between `from` and `to`.
bool CaptionWhole(double top, double length, double from, double to);

// A rectangle (left, top, right, bottom; right and bottom outside it).
struct Box
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box &o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Where the time-base selector's top goes: at `usualTop` (just above the band
// legend) when the selector, `height` high over the columns `left` to `right`,
// covers none of `labels` there; else at `spareTop` (the band of the day
// labels above the plot) when it covers none there; else at `usualTop`.
double SelectorTop(double left, double right, double height, double usualTop, double spareTop,
                   const std::vector<Box> &labels);

} // namespace quav::view
