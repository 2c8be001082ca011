#pragma once

// The cursor's page turning and its caption readout, apart from any widget:
// the schedule window applies them at every cursor move.

#include <cstdint>
#include <string>

namespace quav {
struct AppState;
class Schedule;
} // namespace quav

namespace quav::view {

// Turns the page by whole pages until it shows minute m (1 to maxE), stopping
// at the first page (starting at minute 1) and at the last one (flush with
// maxE). Returns the new page start and the minute the cursor line shows,
// which is m itself.
struct PageTurn
{
    std::int32_t Dep1 = 1;
    std::int32_t lineMinute = 1;
    bool turned = false;
};
PageTurn TurnPage(std::int32_t dep1, std::int32_t printSpan, std::int32_t maxE, std::int32_t m);

// The hour the scroll bar shows for a page start (minute 60 h + 1 begins hour h).
std::int32_t HourOfPage(std::int32_t dep1);

// The position text of minute m on the schedule's track ("  38° 52' N 77° 2' W"),
// empty when the schedule does not use its location or the track lacks m.
// lat and lon receive the coordinates formatted.
std::string LatLonText(const Schedule &s, std::int32_t m, double &lat, double &lon);

// The window caption at CursorMinute: file name, time in the time base in
// force, sleep and work state, effectiveness (and reservoir when it is the
// right-axis curve), position, and an instruction in brackets. Sets the
// program's current folder to the schedule's, as every file-name lookup does.
std::string CaptionText(AppState &app, Schedule &s, const std::string &instruct, double &lat,
                        double &lon);

// The window caption while the window shows its minute table: the schedule's
// name and its start date ("NightOps -- 01/05/2027").
std::string TableCaptionText(const Schedule &s);

} // namespace quav::view
