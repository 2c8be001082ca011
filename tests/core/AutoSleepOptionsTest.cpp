// The automatic-sleep settings store: lists, defaults, configuration and the
// values kept for Cancel.

#include "core/AutoSleepOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quav {
namespace {

// Form_Load runs twice on one object because a load that appended to its lists would then leave 48
// bed times instead of 24. The set has the same size as the list, so no hour appears twice.
TEST(AutoSleepOptions, ListsAreFilledOnceHoweverOftenTheyLoad)
{
    AutoSleepOptions o;
    // None of these texts is an entry of its list: the clock lists hold whole hours, and 2.5 and
    // 45 are missing from the commute and minimum-sleep lists. A load that snapped a text to a
    // list entry would therefore be noticed below.
    o.FZ = {"1130", "1945"};
    o.CommuteTime = "2.5";
    o.MinSleep = "45";
    o.Form_Load();
    o.Form_Load();
    EXPECT_EQ(o.BedTimeList.size(), 24u);
    EXPECT_EQ(std::set<std::string>(o.BedTimeList.begin(), o.BedTimeList.end()).size(), 24u);
    EXPECT_EQ(o.BedTimeList.front(), "0000");
    EXPECT_EQ(o.BedTimeList[9], "0900");
    EXPECT_EQ(o.BedTimeList.back(), "2300");
    EXPECT_EQ(o.FZList[0], o.BedTimeList);
    EXPECT_EQ(o.FZList[1], o.BedTimeList);
    EXPECT_EQ(o.CommuteTimeList, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(o.MinSleepList, (std::vector<std::string>{"0", "5", "10", "20", "30", "60", "90",
                                                        "120", "180", "240"}));
    EXPECT_EQ(o.MaxWDSleepList.front(), "6");
    EXPECT_EQ(o.MaxRDSleepList.back(), "14");
    EXPECT_EQ(o.MaxRDSleepList.size(), 9u);
    // Typed texts survive the load.
    EXPECT_EQ(o.FZ[0], "1130");
    EXPECT_EQ(o.FZ[1], "1945");
    EXPECT_EQ(o.CommuteTime, "2.5");
    EXPECT_EQ(o.MinSleep, "45");
}

TEST(AutoSleepOptions, DesignStateDefaultsAndConfiguration)
{
    AutoSleepOptions o;
    EXPECT_EQ(o.BedTime, "2200");
    EXPECT_EQ(o.FZ[0], "1200");
    EXPECT_EQ(o.FZ[1], "2000");
    EXPECT_TRUE(o.BaseClock());

    o.SetDefaults();
    EXPECT_EQ(o.BedTime, "2300");
    EXPECT_EQ(o.CommuteTime, "1");
    EXPECT_EQ(o.MinSleep, "60");
    EXPECT_EQ(o.MaxWDSleep, "8");
    EXPECT_EQ(o.MaxRDSleep, "8");
    EXPECT_EQ(o.FZ[0], "1300");
    EXPECT_EQ(o.FZ[1], "1900");
    EXPECT_EQ(o.sDay, "0");
    EXPECT_EQ(o.eDay, "max");
    EXPECT_TRUE(o.Period[0]);
    EXPECT_FALSE(o.BaseClock()); // the defaults end on "Local"
    EXPECT_TRUE(o.TZ[1]);

    // The bed time is a number here, so 600 becomes "600" without the leading zero the list
    // entries have. The single maximum of 9 goes to both the work day and the rest day.
    o.ApplyConfiguration(600, 9);
    EXPECT_EQ(o.BedTime, "600");
    EXPECT_EQ(o.MaxWDSleep, "9");
    EXPECT_EQ(o.MaxRDSleep, "9");
}

TEST(AutoSleepOptions, CancelBringsBackTheStateAtActivation)
{
    AutoSleepOptions o;
    o.BedTime = "0100";
    o.TZ = {false, true};
    o.Period = {false, true};
    o.eDay = "3";
    o.SaveEntryVals();
    o.SetDefaults();
    // SetDefaults leaves TZ at "Local", which is also what was saved. Turning it round here makes
    // the check on TZ depend on the restore.
    o.TZ = {true, false};
    o.RestoreEntryVals();
    EXPECT_EQ(o.BedTime, "0100");
    EXPECT_EQ(o.TZ, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(o.Period, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(o.eDay, "3");
    // This box was not edited before the save, so it must come back as the design value 1200 and
    // not as the 1300 of SetDefaults.
    EXPECT_EQ(o.FZ[0], "1200");
    EXPECT_EQ(o.MaxRDSleep, "8");
}

} // namespace
} // namespace quav
