// A schedule made with New: its header comes from the properties dialog's
// exchange record, its minutes start as baseline sleep, and it is lit and
// modelled once before the window first draws it.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"

#include <cmath>

namespace quav {

Schedule::NewScheduleRequest Schedule::NewScheduleFromDialog(const AppState &app)
{
    return {app.EditHeader, app.SchedProperties.chkDST, app.SchedProperties.lblZDelta};
}

void Schedule::SetUpNewSchedule()
{
    const NewScheduleRequest request =
        PendingNewSchedule ? *PendingNewSchedule : NewScheduleFromDialog(m_app);
    PendingNewSchedule.reset();
    // The model run below starts a new schedule's body clock from the bed
    // time; the drawing pass that ends the run ends the set-up.
    m_app.NewSchedule = true;

    Header = request.Header;
    FileSpec = PublicStuff::StartFolder(m_app) + RTrim(Header.Name.text()) + ".qsc";
    FileName = FileSpec;
    nDays = Header.Days;
    MaxE = MaxEFor(nDays);
    if (Header.Version >= 0) {
        ZDelta = static_cast<float>(Val(request.ZuluDeltaText));
        // A fractional zone is kept in hundredths of an hour.
        if (ZDelta != std::floor(ZDelta))
            skipOnFailure([&] { Header.ZuluDelta = CInt(ZDelta * 100.0); });
    }
    NonCrewWork = false;
    Status.redim(1, MaxE);
    SleepSourceIndex.redim(1, MaxE);
    WorkSourceIndex.redim(1, MaxE);
    // Daylight-saving time as the planner set it, before the lead-in's
    // nights are laid out at the bed time on that clock.
    DST = request.DST;
    if (DST == 1)
        for (auto &w : Status.data())
            w = static_cast<std::int16_t>(w | Flag::DST);
    skipOnFailure([&] { SetBaselineSleep(); });
    if (Header.Version > 0)
        skipOnFailure([&] { GetDaylight(); });
    skipOnFailure([&] {
        SetDefaultModel();
        ModelIt();
    });
    SchChanged = true;
}

} // namespace quav
