#pragma once

// The rules of the event dialog that do not depend on its widgets: the
// checks of OK, the zone an event with an unknown place takes from the
// events before it, and the place of an event that follows the schedule's
// track.

#include "core/AppState.h"
#include "core/Records.h"
#include "platform/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace quav::EventRules {

// What the dialog holds when OK is clicked.
struct OkInput
{
    std::string dateText;
    std::string timeText;
    std::string description; // the text of the description box, composed
    // What the program put into the description box (the event's own text,
    // a place's name): its characters were not typed.
    std::string shownDescription;
    std::string prompt;   // the grey prompt shown while none is typed
    int kind = -1;        // selected kind option, -1 none
    bool editing = false; // an existing event: no duplicate checks
    int drug = -1;        // selected drug option, -1 none
    std::string doseText;
    std::string changeText;  // time zone change, hours
    std::int32_t minute = 0; // the event's minute index
};

// One refusal: the message box and the control (by object name) that takes
// the focus afterwards.
struct Refusal
{
    std::string text;
    std::string title;
    platform::Icon icon = platform::Icon::None;
    std::string focus;
    bool beep = false; // a typed text refused, as the date and time boxes refuse theirs
};

// The refusals of OK in the order they are shown; empty when the event may
// be stored. Only the time zone change can refuse more than once in one
// click (the change is tested for zero, range and whole hours separately).
std::vector<Refusal> CheckOk(const OkInput &in, const VbArray<EventRecord> &events,
                             std::int16_t eventCount);

// The refusal of a date or time box that holds only blanks: for OK's check
// such a box is empty, so it is refused in that check's words (the date's
// first). Nothing when neither box is blank.
std::optional<Refusal> BlankEntry(const std::string &dateText, const std::string &timeText);

// An event whose place the location tables do not know takes the zone of a
// known earlier event at exactly the same place (or the schedule's own zone
// when it lies before every event at the home position). Returns true when
// the zone stays an estimate. The zone ends up in hours.
bool SettleZuluDelta(EventRecord &event, const ScheduleHeader &header,
                     const VbArray<EventRecord> &events, bool placeUnknown);

// The position of minute m on the active track, or the home position where
// the track has no element for m.
void TrackPosition(const AppState &app, std::int32_t m, double &lat, double &lon);

} // namespace quav::EventRules
