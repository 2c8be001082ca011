#pragma once

// The automatic-sleep settings as the "Auto Sleep Options" dialog holds them:
// the texts of its combo boxes and the states of its option pairs, kept for
// the whole run. The baseline sleep, the automatic sleep estimate, the day
// clock, the XML schedule writer, the configurations and the user settings
// read and write this object whether or not the dialog is shown; the Qt
// dialog only shows and edits it. Texts stay exactly as typed or picked:
// readers convert them when they use them.

#include <array>
#include <string>
#include <vector>

namespace quav {

struct AutoSleepOptions
{
    // Design texts: the state before any load, configuration or settings file.
    std::string BedTime = "2200";                  // "Normal bedtime", hhmm
    std::string CommuteTime = "1";                 // "Commute time (Hrs)"
    std::string MinSleep = "60";                   // "Minimum sleep duration (Mins)"
    std::string MaxWDSleep = "8";                  // "Maximum work day sleep (Hrs)"
    std::string MaxRDSleep = "8";                  // "Maximum rest day sleep (Hrs)"
    std::array<std::string, 2> FZ{"1200", "2000"}; // "Forbidden zone" start, end (hhmm)
    // "Sleep schedule time zone": TZ[0] "Base", TZ[1] "Local"; exactly one on.
    std::array<bool, 2> TZ{true, false};
    // "Period for Auto Sleep calculation": Period[0] "Entire schedule",
    // Period[1] "Selected days". Kept and saved, never used by the estimate.
    std::array<bool, 2> Period{true, false};
    std::string sDay = "0";
    std::string eDay = "0";
    // Day numbers " 0" .. " n-1" of the active schedule, rebuilt at each
    // showing of the dialog over a schedule window.
    std::vector<std::string> DayList;
    bool DaySelectVisible = false;

    // Combo box lists, filled by Form_Load.
    std::vector<std::string> BedTimeList;
    std::vector<std::string> CommuteTimeList;
    std::vector<std::string> MinSleepList;
    std::vector<std::string> MaxWDSleepList;
    std::vector<std::string> MaxRDSleepList;
    std::array<std::vector<std::string>, 2> FZList;

    // Values kept at activation for Cancel.
    bool P0Val = true;
    bool TZ0Val = true;
    std::string sDayVal, eDayVal, BedTimeVal, CommuteTimeVal, MinSleepVal, MaxWDSleepVal,
        MaxRDSleepVal, FZ0Val, FZ1Val;

    // Fills the lists ("0000".."2300", "0".."6", the minimum-sleep choices,
    // "6".."14") keeping the typed texts of FZ, CommuteTime and MinSleep.
    // Running it again gives the same result.
    void Form_Load();
    // The configuration in force: bed time and both maximum sleep lengths as
    // plain decimal numbers (a bed time of 600 gives "600").
    void ApplyConfiguration(long bedTime, long maxSleepHours);
    // "Restore default values".
    void SetDefaults();
    void SaveEntryVals();
    void RestoreEntryVals();
    // The day lists for a schedule of nDays days; an empty start day becomes
    // "0" and an empty end day the last day of the list.
    void SetDayLists(int nDays);
    // The day check of Apply with "Selected days" for a schedule of nDays
    // days: start and end (texts read as numbers, 0 when none) lie within
    // 0..nDays-1 and the end is not before the start.
    bool CheckDays(int nDays) const;

    // True when the day clock of the estimate is the base clock.
    bool BaseClock() const { return TZ[0]; }
};

} // namespace quav
