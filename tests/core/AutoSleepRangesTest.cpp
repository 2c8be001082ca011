// What each box of the automatic-sleep options takes: the leading number of
// the text within a day (a clock time, hours or minutes), the commute as a
// whole number of hours.

#include "core/AutoSleepRanges.h"

#include "core/AppState.h"
#include "core/StandardConfigs.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

TEST(AutoSleepRanges, EachBoxTakesValuesWithinADay)
{
    struct Case
    {
        AutoSleepBox box;
        const char *text;
        bool usable;
    };
    using B = AutoSleepBox;
    // A negative clock time is refused before rounding, since -0.4 would otherwise round to an
    // acceptable 0. Hours are not rounded at all: 24.001 is already too much. The commute is
    // stricter about its text than the other boxes: "9.5 hours" passes as a maximum sleep, while
    // "1h" and an empty commute are refused. Values too large for an integer, or even for a double
    // such as 1e400, must end in a refusal and not in an overflow.
    const Case cases[] = {
        // Clock times: the leading number, rounded, from 0000 to 2359.
        {B::BedTime, "2300", true},
        {B::BedTime, "0", true},
        {B::BedTime, "2359", true},
        {B::BedTime, "2359.4", true},
        {B::BedTime, "2359.5", false}, // rounds to 2360: past the day
        {B::BedTime, "2400", false},
        {B::BedTime, "-1", false},
        {B::BedTime, "-0.4", false},
        {B::BedTime, "3579139400", false},
        {B::BedTime, "1e300", false},
        {B::BedTime, "", true},      // no number: 0, midnight
        {B::BedTime, "late", true},  // likewise
        {B::BedTime, "22:30", true}, // 22
        {B::FZStart, "1e10", false},
        {B::FZStart, "1300", true},
        {B::FZEnd, "-5", false},
        {B::FZEnd, "2359", true},
        // Hours from 0 to 24.
        {B::MaxRDSleep, "8", true},
        {B::MaxRDSleep, "24", true},
        {B::MaxRDSleep, "24.001", false},
        {B::MaxRDSleep, "0", true},
        {B::MaxRDSleep, "-0.5", false},
        {B::MaxRDSleep, "35791394", false},
        {B::MaxRDSleep, "40000000", false},
        {B::MaxRDSleep, "", true},
        {B::MaxWDSleep, "1e10", false},
        {B::MaxWDSleep, "9.5 hours", true},
        // Minutes from 0 to 1440.
        {B::MinSleep, "1440", true},
        {B::MinSleep, "1441", false},
        {B::MinSleep, "-1", false},
        {B::MinSleep, "1e300", false},
        {B::MinSleep, "60", true},
        // The commute: the whole text a number of hours from 0 to 24.
        {B::CommuteTime, "1", true},
        {B::CommuteTime, " +1.5 ", true},
        {B::CommuteTime, "24", true},
        {B::CommuteTime, "24.5", false},
        {B::CommuteTime, "-1", false},
        {B::CommuteTime, "1e10", false},
        {B::CommuteTime, "-1e10", false},
        {B::CommuteTime, "1e400", false},
        {B::CommuteTime, "", false},
        {B::CommuteTime, "1h", false},
    };
    for (const Case &c : cases) {
        // An empty message is the sign that the text can be used, so the table needs only a yes or
        // no. The wording is checked in the next test.
        const std::string message = AutoSleepTextError(c.box, c.text);
        EXPECT_EQ(message.empty(), c.usable)
            << static_cast<int>(c.box) << " \"" << c.text << "\": " << message;
    }
}

TEST(AutoSleepRanges, TheMessageNamesTheBoxTheTextAndTheRange)
{
    struct Case
    {
        AutoSleepBox box;
        std::string text;
        std::string message;
    };
    // Repeats a text of several bytes, which the fill constructor of std::string cannot do because
    // it repeats a single char.
    const auto repeated = [](const std::string &text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // The messages are compared whole, so a changed label, range or quotation mark fails here. The
    // shortened texts keep 24 characters and add "...". In the last row 30 two-byte letters make
    // 60 bytes, and the cut keeps 24 letters, or 48 bytes; a limit counted in bytes would stop
    // after 12 letters.
    const Case cases[] = {
        {AutoSleepBox::BedTime, "3579139400",
         "Normal bedtime \"3579139400\" cannot be used: it takes a clock time from 0000 to 2359."},
        {AutoSleepBox::CommuteTime, "1e10",
         "Commute time (Hrs) \"1e10\" cannot be used: it takes hours within a day, from 0 to 24."},
        {AutoSleepBox::MinSleep, "-1",
         "Minimum sleep duration (Mins) \"-1\" cannot be used: it takes minutes within a day, "
         "from 0 to 1440."},
        {AutoSleepBox::MaxWDSleep, "25",
         "Maximum work day sleep (Hrs) \"25\" cannot be used: it takes hours within a day, from "
         "0 to 24."},
        {AutoSleepBox::MaxRDSleep, "40000000",
         "Maximum rest day sleep (Hrs) \"40000000\" cannot be used: it takes hours within a day, "
         "from 0 to 24."},
        {AutoSleepBox::FZStart, "2400",
         "Forbidden zone start \"2400\" cannot be used: it takes a clock time from 0000 to 2359."},
        {AutoSleepBox::FZEnd, "9999",
         "Forbidden zone end \"9999\" cannot be used: it takes a "
         "clock time from 0000 to 2359."},
        // A long text is named by its start.
        {AutoSleepBox::BedTime, std::string(40, '9'),
         "Normal bedtime \"999999999999999999999999...\" cannot be used: it takes a clock time "
         "from 0000 to 2359."},
        // Its start is counted in characters, and never ends inside one.
        {AutoSleepBox::CommuteTime, repeated("\xC3\xA9", 30),
         "Commute time (Hrs) \"" + repeated("\xC3\xA9", 24) +
             "...\" cannot be used: it takes hours within a day, from 0 to 24."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoSleepTextError(c.box, c.text), c.message);
}

TEST(AutoSleepRanges, TheFirstUnusableBoxInTheDialogsOrder)
{
    AutoSleepOptions o;
    // Options in their design state have nothing to refuse, so the refusal further down comes from
    // the two texts set next.
    EXPECT_FALSE(FirstUnusableAutoSleepText(o));
    // Two boxes are made unusable at once, the later one in the dialog's order being set first.
    // The result must be the maximum work day sleep, which shows that the order of the boxes
    // decides and not the order of the edits.
    o.FZ[1] = "2400";
    o.MaxWDSleep = "99";
    const auto refusal = FirstUnusableAutoSleepText(o);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->box, AutoSleepBox::MaxWDSleep);
    // A search with rfind from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the range text to the test above.
    EXPECT_EQ(refusal->message.rfind("Maximum work day sleep (Hrs) \"99\"", 0), 0u);
    // The check that throws looks at the one box it is given. FZEnd holds 2400 and throws, while
    // FZStart still holds its design value 1200 and passes although two other boxes are unusable.
    EXPECT_THROW(RequireUsableAutoSleepText(o, AutoSleepBox::FZEnd), std::runtime_error);
    EXPECT_NO_THROW(RequireUsableAutoSleepText(o, AutoSleepBox::FZStart));
}

TEST(AutoSleepRanges, DefaultsListsAndEveryStandardConfigurationAreUsable)
{
    AutoSleepOptions o;
    o.Form_Load();
    // An empty list would let the loops below pass without checking a single entry, so each list
    // must first prove to have some.
    for (const auto *list : {&o.BedTimeList, &o.CommuteTimeList, &o.MinSleepList, &o.MaxWDSleepList,
                             &o.MaxRDSleepList, &o.FZList[0], &o.FZList[1]})
        EXPECT_FALSE(list->empty());
    for (const std::string &t : o.BedTimeList)
        EXPECT_EQ(AutoSleepTextError(AutoSleepBox::BedTime, t), "");
    for (const std::string &t : o.CommuteTimeList)
        EXPECT_EQ(AutoSleepTextError(AutoSleepBox::CommuteTime, t), "");
    for (const std::string &t : o.MinSleepList)
        EXPECT_EQ(AutoSleepTextError(AutoSleepBox::MinSleep, t), "");
    for (const std::string &t : o.MaxRDSleepList)
        EXPECT_EQ(AutoSleepTextError(AutoSleepBox::MaxRDSleep, t), "");
    // The defaults replace the design values, so the whole set of boxes is checked again, this
    // time together.
    o.SetDefaults();
    EXPECT_FALSE(FirstUnusableAutoSleepText(o));

    // A configuration sets the bed time and both maximum sleeps; before one
    // is applied the configuration in force is all zero.
    test::TestPlatform ui;
    AppState app{ui};
    // Bed time and maximum sleep are both 0 here, the lowest value their ranges allow. A range
    // starting above 0 would refuse the options before a configuration is chosen.
    app.AutoSlp.ApplyConfiguration(app.CurrentConfig.BedTimeHHMM, app.CurrentConfig.MaxSleep);
    EXPECT_FALSE(FirstUnusableAutoSleepText(app.AutoSlp));
    // The same AppState takes the configurations one after another, and its options are checked
    // after each load. The index is added to a failure to tell which configuration brought an
    // unusable value.
    for (int i = 0; i < StandardConfigCount; ++i) {
        LoadCCF(app, i);
        EXPECT_FALSE(FirstUnusableAutoSleepText(app.AutoSlp)) << i;
    }
}

} // namespace
} // namespace quav
