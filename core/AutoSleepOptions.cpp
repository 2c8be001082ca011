/*
 * Keeps the automatic-sleep settings as the texts and option flags a dialog shows, together with
 * the lists it offers. Form_Load and SetDayLists fill the lists, while SetDefaults and
 * ApplyConfiguration set the values. SaveEntryVals takes a copy that RestoreEntryVals puts back,
 * so it has to run first. CheckDays tests the chosen days against the length of the schedule.
 */
#include "core/AutoSleepOptions.h"

#include "core/Convert.h"

namespace quav {

namespace {

// Both ends are included: Hours(6, 14) gives nine entries, "6" to "14".
std::vector<std::string> Hours(int from, int to)
{
    std::vector<std::string> list;
    for (int h = from; h <= to; ++h)
        list.push_back(std::to_string(h));
    return list;
}

} // namespace

void AutoSleepOptions::Form_Load()
{
    BedTimeList.clear();
    FZList[0].clear();
    FZList[1].clear();
    // Steps of 100 give whole hours as four-digit clock texts, 24 in all, from "0000" to "2300".
    for (int h = 0; h <= 2300; h += 100) {
        const std::string clock = FormatNumber(h, "0000");
        BedTimeList.push_back(clock);
        FZList[0].push_back(clock);
        FZList[1].push_back(clock);
    }
    CommuteTimeList = Hours(0, 6);
    MinSleepList = {"0", "5", "10", "20", "30", "60", "90", "120", "180", "240"};
    MaxWDSleepList = Hours(6, 14);
    MaxRDSleepList = Hours(6, 14);
}

// One limit serves both kinds of day; the other settings keep their values.
void AutoSleepOptions::ApplyConfiguration(long bedTime, long maxSleepHours)
{
    BedTime = std::to_string(bedTime);
    MaxWDSleep = std::to_string(maxSleepHours);
    MaxRDSleep = std::to_string(maxSleepHours);
}

void AutoSleepOptions::SetDefaults()
{
    Period = {true, false};
    TZ = {true, false};
    DaySelectVisible = false;
    sDay = "0";
    eDay = "max";
    BedTime = "2300";
    CommuteTime = "1";
    MinSleep = "60";
    MaxWDSleep = "8";
    MaxRDSleep = "8";
    FZ = {"1300", "1900"};
    // The dialog's defaults end on "Local", unlike its design state.
    TZ = {false, true};
}

void AutoSleepOptions::SaveEntryVals()
{
    // Only the first flag of each pair is kept, since restoring sets the second to its opposite.
    P0Val = Period[0];
    TZ0Val = TZ[0];
    sDayVal = sDay;
    eDayVal = eDay;
    BedTimeVal = BedTime;
    CommuteTimeVal = CommuteTime;
    MinSleepVal = MinSleep;
    MaxWDSleepVal = MaxWDSleep;
    MaxRDSleepVal = MaxRDSleep;
    FZ0Val = FZ[0];
    FZ1Val = FZ[1];
}

void AutoSleepOptions::RestoreEntryVals()
{
    Period = {P0Val, !P0Val};
    TZ = {TZ0Val, !TZ0Val};
    sDay = sDayVal;
    eDay = eDayVal;
    BedTime = BedTimeVal;
    CommuteTime = CommuteTimeVal;
    MinSleep = MinSleepVal;
    MaxWDSleep = MaxWDSleepVal;
    MaxRDSleep = MaxRDSleepVal;
    FZ[0] = FZ0Val;
    FZ[1] = FZ1Val;
}

void AutoSleepOptions::SetDayLists(int nDays)
{
    DayList.clear();
    // Days count from 0: with nDays 3 the entries are " 0", " 1" and " 2". Choices already made
    // are kept even when they lie outside the new list.
    for (int d = 0; d < nDays; ++d)
        DayList.push_back(" " + std::to_string(d));
    if (sDay.empty())
        sDay = "0";
    if (eDay.empty() && !DayList.empty())
        eDay = DayList.back();
}

// Both days must lie in 0 to nDays - 1 and the end must not precede the start. With nDays 3, days
// 1 to 1 pass and 2 to 1 fail; with nDays 0 nothing passes.
bool AutoSleepOptions::CheckDays(int nDays) const
{
    const double start = Val(sDay);
    const double end = Val(eDay);
    bool ok = true;
    if (start < 0 || end < 0)
        ok = false;
    if (start > nDays - 1 || end > nDays - 1)
        ok = false;
    if (end < start)
        ok = false;
    return ok;
}

} // namespace quav
