#pragma once

// The header list of the minute table as a picture, for the clipboard after
// the table is printed: the list's own size and font, one line of text per
// line of the list from the top, on a white ground.

#include "platform/Picture.h"

#include <string>
#include <vector>

class QWidget;

namespace quav::tables {

// Lines below the list's bottom are cut, as on screen. A list that has not
// been laid out yet (no size) gets the size its lines need.
platform::Picture HeaderListPicture(const QWidget &list, const std::vector<std::string> &lines);

} // namespace quav::tables
