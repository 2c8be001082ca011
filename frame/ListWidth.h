#pragma once

// The width a list needs to show its entries whole: a list box, or the
// drop-down list of a combo box, with its vertical scroll bar.

class QAbstractItemView;

namespace quav {

// The widest entry as the view's delegate sizes it, the vertical scroll
// bar and the frame on both sides; an empty view needs only the scroll bar
// and the frame.
int ListWidthForEntries(const QAbstractItemView &view);

} // namespace quav
