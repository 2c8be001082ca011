// The event table's rows on each clock, its changes to the active events,
// its clipboard text, and the zone an event with an unknown place takes.
// The schedule: two days from Monday 2 March 2026, home at Washington
// (zulu delta -5), minute 4321 = 03/02/2026 00:00 base, MaxE = 7200.

#include "core/EventTableRows.h"
#include "core/Convert.h"
#include "core/EventRules.h"
#include "support/core/TestEvents.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <limits>

namespace quav {
namespace {

using test::MakeEvent;
using namespace EventTableRows;

struct TableRows : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};

    void SetUp() override
    {
        LocationRecord paris;
        paris.Name = "PARIS";
        paris.Code = "PAR";
        paris.Lat = 48.85;
        paris.Lon = 2.35;
        paris.ZuluDelta = 1;
        app.CityTable = {paris};
        app.CityCount = 1;

        ScheduleHeader &h = app.ActiveHeader;
        h.Name = "Atlantic crossing";
        h.Days = 2;
        h.StartDate = DateSerial(2026, 3, 2);
        h.ZuluDelta = -5;
        h.Lat = 38.85;
        h.Lon = -77.04;
        const std::int32_t maxE = MaxEFor(2);
        app.ActiveStatus.redim(1, maxE);
        app.ActiveEffectiveness.redim(1, maxE);
        app.ActiveEffectiveness[5000] = 91.256f;
        app.ActiveEffectiveness[6000] = 70.5f;
        // Daylight-saving time from minute 6000 on (after the waypoint).
        for (std::int32_t m = 6000; m <= maxE; ++m)
            app.ActiveStatus[m] = Flag::DST;
        app.ActiveEvents.redim(1, 3);
        app.ActiveEvents[1] = MakeEvent(Critical, 5000, " Take-off ", 38.85, -77.04, -5);
        app.ActiveEvents[2] = MakeEvent(-Waypoint, 6000, "Paris", 48.85, 2.35, 1);
        app.ActiveEvents[3] = MakeEvent(Critical, 7300, "Beyond", 48.85, 2.35, 1);
        h.EventCount = 3;
    }
};

TEST_F(TableRows, RowsShowEachClockWithItsMark)
{
    // What the event dialog and the location dialog are working on.
    app.CurrentEvent = MakeEvent(Critical, 4400, "being edited", 10, 20, 2);
    app.CurrentLocation.Name = "DENVER";
    app.CurrentLocation.Lat = 39.86;
    // 5000 - 4321 = 679 minutes: 03/02 11:19 base; 6000 - 4321 = 1679
    // minutes: 03/03 03:59 base.
    std::vector<Row> base = Rows(app, 0);
    ASSERT_EQ(base.size(), 3u);
    EXPECT_EQ(base[0][0], "Mon   ");
    EXPECT_EQ(base[0][1], "03/02/2026   ");
    EXPECT_EQ(base[0][2], "11:19   ");
    EXPECT_EQ(base[0][3], "C");
    EXPECT_EQ(base[0][4], "91.26");
    EXPECT_EQ(base[0][5], "  ");
    EXPECT_EQ(base[0][6], "38\xC2\xB0 51' N");
    EXPECT_EQ(base[0][7], "77\xC2\xB0 2' W");
    EXPECT_EQ(base[0][8], "Take-off");
    EXPECT_EQ(base[1][2], "03:59   ");
    EXPECT_EQ(base[1][3], "W");
    EXPECT_EQ(base[1][5], "  PARIS - PAR");
    // An event beyond the last minute has no effectiveness to show.
    EXPECT_EQ(base[2][4], "");

    // Local: the event's own zone (E - H = 6) plus the daylight-saving hour
    // where its minute is marked; "+" for a waypoint stored negative.
    std::vector<Row> local = Rows(app, 1);
    EXPECT_EQ(local[0][2], "11:19   ");
    EXPECT_EQ(local[1][2], "10:59+");
    EXPECT_EQ(local[1][0], "Tue+");

    // Zulu: base + 5 hours.
    std::vector<Row> zulu = Rows(app, 2);
    EXPECT_EQ(zulu[0][2], "16:19z");
    EXPECT_EQ(zulu[1][1], "03/03/2026z");
    EXPECT_DOUBLE_EQ(app.DateZuluDelta, -5);
    // The fill looks each event's place up on a record of its own.
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 4400);
    EXPECT_EQ(app.CurrentEvent.Description.text(), "being edited");
    EXPECT_EQ(app.CurrentLocation.Name.text(), "DENVER");
    EXPECT_EQ(app.CurrentLocation.Lat, 39.86);

    EXPECT_EQ(Caption(app, 1), "Event Table: Atlantic crossing -- Times are Local times");
    EXPECT_EQ(Caption(app, DisplayFor(3)),
              "Event Table: Atlantic crossing -- Times are Base times");
}

TEST_F(TableRows, AddPresetsAtTheCursorOrAMinuteAfterTheChosenEvent)
{
    app.CurrentEvent.Description = "left over";
    EventRecord e = AddPreset(app, 1);
    EXPECT_EQ(e.MinuteIndex, 5001);
    EXPECT_EQ(e.Description.text(), "");
    e = AddPreset(app, 0);
    EXPECT_EQ(e.MinuteIndex, MaxEFor(2)) << "a copy of the last event, held at the last minute";
    EXPECT_EQ(e.EventType, Critical);

    // A copy of a waypoint at a base is another event: found again by its
    // position unless the planner picks the base.
    app.ActiveEvents[2].LocCode = "KBLV";
    app.ActiveEvents[2].LocationName = "SCOTT AFB";
    app.ActiveEvents[2].LocationIdent = "SCOTT AFB - KBLV";
    e = AddPreset(app, 2);
    EXPECT_EQ(e.EventType, -Waypoint);
    EXPECT_DOUBLE_EQ(e.Lat, 48.85);
    EXPECT_EQ(Trim(e.LocCode.text()), "");
    EXPECT_EQ(Trim(e.LocationName.text()), "");
    EXPECT_EQ(Trim(e.LocationIdent.text()), "");

    // With no event yet, the preset lies at home: the place of the event
    // handled before (a base's code, a file's place name) does not name it.
    app.ActiveHeader.EventCount = 0;
    app.CursorMinute = 6500;
    app.CurrentEvent.LocCode = "KBLV";
    app.CurrentEvent.LocationName = "SCOTT AFB";
    app.CurrentEvent.DrugText = "2";
    app.CurrentEvent.Dose = 3;
    e = AddPreset(app, 0);
    EXPECT_EQ(e.MinuteIndex, 6500);
    EXPECT_EQ(e.EventType, -Critical) << "daylight-saving time at the cursor";
    EXPECT_DOUBLE_EQ(e.Lat, 38.85);
    EXPECT_FLOAT_EQ(e.ZuluDelta, -5);
    EXPECT_EQ(Trim(e.LocCode.text()), "");
    EXPECT_EQ(Trim(e.LocationName.text()), "");
    EXPECT_EQ(Trim(e.DrugText.text()), "");
    EXPECT_EQ(e.Dose, 0);
}

TEST_F(TableRows, AddAfterAnEventAtTheLastIndexThereIsPresetsTheLastMinute)
{
    // A file may hold an event at the last 32-bit index, far past the end.
    app.ActiveEvents[3].MinuteIndex = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(AddPreset(app, 3).MinuteIndex, MaxEFor(2));
}

TEST_F(TableRows, ChangesKeepTheListSortedAndFindTheirRow)
{
    app.CurrentEvent = MakeEvent(Critical, 5500, "Cruise", 0, 0, 0);
    EXPECT_EQ(Append(app), 2);
    EXPECT_EQ(app.ActiveHeader.EventCount, 4);
    EXPECT_EQ(app.EventsChanged, VbTrue);
    EXPECT_EQ(app.ActiveEvents[2].Description.text(), "Cruise");

    app.CurrentEvent = app.ActiveEvents[1];
    app.CurrentEvent.MinuteIndex = 6500;
    EXPECT_EQ(Replace(app, 1), 3) << "the edited event moved behind the waypoint";
    EXPECT_EQ(Trim(app.ActiveEvents[3].Description.text()), "Take-off");

    Remove(app, 1);
    Remove(app, 1);
    Remove(app, 1);
    EXPECT_EQ(app.ActiveHeader.EventCount, 1);
    Remove(app, 1);
    EXPECT_EQ(app.ActiveHeader.EventCount, 0);
    EXPECT_EQ(app.ActiveEvents.lower(), 1);
    EXPECT_EQ(app.ActiveEvents.upper(), 1);
    Remove(app, 1);
    EXPECT_EQ(app.ActiveHeader.EventCount, 0) << "nothing left to remove";
    EXPECT_TRUE(Rows(app, 0).empty());
}

TEST_F(TableRows, ClipboardTextIsTrimmedCellsWithTabsAndCrLf)
{
    app.ActiveHeader.EventCount = 1;
    const std::string text = ClipboardText(Rows(app, 2));
    EXPECT_EQ(
        text,
        "Day\tDate\tTime\tType\tEff.\tLocation\tLat\tLon\tDescription\r\n"
        "Monz\t03/02/2026z\t16:19z\tC\t91.26\t\t38\xC2\xB0 51' N\t77\xC2\xB0 2' W\tTake-off\r\n");
}

TEST_F(TableRows, UnknownPlaceTakesTheZoneOfAnEarlierEventThere)
{
    // Before the first event, at exactly the home position: the schedule's zone.
    EventRecord e = MakeEvent(Critical, 4400, "", 38.85, -77.04, 7);
    EXPECT_FALSE(EventRules::SettleZuluDelta(e, app.ActiveHeader, app.ActiveEvents, true));
    EXPECT_FLOAT_EQ(e.ZuluDelta, -5);
    // Later, at the waypoint's place: the waypoint's zone.
    e = MakeEvent(Critical, 6500, "", 48.85, 2.35, 7);
    EXPECT_FALSE(EventRules::SettleZuluDelta(e, app.ActiveHeader, app.ActiveEvents, true));
    EXPECT_FLOAT_EQ(e.ZuluDelta, 1);
    // Nowhere known: stays estimated; hundredths become hours.
    e = MakeEvent(Critical, 6500, "", 10, 20, 550);
    EXPECT_TRUE(EventRules::SettleZuluDelta(e, app.ActiveHeader, app.ActiveEvents, true));
    EXPECT_FLOAT_EQ(e.ZuluDelta, 5.5f);
    // No events: the mark stays.
    app.ActiveHeader.EventCount = 0;
    e = MakeEvent(Critical, 4400, "", 38.85, -77.04, 7);
    EXPECT_TRUE(EventRules::SettleZuluDelta(e, app.ActiveHeader, app.ActiveEvents, true));
    // A known place is never an estimate.
    EXPECT_FALSE(EventRules::SettleZuluDelta(e, app.ActiveHeader, app.ActiveEvents, false));
}

TEST(AutoSleepDays, DayCheckAndDayLists)
{
    AutoSleepOptions a;
    a.sDay = "";
    a.eDay = "";
    a.SetDayLists(3);
    EXPECT_EQ(a.DayList, (std::vector<std::string>{" 0", " 1", " 2"}));
    EXPECT_EQ(a.sDay, "0");
    EXPECT_EQ(a.eDay, " 2");

    const struct
    {
        const char *start;
        const char *end;
        int days;
        bool ok;
    } cases[] = {
        {"0", "max", 1, true}, // "max" reads as 0
        {" 0", " 2", 3, true}, {"1", "1", 3, true},  {"2", "1", 3, false},  {"-1", "1", 3, false},
        {"0", "3", 3, false},  {"3", "2", 3, false}, {"0", "-2", 3, false}, {"0", "0", 0, false},
    };
    for (const auto &c : cases) {
        a.sDay = c.start;
        a.eDay = c.end;
        EXPECT_EQ(a.CheckDays(c.days), c.ok) << c.start << ".." << c.end << " of " << c.days;
    }
}

} // namespace
} // namespace quav
