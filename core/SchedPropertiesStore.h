#pragma once

// The values of the schedule properties dialog that other code reads while
// the dialog is closed: the schedule window's set-up and the model run read
// the daylight-saving and phase-shift boxes and the origin's zulu delta; a
// schedule's GetProperties fills the start date and the daylight-saving box.
// The Qt dialog (frame/SchedProperties.h) shows and edits this object.

#include <cstdint>
#include <string>

namespace quav {

struct SchedPropertiesStore
{
    // "Daylight Savings Time": daylight-saving time in force at the start (0 or 1).
    std::int16_t chkDST = 0;
    // chkDST as it was when the dialog was filled for an existing schedule;
    // the schedule compares it with chkDST after OK.
    std::int16_t cDST = 0;
    // "Automatic phase shift enabled" (0 or 1); ticked until changed.
    std::int16_t optPhaseShift = 1;
    // Start date as date text ("MM/dd/yyyy").
    std::string DateStart;
    // The origin's zulu delta in hours as shown (shortest decimal text).
    std::string lblZDelta;
    // True when the dialog was last left with Cancel.
    bool Canceled = false;
};

} // namespace quav
