// Deferred model runs: arming and stopping the main window's reminder,
// running the model on request, and taking in new parameters or the grid
// editor's status words.

#include "core/RecalcControl.h"
#include "core/Schedule.h"

namespace quav {

void Schedule::CancelRecalc()
{
    StopRecalcReminder();
    RecalcNeeded = false;
}

void Schedule::StopRecalcReminder()
{
    if (m_app.recalcControl)
        m_app.recalcControl->StopReminder();
}

void Schedule::EnableRecalc()
{
    if (RecalcNeeded) {
        if (m_app.recalcControl)
            m_app.recalcControl->StartReminder();
    } else {
        CancelRecalc();
    }
    m_app.ui.processEvents();
}

void Schedule::Recalc()
{
    if (!SchChanged)
        return;
    view().HideEditMarks();
    if (m_app.recalcControl)
        m_app.recalcControl->DisableMenu();
    ModelIt();
    // Not the view switch: after a failed run the schedule still waits for
    // one, and the switch would make it again, and fail again, without end.
    view().ShowChosenView();
}

void Schedule::ChangeModel()
{
    Header.Model = m_app.CurrentModel;
    DisChanged = true;
    SchChanged = true;
    ModelIt();
}

bool Schedule::RetrieveStatus()
{
    const VbArray<std::int16_t> &active = m_app.ActiveStatus;
    // The grid editor works on a copy of this schedule's minutes; a copy of
    // another length is not taken.
    if (MaxE < FirstMinute || active.lower() != Status.lower() || active.upper() != Status.upper())
        return true;
    bool same = true;
    for (std::int32_t m = FirstMinute; m <= MaxE; ++m) {
        if (Status[m] != active[m]) {
            same = false;
            break;
        }
    }
    if (same)
        return true;
    Status = active;
    ModelIt();
    SchChanged = true;
    DisChanged = true;
    return false;
}

} // namespace quav
