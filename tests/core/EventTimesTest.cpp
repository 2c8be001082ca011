// The event dialog's clocks: entry texts to minute indices on the base,
// local and Zulu clocks, the readouts of a minute, the date and hour lists,
// and the one-hour shift of a local entry. Every expected value is worked
// by hand for a three-day schedule starting Monday 2 March 2026 (minute 4321
// is 03/02/2026 00:00 base; the last minute, MaxE, is 8640).

#include "core/EventTimes.h"
#include "core/Convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using namespace EventTimes;

Clock clockWith(float h, float e = 0, bool baseDst = false, bool eventDst = false)
{
    Clock c;
    c.StartDate = DateSerial(2026, 3, 2);
    c.Days = 3;
    c.H = h;
    c.E = e;
    c.BaseDST = baseDst;
    c.EventDST = eventDst;
    return c;
}

TEST(EventTimes, EntryTextsGiveTheMinuteOnEachClock)
{
    const struct
    {
        const char *what;
        Clock clock;
        int entry;
        const char *date;
        const char *time;
        std::int32_t minute;
    } cases[] = {
        // 03/03 14:35 is 1 day + 875 minutes after the start: 4321 + 2315.
        {"base", clockWith(-5), Base, "03/03/2026", "14:35", 6636},
        {"base, marks ignored", clockWith(-5), Base, "03/03/2026++", "14:35b", 6636},
        // Base times read one hour late under daylight-saving time at the start.
        {"base under BaseDST", clockWith(-5, 0, true), Base, "03/03/2026+", "14:35+", 6576},
        {"08:00+ is 07:00 standard", clockWith(-5, 0, true), Base, "03/02/2026+", "08:00+",
         4321 + 420},
        // E - H = 3: 12:00 local is 09:00 base (4321 + 1440 + 540).
        {"local", clockWith(-5, -2), Local, "03/03/2026", "12:00", 6301},
        {"local with the box, text moved", clockWith(-5, -2, false, true), Local, "03/03/2026+",
         "13:00+", 6301},
        {"local list date picked twice marked", clockWith(-5, -2, false, true), Local,
         "03/03/2026++", "13:00+", 6301},
        // Zulu is base - H: 14:35z with H = 5 is 19:35 base.
        {"zulu H 5", clockWith(5), Zulu, "03/03/2026z", "14:35z", 6936},
        // H = 5.5 (stored as 550) is 5 h 30 min.
        {"zulu H 5.5", clockWith(5.5f), Zulu, "03/03/2026z", "14:35z", 6966},
        {"single-digit hour", clockWith(-5), Base, "03/03/2026", "7:30", 4321 + 1440 + 450},
        {"before the schedule", clockWith(-5), Base, "02/27/2026", "00:00", 4321 - 3 * 1440},
        {"after the schedule", clockWith(-5), Base, "03/05/2026", "00:01", 8641 + 1},
    };
    for (const auto &c : cases) {
        const Conversion r = EntryToMinute(c.clock, c.entry, c.date, c.time);
        EXPECT_EQ(r.reading, Reading::Converted) << c.what;
        EXPECT_EQ(r.minute, c.minute) << c.what;
    }
}

TEST(EventTimes, TextsThatFormNoInstantConvertToNothing)
{
    // The text at fault is named, so that the refusal can name it: the
    // date when it does not read as a day on its own, else the time.
    const struct
    {
        const char *date;
        const char *time;
        Reading reading;
        bool dateUnreadable;
    } cases[] = {
        {"", "14:35", Reading::Empty, true},
        {"   ", "14:35", Reading::Empty, true},
        {"   ", "", Reading::Empty, true},
        {"03/03/2026", "   ", Reading::Empty, false},
        {"March", "14:35", Reading::NoDigit, true},
        {"03/03/2026", "+z", Reading::NoDigit, false},
        {"03/03/2026", "25:99", Reading::Unreadable, false},
        {"03/03/2026", "24:00", Reading::Unreadable, false},
        {"03/03/2026", "12:60", Reading::Unreadable, false},
        {"03/03/2026", "1435", Reading::Unreadable, false},
        {"13/45/2026", "10:00", Reading::Unreadable, true},
        {"13/45/2026", "25:99", Reading::Unreadable, true},
        {"2026", "10:00", Reading::Unreadable, true},
        {"03/03/2026+", "10:61+", Reading::Unreadable, false},
    };
    for (const auto &c : cases) {
        const Conversion r = EntryToMinute(clockWith(-5), Base, c.date, c.time);
        EXPECT_EQ(r.reading, c.reading) << c.date << " " << c.time;
        EXPECT_EQ(r.dateUnreadable, c.dateUnreadable) << c.date << " " << c.time;
    }
}

TEST(EventTimes, TheDateBoxReadsADayAloneAndAnyDayIsHeldInsideTheSchedule)
{
    // A date box that holds more than a day names the date as the text at
    // fault, whatever the time box holds; a readable day, however far from
    // the schedule, converts and is held at the schedule's end on its side
    // (late only past the last minute, 8640).
    const struct
    {
        const char *date;
        const char *time;
        Reading reading;
        bool dateAtFault;
        std::int32_t held; // the minute once held inside the schedule
        bool late;
    } cases[] = {
        {"03/05/2024 07:00", "10:00", Reading::Unreadable, true, 0, false},
        {"2024-03-05T10:00", "10:00", Reading::Unreadable, true, 0, false},
        {"03/03/2026 14:35", "14:35", Reading::Unreadable, true, 0, false},
        {"03/03/2026 00:00", "14:35", Reading::Unreadable, true, 0, false},
        {"   ", "12:10", Reading::Empty, true, 0, false},
        {"03/03/2026", "   ", Reading::Empty, false, 0, false},
        {"01/01/9999", "10:00", Reading::Converted, false, 8640, true},
        {"01/01/2500", "10:00", Reading::Converted, false, 8640, true},
        {"01/01/0100", "10:00", Reading::Converted, false, 1, false},
        {"2026-03-03", "14:35", Reading::Converted, false, 6636, false},
        {"03/03/2026", "14:35", Reading::Converted, false, 6636, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        // On every clock: the Zulu and local shifts must not carry a far
        // date across to the other side.
        for (int entry : {Base, Local, Zulu}) {
            const Clock clock = clockWith(5.5f, -9, true, true);
            const Conversion r = EntryToMinute(clock, entry, c.date, c.time);
            EXPECT_EQ(r.reading, c.reading) << entry;
            EXPECT_EQ(r.dateUnreadable, c.dateAtFault) << entry;
            if (r.reading != Reading::Converted)
                continue;
            bool late = !c.late;
            HoldInside(clock, r.minute, late);
            EXPECT_EQ(late, c.late) << entry;
        }
        const Conversion base = EntryToMinute(clockWith(-5), Base, c.date, c.time);
        if (base.reading != Reading::Converted)
            continue;
        bool late = !c.late;
        EXPECT_EQ(HoldInside(clockWith(-5), base.minute, late), c.held);
        EXPECT_EQ(late, c.late);
    }
}

TEST(EventTimes, ReadoutsShowTheMinuteOnAllThreeClocks)
{
    // Minute 6301 is 03/03 09:00 base.
    Readouts r = MinuteReadouts(clockWith(-5, -2), 6301);
    EXPECT_EQ(r.bDate, "03/03/2026");
    EXPECT_EQ(r.bTime, "09:00");
    EXPECT_EQ(r.lDate, "03/03/2026");
    EXPECT_EQ(r.lTime, "12:00");
    EXPECT_EQ(r.zDate, "03/03/2026z");
    EXPECT_EQ(r.zTime, "14:00z");

    // Daylight-saving time at the start moves base times, at the event the
    // local ones.
    r = MinuteReadouts(clockWith(-5, -2, true, true), 6301);
    EXPECT_EQ(r.bTime, "10:00+");
    EXPECT_EQ(r.bDate, "03/03/2026+");
    EXPECT_EQ(r.lTime, "13:00+");
    EXPECT_EQ(r.lDate, "03/03/2026+");
    EXPECT_EQ(r.zTime, "14:00z") << "Zulu never moves";

    // H = 5.5: Zulu is base - 5 h 30 min, across midnight.
    r = MinuteReadouts(clockWith(5.5f), 4321 + 120);
    EXPECT_EQ(r.zDate, "03/01/2026z");
    EXPECT_EQ(r.zTime, "20:30z");

    // Each readout converts back to its minute.
    for (int entry : {Base, Local, Zulu}) {
        const Clock c = clockWith(5.5f, 3, true, true);
        const Readouts back = MinuteReadouts(c, 7000);
        EXPECT_EQ(EntryToMinute(c, entry, back.date(entry), back.time(entry)).minute, 7000)
            << entry;
    }
}

TEST(EventTimes, MinutesAreHeldInsideTheSchedule)
{
    bool late = false;
    EXPECT_EQ(HoldInside(clockWith(0), 8640, late), 8640);
    EXPECT_FALSE(late);
    EXPECT_EQ(HoldInside(clockWith(0), 8641, late), 8640);
    EXPECT_TRUE(late);
    EXPECT_EQ(HoldInside(clockWith(0), 0, late), 1);
    EXPECT_FALSE(late);
    EXPECT_EQ(HoldInside(clockWith(0), -500, late), 1);
}

TEST(EventTimes, DateListsFollowTheEntryClock)
{
    using List = std::vector<std::string>;
    // East of base the Zulu list starts the day before the schedule.
    EXPECT_EQ(DateList(clockWith(5), Zulu),
              (List{"03/01/2026z", "03/02/2026z", "03/03/2026z", "03/04/2026z"}));
    EXPECT_EQ(DateList(clockWith(-5), Zulu),
              (List{"03/02/2026z", "03/03/2026z", "03/04/2026z", "03/05/2026z"}));
    EXPECT_EQ(DateList(clockWith(-5, 0, true), Base),
              (List{"03/02/2026+", "03/03/2026+", "03/04/2026+", "03/05/2026+"}));
    EXPECT_EQ(DateList(clockWith(-5, 0, true), Local),
              (List{"03/02/2026", "03/03/2026", "03/04/2026", "03/05/2026"}))
        << "local dates are marked by the event's box, not the start";
    EXPECT_EQ(DateList(clockWith(-5, 0, false, true), Local).front(), "03/02/2026+");

    // Whole days on from a start that carries a time of day (a schedule
    // file may hold one) across 30 December 1899, by the calendar: before
    // that day a date-time counts its day backwards and its time of day
    // forwards, so one added as a plain number would show the 30th twice.
    Clock early = clockWith(0);
    early.StartDate = MakeDateTime(1899, 12, 29, 12);
    early.Days = 2;
    EXPECT_EQ(DateList(early, Base), (List{"12/29/1899", "12/30/1899", "12/31/1899"}));

    const List hours = TimeList(clockWith(5), Zulu);
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours.front(), "00:00z");
    EXPECT_EQ(hours.back(), "23:00z");
    EXPECT_EQ(TimeList(clockWith(5, 0, true), Base)[7], "07:00+");
    EXPECT_EQ(TimeList(clockWith(5, 0, true), Local)[7], "07:00");
}

TEST(EventTimes, TheBoxShiftsOnlyLocalTextsAndCarriesTheDate)
{
    const struct
    {
        const char *what;
        int entry;
        bool checked;
        EntryTexts before;
        EntryTexts after;
    } cases[] = {
        {"local on", Local, true, {"03/03/2026", "12:00"}, {"03/03/2026+", "13:00+"}},
        {"local off", Local, false, {"03/03/2026+", "13:00+"}, {"03/03/2026", "12:00"}},
        {"local on past midnight", Local, true, {"03/03/2026", "23:30"}, {"03/04/2026+", "00:30+"}},
        {"local off before midnight",
         Local,
         false,
         {"03/04/2026+", "00:30+"},
         {"03/03/2026", "23:30"}},
        {"zulu stays", Zulu, true, {"03/03/2026z", "14:35z"}, {"03/03/2026z", "14:35z"}},
        {"base stays", Base, true, {"03/03/2026", "14:35"}, {"03/03/2026", "14:35"}},
        {"unreadable stays", Local, true, {"03/03/2026", "25:99"}, {"03/03/2026", "25:99"}},
    };
    for (const auto &c : cases) {
        const EntryTexts got = ShiftForDaylightSaving(clockWith(-5, -2, false, c.checked), c.entry,
                                                      c.before, c.checked);
        EXPECT_EQ(got.date, c.after.date) << c.what;
        EXPECT_EQ(got.time, c.after.time) << c.what;
    }

    // The shifted local text still names the same minute.
    const Clock off = clockWith(-5, -2, false, false);
    const Clock on = clockWith(-5, -2, false, true);
    const EntryTexts shifted = ShiftForDaylightSaving(on, Local, {"03/03/2026", "23:30"}, true);
    EXPECT_EQ(EntryToMinute(on, Local, shifted.date, shifted.time).minute,
              EntryToMinute(off, Local, "03/03/2026", "23:30").minute);
}

TEST(EventTimes, MissionTimeEntersBaseTimes)
{
    EXPECT_EQ(EntryFor(0), Base);
    EXPECT_EQ(EntryFor(1), Local);
    EXPECT_EQ(EntryFor(2), Zulu);
    EXPECT_EQ(EntryFor(3), Base);
}

} // namespace
} // namespace quav
