// The texts over the graph: the interval readouts under the pointer, the
// event panel's lines and the schedule information box. The schedule starts
// on Monday 8 January 2024 at minute 4321 (00:00 base time).

#include "ModelTestSchedule.h"

#include "core/GraphReadouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;
using Lines = std::vector<std::string>;

// Both bounds are inclusive minutes, so a record from 5000 to 5059 spans 60 minutes. The other
// fields keep their defaults until the caller sets them.
IntervalRecord interval(std::int32_t start, std::int32_t end)
{
    IntervalRecord r;
    r.StartMinute = start;
    r.EndMinute = end;
    return r;
}

// Both lookups give 0 when there is nothing to point at, which works because the interval lists
// are numbered from 1.
TEST(IntervalReadout, PointerAndListRules)
{
    // Halves go to the even neighbour.
    EXPECT_EQ(PointerMinute(10.5 * 3, 3), 10);
    EXPECT_EQ(PointerMinute(11.5 * 3, 3), 12);
    // A scale of 0 has to be caught before the division by it, so the result is minute 0.
    EXPECT_EQ(PointerMinute(100, 0), 0) << "no scale before the first drawing";

    VbArray<IntervalRecord> list(1, 2);
    list[1] = interval(5000, 5059);
    list[2] = interval(6000, 6100);
    // The first and the last minute of an interval both count as hits. Minute 5060 is past 5059
    // and before 6000, so it belongs to neither record.
    EXPECT_EQ(IntervalUnder(list, 5000), 1);
    EXPECT_EQ(IntervalUnder(list, 5059), 1);
    EXPECT_EQ(IntervalUnder(list, 5060), 0) << "a gap";
    EXPECT_EQ(IntervalUnder(list, 6100), 2);
    VbArray<IntervalRecord> none(1, 1); // an empty list holds one record starting at 0
    // Minute 0 equals the start of the placeholder record, yet the answer must be 0 and not 1, or
    // an empty list would report an interval.
    EXPECT_EQ(IntervalUnder(none, 0), 0);
}

// The label is compared as one whole string, so the blanks before the line ends and the missing
// line end after the last line are part of what is checked. The printed end is the minute after
// the last one worked: 60 minutes from 08:00 end at the stored minute 08:59 and show as 09:00.
TEST(IntervalReadout, WorkLabelTexts)
{
    struct Case
    {
        const char *what;
        // 0 shows base time and 2 shows Zulu time. With a ZDelta of -5, 08:00 becomes 13:00 and is
        // marked with a z.
        std::int16_t timeBase;
        // Decides whether there is a crewing line at all. The crewing value below shows up as yes
        // or no just when this is set.
        bool nonCrew;
        std::int16_t crewing;
        std::int32_t length;
        // Minutes below the criterion, printed as a share of the length: 30 of 60 gives 50.00, and
        // 59 of 59 gives 100.00.
        std::int32_t below;
        bool dst;
        std::string label;
        std::string attributes;
        std::string expected;
    };
    const std::int32_t start = At(1, 8);
    const Case cases[] = {
        {"one hour, base time", 0, false, 0, 60, 0, false, "", "",
         "Work1: 1h , 00m\r\nStart:  Mon 01/08/2024 08:00 \r\nEnd:  Mon 01/08/2024 09:00 \r\n"
         "Effectiveness: 85.50\r\n% BCL: 0.00"},
        {"59 minutes, every minute below the criterion", 0, false, 0, 59, 59, false, "", "",
         "Work1: 0h , 59m\r\nStart:  Mon 01/08/2024 08:00 \r\nEnd:  Mon 01/08/2024 08:59 \r\n"
         "Effectiveness: 85.50\r\n% BCL: 100.00"},
        {"zulu time", 2, false, 0, 60, 30, false, "", "",
         "Work1: 1h , 00m\r\nStart:  Mon 01/08/2024 13:00z \r\nEnd:  Mon 01/08/2024 14:00z \r\n"
         "Effectiveness: 85.50\r\n% BCL: 50.00"},
        // In daylight-saving time the home clock is an hour ahead.
        {"daylight saving in base time", 0, false, 0, 60, 0, true, "", "",
         "Work1: 1h , 00m\r\nStart:  Mon 01/08/2024 09:00+ \r\nEnd:  Mon 01/08/2024 10:00+ \r\n"
         "Effectiveness: 85.50\r\n% BCL: 0.00"},
        {"crewing, label and attributes", 0, true, VbTrue, 60, 0, false, "Leg 1", "FL350;Heavy",
         "Work1: 1h , 00m\r\nCrewing: yes\r\nLabel: Leg 1\r\nStart:  Mon 01/08/2024 08:00 \r\n"
         "End:  Mon 01/08/2024 09:00 \r\nEffectiveness: 85.50\r\n% BCL: 0.00\r\nFL350\r\nHeavy"},
        {"not crewing", 0, true, 0, 60, 0, false, "", "",
         "Work1: 1h , 00m\r\nCrewing: no\r\nStart:  Mon 01/08/2024 08:00 \r\nEnd:  Mon 01/08/2024 "
         "09:00 \r\n"
         "Effectiveness: 85.50\r\n% BCL: 0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule f(2);
        f.s.ZDelta = -5; // base time is five hours behind Zulu
        f.app.TimeBase = c.timeBase;
        f.s.NonCrewWork = c.nonCrew;
        if (c.dst)
            f.set(1, f.s.MaxE, Flag::DST);
        // The array is sized before the reference to its record is taken, because r points into
        // it.
        f.s.SchedWorkIntervals.redim(1, 1);
        IntervalRecord &r = f.s.SchedWorkIntervals[1];
        // The length counts both ends, hence the minus one: 60 minutes from minute 4801 end at
        // 4860.
        r = interval(start, start + c.length - 1);
        r.MeanEffectiveness = 85.5f;
        r.BelowCriterion = c.below;
        r.Crewing = c.crewing;
        r.Label = c.label;
        r.Attributes = c.attributes;
        EXPECT_EQ(WorkIntervalText(f.s, 1), c.expected);
    }
}

// Unlike the work label, the end line here closes with a line end just in the cases with a z or a
// plus. Attributes then start after a further line end, which leaves a blank line in the Zulu
// case. They are split at commas here and at semicolons in the work label.
TEST(IntervalReadout, SleepLabelTexts)
{
    struct Case
    {
        const char *what;
        std::int16_t timeBase;
        // The environment codes go in steps of four: 0 is Excellent, 4 Good, 8 Fair and 12 Poor.
        std::uint8_t env;
        // Flags the last sleep minute alone, so the start line stays unmarked while the end line
        // gets the plus.
        bool dstAtEnd;
        std::string type;
        std::string attributes;
        std::string expected;
    };
    const std::int32_t start = At(1, 22);
    // The last sleep minute is 05:59, which makes 480 minutes and prints as 8h , 00m with an end
    // of 06:00.
    const std::int32_t end = At(2, 6) - 1; // 8 hours
    const Case cases[] = {
        {"good sleep: the end line has no line end", 0, 4, false, "", "",
         "Sleep2: 8h , 00m\r\nEnvironment: Good\r\nStart:  Mon 01/08/2024 22:00 \r\n"
         "End:  Tue 01/09/2024 06:00 "},
        {"fair, with daylight saving at its end", 0, 8, true, "Nap", "",
         "Sleep2: 8h , 00m\r\nType: Nap\r\nEnvironment: Fair\r\nStart:  Mon 01/08/2024 22:00 \r\n"
         "End:  Tue 01/09/2024 06:00 + \r\n"},
        {"poor, zulu time, attributes", 2, 12, false, "", "bunk,quiet",
         "Sleep2: 8h , 00m\r\nEnvironment: Poor\r\nStart:  Tue 01/09/2024 03:00z \r\n"
         "End:  Tue 01/09/2024 11:00z \r\n\r\nbunk\r\nquiet"},
        {"excellent", 0, 0, false, "", "",
         "Sleep2: 8h , 00m\r\nEnvironment: Excellent\r\nStart:  Mon 01/08/2024 22:00 \r\n"
         "End:  Tue 01/09/2024 06:00 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule f(2);
        f.s.ZDelta = -5;
        f.app.TimeBase = c.timeBase;
        if (c.dstAtEnd)
            f.set(end, end, Flag::DST);
        // Two records, so that the number in the heading, Sleep2, is seen to come from the index
        // passed in and not from a fixed 1.
        f.s.SchedSleepIntervals.redim(1, 2);
        f.s.SchedSleepIntervals[1] = interval(At(1, 0), At(1, 6));
        IntervalRecord &r = f.s.SchedSleepIntervals[2];
        r = interval(start, end);
        r.EnvCode = c.env;
        r.IntervalType = c.type;
        r.Attributes = c.attributes;
        // The work interval's attributes never reach the sleep label.
        f.s.SchedWorkIntervals.redim(1, 1);
        // It covers the same minutes as the sleep interval, so a mix-up by time would bring its
        // text into the label.
        f.s.SchedWorkIntervals[1] = interval(start, end);
        f.s.SchedWorkIntervals[1].Attributes = "work only";
        EXPECT_EQ(SleepIntervalText(f.s, 2), c.expected);
    }
}

// ---- event panel ------------------------------------------------------------------------

struct EventSchedule : ModelTestSchedule
{
    EventSchedule() : ModelTestSchedule(2)
    {
        // One city the lookup can find by position.
        LocationRecord dca;
        dca.Name = "WASHINGTON";
        dca.Code = "DCA";
        dca.Lat = 38.85;
        dca.Lon = -77.04;
        dca.ZuluDelta = 5;
        // The copy keeps the zulu delta of 5; name, code and position are replaced. At 10, 10 it
        // is far from the first city, so a position can match one of them at most.
        LocationRecord nowhere = dca;
        nowhere.Name = "UNKNOWN FIELD";
        nowhere.Code = "UNK";
        nowhere.Lat = 10;
        nowhere.Lon = 10;
        // The table and its count are set together and have to agree, here two entries.
        app.CityTable = {dca, nowhere};
        app.CityCount = 2;
    }
    // Appends an event and returns it for further changes. Finish with the reference before the
    // next call, since growing the array can move the records.
    EventRecord &add(std::int16_t type, std::int32_t minute, const std::string &description = {})
    {
        // Event numbers start at 1, so the new number is also the new count.
        const std::int16_t n = static_cast<std::int16_t>(s.Header.EventCount + 1);
        s.Events.redimPreserve(n);
        s.Header.EventCount = n;
        EventRecord &e = s.Events[n];
        e.EventType = type;
        e.MinuteIndex = minute;
        e.Description = description;
        return e;
    }
};

// The heading follows the event type: 0 is a time zone change, 1 a drug, 2 a critical event and 3
// a waypoint. Its number counts within that kind, not over the whole list.
TEST(EventPanelLines, LinesByKindAndTimeBase)
{
    struct Case
    {
        const char *what;
        std::function<std::int16_t(EventSchedule &)> setUp; // returns the event number
        Lines expected;
    };
    const Case cases[] = {
        {"a waypoint stored negative counts among the waypoints",
         [](EventSchedule &f) {
             // The two events of type 2 must not be counted: event 4 is the second waypoint, after
             // event 2.
             f.add(2, At(1, 1), "Brief");
             f.add(3, At(1, 2), "Depart");
             f.add(2, At(1, 3), "Top of descent");
             f.add(-3, At(1, 4), "Arrive");
             return std::int16_t{4};
         },
         {" WAYPOINT 2", " Arrive", " Base time: 01/08/2024 04:00", " Location: "}},
        {"no description: the time line is second",
         [](EventSchedule &f) {
             f.add(2, At(1, 8));
             return std::int16_t{1};
         },
         {" CRITICAL EVENT 1", " Base time: 01/08/2024 08:00", " Location: "}},
        {"mission time adds the elapsed hours",
         [](EventSchedule &f) {
             f.app.TimeBase = 3;
             // 100 minutes after the start is 01:40 on the clock. The elapsed 1.67 hours are shown
             // as the whole number 2.
             f.add(2, FirstMinute + 100, "Launch");
             return std::int16_t{1};
         },
         {" CRITICAL EVENT 1", " Launch", " Base time: 01/08/2024 01:40", "Elapsed time: 2",
          " Location: "}},
        {"zulu time",
         [](EventSchedule &f) {
             f.app.TimeBase = 2;
             f.s.ZDelta = -5;
             f.add(2, At(1, 8), "Brief");
             return std::int16_t{1};
         },
         {" CRITICAL EVENT 1", " Brief", " Zulu time: 01/08/2024 13:00z", " Location: "}},
        {"a place found by position; its zulu delta replaces the event's",
         [](EventSchedule &f) {
             EventRecord &e = f.add(0, At(1, 8), "Zone");
             // About 3 minutes of arc from the city in latitude and 2.4 in longitude, near enough
             // to match. The city's delta of 5 is then printed in place of the event's 3.
             e.Lat = 38.9;
             e.Lon = -77.0;
             e.ZuluDelta = 3;
             return std::int16_t{1};
         },
         {" TIME ZONE CHANGE 1", " Zone", " Base time: 01/08/2024 08:00", "  Change (hours): 5",
          " Location: WASHINGTON - DCA"}},
        {"a negative change keeps its sign",
         [](EventSchedule &f) {
             // The minus sign takes the place of the blank that stands before a positive number,
             // as in the 5 of the case above.
             f.add(0, At(1, 8)).ZuluDelta = -2.5f;
             return std::int16_t{1};
         },
         {" TIME ZONE CHANGE 1", " Base time: 01/08/2024 08:00", "  Change (hours):-2.5",
          " Location: "}},
        {"caffeine, two cups",
         [](EventSchedule &f) {
             EventRecord &e = f.add(1, At(1, 8), "Coffee");
             // A numeric drug text is a code: 2 is shown as Caffeine, and its unit is cups.
             e.DrugText = "2";
             e.Dose = 2;
             return std::int16_t{1};
         },
         {" DRUG ADMINISTRATION 1", " Coffee", " Base time: 01/08/2024 08:00", " DRUG: Caffeine",
          " Dosage: 2 cups", " Location: "}},
        {"a drug text that is no number is shown as it stands, its unit by name",
         [](EventSchedule &f) {
             EventRecord &e = f.add(1, At(1, 8));
             e.DrugText = "alcohol";
             e.Dose = 1.5f;
             // A second drug event with another text shows that the lines are taken from the event
             // asked for and not from the last one added.
             f.add(1, At(1, 9)).DrugText = "Melatonin";
             return std::int16_t{1};
         },
         {" DRUG ADMINISTRATION 1", " Base time: 01/08/2024 08:00", " DRUG: alcohol",
          " Dosage: 1.5 drinks", " Location: "}},
        {"a drug without a known name has no unit",
         [](EventSchedule &f) {
             f.add(1, At(1, 8)).DrugText = "Melatonin";
             f.s.Events[1].Dose = 3;
             return std::int16_t{1};
         },
         {" DRUG ADMINISTRATION 1", " Base time: 01/08/2024 08:00", " DRUG: Melatonin",
          " Dosage: 3", " Location: "}},
        {"the XML place name of an XML schedule replaces the location line",
         [](EventSchedule &f) {
             // Having XML lines is what makes this an XML schedule. The trailing blank of the
             // place name is trimmed in the panel line.
             f.s.XmlLines = {"<ScheduleData>"};
             f.add(3, At(1, 8), "Land").LocationName = "Andrews AFB ";
             return std::int16_t{1};
         },
         {" WAYPOINT 1", " Land", " Base time: 01/08/2024 08:00", "  Andrews AFB"}},
        {"a binary schedule has no XML place names",
         [](EventSchedule &f) {
             // The name is set just as in the case before, but without XML lines it is ignored and
             // the location stays blank.
             f.add(3, At(1, 8), "Land").LocationName = "Andrews AFB";
             return std::int16_t{1};
         },
         {" WAYPOINT 1", " Land", " Base time: 01/08/2024 08:00", " Location: "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EventSchedule f;
        const std::int16_t n = c.setUp(f);
        EXPECT_EQ(EventPanelLines(f.s, n), c.expected);
    }
}

TEST(EventPanelLines, LocalTimeOfAnUnknownPlaceIsApproximate)
{
    EventSchedule f;
    f.app.TimeBase = 1;
    EventRecord &e = f.add(2, At(1, 8), "Brief");
    e.Lat = 10;
    e.Lon = 10;
    const Lines lines = EventPanelLines(f.s, 1);
    // Heading, description, time and location. The assertion stops the test here if the count
    // differs, as the lines below index into the list.
    ASSERT_EQ(lines.size(), 4u);
    // Finding the prefix at position 0 means the line starts with it. The hour is left open; only
    // the date and the ending, nine characters with the blank, are checked.
    EXPECT_EQ(lines[2].rfind(" Local time: 01/08/2024 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 9), " (approx)");
    EXPECT_EQ(lines[3], " Location: UNKNOWN FIELD - UNK");
}

// The panel looks the event's own place up on a record of its own: the
// place a dialog is working on stays as it was, and a base's code counts
// only while the event lies at that base.
TEST(EventPanelLines, TheEventsOwnPlaceAndNothingElse)
{
    LocationRecord scott;
    scott.Name = "SCOTT AFB";
    scott.Code = "KBLV";
    scott.Lat = 38.55;
    scott.Lon = -89.85;
    scott.ZuluDelta = -6;
    struct Case
    {
        const char *what;
        double lat, lon;
        float zone;
        std::string location;
        // The event's zulu delta after the call, since the lookup may write it back. Where no
        // place is found, the 3.7 has to survive.
        float zoneAfter;
    };
    const Case cases[] = {
        {"at the base its code names", 38.55, -89.85, -6, " Location: SCOTT AFB - KBLV", -6},
        {"within ten minutes of arc of the base", 38.6, -89.8, -6, " Location: SCOTT AFB - KBLV",
         -6},
        {"over the ocean with the base's code left on it", 56, -34, 3.7f, " Location: ", 3.7f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EventSchedule f;
        f.app.BaseTable = {scott};
        f.app.BaseCount = 1;
        EventRecord &e = f.add(2, At(1, 8));
        e.Lat = c.lat;
        e.Lon = c.lon;
        e.ZuluDelta = c.zone;
        e.LocCode = "KBLV";
        // What the schedule properties dialog is working on: home.
        LocationRecord &dialogs = f.app.CurrentLocation;
        // These values differ from the base and from both cities, so a lookup that wrote to this
        // record would show up in the checks below.
        dialogs.Lat = 39.86;
        dialogs.Lon = -104.67;
        dialogs.ZuluDelta = -7;
        dialogs.Name = "DENVER";
        dialogs.Code = "DEN";

        // The location is the last line of the panel, whatever lines come before it.
        EXPECT_EQ(EventPanelLines(f.s, 1).back(), c.location);
        EXPECT_EQ(f.s.Events[1].ZuluDelta, c.zoneAfter);
        EXPECT_EQ(dialogs.Lat, 39.86);
        EXPECT_EQ(dialogs.Lon, -104.67);
        EXPECT_EQ(dialogs.ZuluDelta, -7);
        EXPECT_EQ(dialogs.Name.text(), "DENVER");
        EXPECT_EQ(dialogs.Code.text(), "DEN");
    }
}

// With one event in the list, 0 and 2 are the nearest numbers on either side of the valid range.
TEST(EventPanelLines, NumbersOutsideTheListGiveNothing)
{
    EventSchedule f;
    f.add(2, At(1, 8));
    EXPECT_TRUE(EventPanelLines(f.s, 0).empty());
    EXPECT_TRUE(EventPanelLines(f.s, 2).empty());
}

// ---- schedule information ----------------------------------------------------------------

TEST(SchedInfoLines, SixOrThirteenLines)
{
    ModelTestSchedule f(3);
    f.s.Header.Name = "Night shifts";
    f.s.Header.Description = "Week 2";
    // A start date of 0 means none is set, which leaves out the date, zulu delta, position and
    // import lines and gives the short form of six.
    f.s.Header.StartDate = 0;
    // The sign of the version switches the location line: -6 reads OFF here, and 6 reads ON below.
    f.s.Header.Version = -6;
    f.s.Header.PhaseShift = 1;
    EXPECT_EQ(SchedInfoLines(f.s),
              (Lines{"Name: Night shifts", "Description: Week 2", "Duration (days): 3",
                     "Use Location: OFF", "Automatic Phase Shift: ON", "Version: -6"}));

    f.s.Header.StartDate = DateSerial(2024, 1, 8);
    f.s.Header.Version = 6;
    f.s.Header.PhaseShift = 0;
    f.s.Header.Lat = 38.5;
    f.s.Header.Lon = -77.25;
    f.s.ZDelta = -5;
    // The fraction is the time of day, so 0.5 is noon on 1 February.
    f.s.Header.ImportDate = DateSerial(2024, 2, 1) + 0.5;
    f.s.Header.ImportName = "watch.zol";
    const Lines lines = SchedInfoLines(f.s);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[3], "Use Location: ON");
    EXPECT_EQ(lines[4], "Automatic Phase Shift: OFF");
    EXPECT_EQ(lines[5], "Starting Date: 01/08/2024");
    EXPECT_EQ(lines[6], "Zulu Delta: -5.0");
    EXPECT_EQ(lines[7].rfind("Starting Latitude: 38", 0), 0u) << lines[7];
    // The number is printed without a leading minus although the longitude is -77.25. Checking
    // just the start leaves the format of the rest open.
    EXPECT_EQ(lines[8].rfind("Starting Longitude: 77", 0), 0u) << lines[8];
    EXPECT_EQ(lines[9], "Version: 6") << "between the longitude and the import lines";
    EXPECT_EQ(lines[10], "Imported Sleep Data");
    EXPECT_EQ(lines[11].rfind("02/01/2024", 0), 0u) << lines[11];
    EXPECT_EQ(lines[12], "watch.zol");
    // The same two import lines as in the box, without their heading.
    EXPECT_EQ(ImportInfoLines(f.s), (Lines{lines[11], "watch.zol"}));
}

} // namespace
} // namespace quav
