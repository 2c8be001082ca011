#pragma once

// The time bases and their captions: the one table every writer of
// AppState::TimeBase takes the caption from, so the axis never shows a
// caption that disagrees with the clock in force.

#include <cstdint>
#include <string>

namespace quav {

struct DisplayState;

// "Base" (0), "Local" (1), "Zulu" (2), "Mission" (3); "" for other codes.
const char *TimeBaseCaptionOf(int code);

// TimeBase := code and TimeBaseCaption from the table.
void SetTimeBase(DisplayState &app, std::int16_t code);

} // namespace quav
