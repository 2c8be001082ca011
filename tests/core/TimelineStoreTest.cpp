// The mission timeline set-up as values: the checks of "Print", the
// preparation from a schedule's events, the event choices, and the values
// kept in the user settings file.

#include "core/TimelineStore.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/UserSettings.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

namespace quav::test {
namespace {

using Field = TimelineCheck::Field;

// Each record is made Critical; only the text, minute and position vary between the test events.
EventRecord event(const char *description, std::int32_t minute, double lat, double lon)
{
    EventRecord e;
    e.EventType = Critical;
    e.Description = description;
    e.MinuteIndex = minute;
    e.Lat = lat;
    e.Lon = lon;
    return e;
}

struct TimelineStoreFixture : ::testing::Test
{
    // The order of these members matters: app is built from ui and store refers into app, so each
    // must be constructed before the one below it.
    TestPlatform ui;
    AppState app{ui};
    TimelineStore &store = app.Timeline;
    ScheduleHeader header;
    VbArray<EventRecord> events;

    TimelineStoreFixture()
    {
        // The places sit at the events' positions: event 1 at DELTA BASE, event 3 at ECHO. Event 2
        // lies at latitude 10.1 where ALPHA has 10, so the tests also need a near match to count.
        app.CityTable = {MakePlace("ALPHA", "AAA", 10, 20)};
        app.BaseTable = {MakePlace("DELTA BASE", "DDDD", 50, 60),
                         MakePlace("ECHO", "EEEE", -10, -20)};
        app.CityCount = 1;
        app.BaseCount = 2;
        header.Name = "  Night Ferry  ";
        header.EventCount = 3;
        // Events are numbered from 1, which leaves position 0 of the choice lists for the "none"
        // entry.
        events.redim(1, 3);
        events[1] = event(" Depart ", 4691, 50, 60);
        events[2] = event("none", 4731, 10.1, 20);
        events[3] = event("Arrive", 4801, -10, -20);
    }
};

TEST(TimelineCheck, PrintChecksInOrder)
{
    struct Case
    {
        const char *what;
        bool anyColumn;
        const char *width;
        const char *height;
        int listSize; // entries, "none" included
        int start, end;
        TimelineCheck expected;
    };
    const std::string order = "Start Event must precede End Event";
    // Sizes are read by their leading number, with both limits allowed: width 4 to 8.5, height 4
    // to 11. A size outside gets the nearer limit as its correction, and "wide" is treated as too
    // small. The corrections are compared as text, so a low width gives "4" but a low height
    // "4.0".
    const Case cases[] = {
        {"no column",
         false,
         "8.5",
         "11",
         4,
         1,
         3,
         {false, "No Elements are selected for the timeline", Field::None, ""}},
        {"no column before a bad width",
         false,
         "3",
         "11",
         4,
         1,
         3,
         {false, "No Elements are selected for the timeline", Field::None, ""}},
        {"width 3", true, "3", "11", 4, 1, 3, {false, "", Field::Width, "4"}},
        {"width 4", true, "4", "11", 4, 1, 3, {true, "", Field::None, ""}},
        {"width 8.5", true, "8.5", "11", 4, 1, 3, {true, "", Field::None, ""}},
        {"width 9", true, "9", "11", 4, 1, 3, {false, "", Field::Width, "8.5"}},
        {"width of letters", true, "wide", "11", 4, 1, 3, {false, "", Field::Width, "4"}},
        {"width 5.5 and letters", true, "5.5in", "11", 4, 1, 3, {true, "", Field::None, ""}},
        {"height 2", true, "8.5", "2", 4, 1, 3, {false, "", Field::Height, "4.0"}},
        {"height 4", true, "8.5", "4", 4, 1, 3, {true, "", Field::None, ""}},
        {"height 11", true, "8.5", "11", 4, 1, 3, {true, "", Field::None, ""}},
        {"height 11.5", true, "8.5", "11.5", 4, 1, 3, {false, "", Field::Height, "11"}},
        {"width before height", true, "3", "2", 4, 1, 3, {false, "", Field::Width, "4"}},
        {"start equal to end", true, "8.5", "11", 4, 2, 2, {false, order, Field::StartList, ""}},
        {"start after end", true, "8.5", "11", 4, 3, 1, {false, order, Field::StartList, ""}},
        {"start none", true, "8.5", "11", 4, 0, 2, {true, "", Field::None, ""}},
        {"end none", true, "8.5", "11", 4, 3, 0, {true, "", Field::None, ""}},
        {"start and end none", true, "8.5", "11", 4, 0, 0, {true, "", Field::None, ""}},
    };
    for (const Case &c : cases) {
        TimelineStore s;
        // A new store starts with at least one column on, so all are cleared before the case
        // decides about one.
        s.Column.fill(false);
        s.Column[TimelineCol::Sleep] = c.anyColumn;
        s.Width = c.width;
        s.Height = c.height;
        // All events share one text, so the order check can pass only by comparing positions. Size
        // 4 gives "none" at 0 and events 1 to 3.
        s.EventList.assign(static_cast<std::size_t>(c.listSize), "event");
        s.EventList[0] = "none";
        s.StartIndex = c.start;
        s.EndIndex = c.end;
        EXPECT_EQ(s.CheckPrint(), c.expected) << c.what;
        EXPECT_EQ(s.Width, c.width) << c.what << ": the check changes nothing";
    }
}

TEST(TimelineCheck, PrintWritesTheCorrectionBackAndGoesOnNextTime)
{
    TimelineStore s;
    s.Width = "3";
    s.Height = "11.5";
    // One problem is handled per call. Width "3" stops the first Print and becomes "4"; the second
    // gets past the width, stops at "11.5" and makes it "11"; the third passes. The parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(s.Print(), (TimelineCheck{false, "", Field::Width, "4"}));
    EXPECT_EQ(s.Width, "4");
    EXPECT_EQ(s.Print(), (TimelineCheck{false, "", Field::Height, "11"}));
    EXPECT_EQ(s.Height, "11");
    EXPECT_TRUE(s.Print().pass);
}

TEST(TimelineResolution, OnlyThirtyOrSixty)
{
    TimelineStore s;
    EXPECT_EQ(s.Resolution(), "30");
    EXPECT_EQ(s.Step(), 30);
    s.SelectResolution("60");
    EXPECT_EQ(s.Resolution(), "60");
    EXPECT_EQ(s.Step(), 60);
    for (const char *odd : {"45", "", "0", "90", "sixty", " 60"}) {
        // Going back to 60 first makes the fall to 30 visible; otherwise the 30 left by the
        // previous text would pass the test. The match is exact, so " 60" with its leading blank
        // is refused too.
        s.SelectResolution("60");
        s.SelectResolution(odd);
        EXPECT_EQ(s.Resolution(), "30") << "\"" << odd << "\"";
        EXPECT_EQ(s.Step(), 30);
    }
}

TEST_F(TimelineStoreFixture, PreparationListsTheEventsAndSpansFirstToLast)
{
    // Text left from an earlier use must not survive Prepare, which sets the base from the first
    // event's position.
    store.Base = "typed before";
    store.Prepare(app, header, events);
    // Descriptions arrive trimmed, and the second "none" is the real text of event 2, not the
    // placeholder at position 0.
    EXPECT_EQ(store.EventList, (std::vector<std::string>{"none", "Depart", "none", "Arrive"}));
    ASSERT_EQ(store.TimelineEvents.count(), 3);
    EXPECT_EQ(store.TimelineEvents[3].MinuteIndex, 4801);
    EXPECT_EQ(store.StartIndex, 1);
    EXPECT_EQ(store.StartEvent(), "Depart");
    EXPECT_EQ(store.EndIndex, 3);
    EXPECT_EQ(store.EndEvent(), "Arrive");
    EXPECT_EQ(store.Base, "DELTA BASE - DDDD");
    EXPECT_EQ(store.MissionTitle, "Night Ferry");

    // The event described "none" is still event 2: chosen by its place.
    store.SelectStart(app, 2);
    EXPECT_EQ(store.StartIndex, 2);
    EXPECT_EQ(store.StartEvent(), "none");
    EXPECT_EQ(store.Base, "ALPHA - AAA");
    // Start 2 comes before end 3, so the check passes. Looking the start up by its text would have
    // found position 0 instead.
    EXPECT_TRUE(store.CheckPrint().pass);

    // Start "none": the base is unknown; picking an event again replaces
    // whatever the planner typed.
    store.SelectStart(app, 0);
    EXPECT_EQ(store.Base, "unknown");
    store.Base = "My own base";
    store.SelectStart(app, 3);
    EXPECT_EQ(store.Base, "ECHO - EEEE");
    // Start and end are now both 3, and an event does not precede itself, so the check refuses the
    // pair.
    store.SelectEnd(3);
    EXPECT_EQ(store.CheckPrint().message, "Start Event must precede End Event");

    // A place in neither table leaves the base empty until the dialog shows.
    events[1].Lat = 0;
    // Event 1 now lies at 0, 60, far from all three places. Prepare leaves the base empty and
    // Activate fills in the "unknown".
    store.Prepare(app, header, events);
    EXPECT_EQ(store.Base, "");
    store.Activate();
    EXPECT_EQ(store.Base, "unknown");
}

TEST_F(TimelineStoreFixture, BlankNameAndTooFewEvents)
{
    header.Name = "   ";
    store.Prepare(app, header, events);
    // Set beforehand so that the test can see Activate clear it.
    store.Cancelled = true;
    store.Activate();
    EXPECT_FALSE(store.Cancelled);
    EXPECT_EQ(store.MissionTitle, "unknown");
    EXPECT_EQ(store.Base, "DELTA BASE - DDDD");

    // One event: the lists hold only "none" and nothing is chosen.
    header.EventCount = 1;
    // The array still holds three records; the count in the header decides how many are used.
    store.Prepare(app, header, events);
    EXPECT_EQ(store.EventList, std::vector<std::string>{"none"});
    EXPECT_EQ(store.StartIndex, 0);
    EXPECT_EQ(store.EndIndex, 0);
}

TEST(TimelineSettings, KeptThroughTheUserSettingsFile)
{
    TestPlatform ui;
    TempDir dir;
    const std::string path = dir.file("userParameters.xml");

    // The defaults of a fresh file: no column, and the first Print says so.
    TimelineStore fresh;
    fresh.FromSettings(DefaultUserParameters(dir.str()));
    // An array initialised with empty braces is all false, so this says that no column is on.
    EXPECT_EQ(fresh.Column, (std::array<bool, TimelineColumnCount>{}));
    EXPECT_EQ(fresh.Resolution(), "30");
    EXPECT_EQ(fresh.Width, "8.5");
    EXPECT_EQ(fresh.Height, "11");
    EXPECT_EQ(fresh.CheckPrint().message, "No Elements are selected for the timeline");

    TimelineStore s;
    // Clears the columns a new store starts with, so that exactly Date and Work are on in the
    // file.
    s.Column.fill(false);
    s.Column[TimelineCol::Date] = true;
    s.Column[TimelineCol::Work] = true;
    s.SelectResolution("60");
    s.Width = "7.25";
    s.Height = "10";
    s.Colors = false; // not kept
    UserParameters p = DefaultUserParameters(dir.str());
    s.ToSettings(p);
    ASSERT_TRUE(WriteUserParameters(path, p, ui));
    const std::string xml = readFile(path);
    // The searched text includes tabs and line ends, so it pins the order and layout of
    // neighbouring keys as well as their values.
    EXPECT_NE(xml.find("\t\t<TLCol1>1</TLCol1>\r\n\t\t<TLCol2>0</TLCol2>"), std::string::npos);
    EXPECT_NE(
        xml.find("<TLRez>60</TLRez>\r\n\t\t<TLWidth>7.25</TLWidth>\r\n\t\t<TLHeight>10</TLHeight>"),
        std::string::npos);

    UserParameters back = DefaultUserParameters(dir.str());
    ASSERT_TRUE(ReadUserParameters(path, back));
    TimelineStore read;
    read.FromSettings(back);
    EXPECT_EQ(read.Column, s.Column);
    EXPECT_EQ(read.Resolution(), "60");
    EXPECT_EQ(read.Width, "7.25");
    EXPECT_EQ(read.Height, "10");
    // The new store keeps its own starting value, although the saved one had Colors off.
    EXPECT_TRUE(read.Colors);

    // A step edited by hand to something the list does not offer reads 30.
    writeFile(path, readFile(path).replace(xml.find("<TLRez>60"), 9, "<TLRez>45"));
    // The parameters are reset, but the store still holds 60 from the read above. The 30 below
    // therefore comes from refusing 45, not from an untouched default.
    back = DefaultUserParameters(dir.str());
    ASSERT_TRUE(ReadUserParameters(path, back));
    read.FromSettings(back);
    EXPECT_EQ(read.Resolution(), "30");
    // Saving writes the corrected step, so the refused 45 does not find its way back into the
    // file.
    UserParameters again;
    read.ToSettings(again);
    EXPECT_EQ(again.TLRez, "30");
}

} // namespace
} // namespace quav::test
