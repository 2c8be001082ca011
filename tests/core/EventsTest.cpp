// Defining, editing, deleting, sorting and taking back events through
// scripted editors, and the position and properties texts.

#include "ModelTestSchedule.h"
#include "TestEditors.h"

#include "core/EventKinds.h"
#include "core/ProgramFolder.h"
#include "support/core/TestEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;

// Logs each view call by name in the order it arrives, so a test can check which redraws a command
// asked for, which came last and that a cancelled command asked for none. MarkEvent adds its
// number to the entry, as in "MarkEvent 2".
struct RecordingView : ScheduleView
{
    std::vector<std::string> calls;
    void DrawSched() override { calls.push_back("DrawSched"); }
    void FillTable() override { calls.push_back("FillTable"); }
    void RefreshGrids() override { calls.push_back("RefreshGrids"); }
    void ShowPEp() override { calls.push_back("ShowPEp"); }
    void HideEventPanel() override { calls.push_back("HideEventPanel"); }
    void EraseEventMarkers() override { calls.push_back("EraseEventMarkers"); }
    void MarkEvent(std::int16_t n) override { calls.push_back("MarkEvent " + std::to_string(n)); }
    void FocusDisplay() override { calls.push_back("FocusDisplay"); }
    // Compares the whole entry, so a marked event has to be asked for with its number; plain
    // "MarkEvent" finds nothing.
    bool called(const std::string &what) const
    {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
};

// Two days at Washington using its location, model ready to run.
struct EventSchedule : test::ModelTestSchedule
{
    RecordingView view;
    // Built from the app of the base class, which is complete before this member is initialised.
    test::TestEditors editors{app};

    EventSchedule() : ModelTestSchedule(2)
    {
        app.programFolder = ProgramFolder();
        s.setView(&view);
        // The sign matters: a positive version makes the schedule use its location, so it can have
        // a track. The test that needs a schedule without one sets -6.
        s.Header.Version = 6;
        s.Header.Lat = 38.85;
        s.Header.Lon = -77.04;
        s.Header.ZuluDelta = -5;
        s.ZDelta = -5;
        sleep(1, 420);
    }
    // Appends at the end of the list without sorting, so a test that needs a sorted list has to
    // add its events in order of their minutes. The reference lets the caller set further fields
    // at once, as the edit test does with ZuluDelta.
    EventRecord &add(std::int16_t type, std::int32_t minute, const char *description,
                     double lat = 38.85, double lon = -77.04)
    {
        EventRecord &e = test::AppendEvent(s, type, minute, lat, lon);
        e.Description = description;
        return e;
    }
    // Walks the one-based list up to EventCount, not to the array's upper bound, so spare entries
    // behind the last event stay out of the comparison.
    std::vector<std::int32_t> minutes() const
    {
        std::vector<std::int32_t> out;
        for (long i = 1; i <= s.Header.EventCount; ++i)
            out.push_back(s.Events[i].MinuteIndex);
        return out;
    }
    std::vector<std::string> descriptions() const
    {
        std::vector<std::string> out;
        for (long i = 1; i <= s.Header.EventCount; ++i)
            out.push_back(s.Events[i].Description.text());
        return out;
    }
    // Effectiveness is empty in a new schedule and filled by a model run. It doesn't tell one run
    // from a later one, so each case that asks this question builds a schedule of its own.
    bool modelRan() const { return !s.Effectiveness.empty(); }
    // The event dialog fills in an event of the given kind and confirms.
    void dialogDefines(std::int16_t type, const char *description)
    {
        // Captures by value because the form runs later, inside MakeEvent, when this function has
        // returned. An editor's result says whether the user cancelled, so false confirms the
        // event. The minute is left alone and keeps its preset from the cursor.
        editors.eventForm = [type, description](AppState &a, const std::string &) {
            a.CurrentEvent.EventType = type;
            a.CurrentEvent.Description = description;
            return false;
        };
    }
};

// A drug or a waypoint changes what the model computes and so needs a run; a critical event only
// needs the table and the drawing brought up to date.
TEST(MakeEvent, KindDecidesBetweenModelRunAndRedraw)
{
    const struct
    {
        std::int16_t type;
        bool modelRuns;
    } cases[] = {{EventKind::Critical, false},
                 {EventKind::DrugAdministration, true},
                 {EventKind::Waypoint, true}};
    for (const auto &c : cases) {
        EventSchedule e;
        e.add(EventKind::Critical, 5000, "first");
        e.add(EventKind::Critical, 7000, "last");
        // Lies between the two events already there, so the new one has to end up at index 2 and
        // not at the end of the list.
        e.app.CursorMinute = 6000;
        e.dialogDefines(c.type, "middle");
        e.s.MakeEvent();

        EXPECT_EQ(e.editors.formCaptions, std::vector<std::string>{"Define an event"});
        EXPECT_EQ(e.minutes(), (std::vector<std::int32_t>{5000, 6000, 7000})) << c.type;
        EXPECT_EQ(e.s.Events[2].Description.text(), "middle");
        EXPECT_EQ(e.modelRan(), c.modelRuns) << c.type;
        if (!c.modelRuns) { // the model run refills and redraws by itself
            EXPECT_TRUE(e.view.called("FillTable") && e.view.called("DrawSched"));
        }
        EXPECT_TRUE(e.s.SchChanged);
        // The counter goes up for a waypoint only; the other two kinds leave it at 0.
        EXPECT_EQ(e.s.WayPoints, c.type == EventKind::Waypoint ? 1 : 0);
        EXPECT_EQ(e.app.CursorMinute, 6000);
        // The grids are refreshed last on both paths, after a model run as well as after a plain
        // redraw.
        EXPECT_EQ(e.view.calls.back(), "RefreshGrids");
        // Only a waypoint recomputes the track.
        EXPECT_EQ(e.s.LatTrack.empty(), c.type != EventKind::Waypoint) << c.type;
    }
}

// Looks only at what the dialog is given. The scripted form copies the preset and then cancels, so
// no event is written.
TEST(MakeEvent, DialogSeesThePresetAndOneBlankExtraEntry)
{
    for (bool dst : {false, true}) {
        EventSchedule e;
        e.add(EventKind::Critical, 5000, "first");
        // Gives the cursor's minute a track position that is not home (40.5, -70.25), so the
        // checks below can tell a preset read from the track from one read from the header.
        e.s.LatTrack.redim(FirstMinute, e.s.MaxE);
        e.s.LonTrack.redim(FirstMinute, e.s.MaxE);
        e.s.LatTrack[6000] = 40.5;
        e.s.LonTrack[6000] = -70.25;
        if (dst)
            e.s.Status[6000] = Flag::DST;
        e.app.CursorMinute = 6000;
        // The event handled before was a caffeine dose at a base, from a
        // file that named the place.
        e.app.CurrentEvent.LocCode = "KBLV";
        e.app.CurrentEvent.LocationName = "SCOTT AFB";
        e.app.CurrentEvent.LocationIdent = "SCOTT AFB - KBLV";
        e.app.CurrentEvent.DrugText = "2";
        e.app.CurrentEvent.Dose = 3;
        EventRecord seen;
        std::int16_t activeCount = 0;
        EventRecord lastActive;
        e.editors.eventForm = [&](AppState &a, const std::string &) {
            // Copies the records while the dialog is open, since the working list and the current
            // event are shared state that later commands overwrite.
            seen = a.CurrentEvent;
            activeCount = a.ActiveHeader.EventCount;
            // The active list is one-based, so the count is also the index of its last entry.
            lastActive = a.ActiveEvents[activeCount];
            return true;
        };
        e.s.MakeEvent();
        // A negative kind marks daylight-saving time at the event's minute: critical is 2, and
        // with the mark set at minute 6000 the preset is -2.
        EXPECT_EQ(seen.EventType, dst ? -2 : 2);
        EXPECT_EQ(seen.MinuteIndex, 6000);
        EXPECT_EQ(seen.ZuluDelta, -5);
        // raw() shows the fixed-length field with its padding: 50 blanks, with nothing left from
        // an earlier description.
        EXPECT_EQ(seen.Description.raw(), std::string(50, ' '));
        EXPECT_EQ(seen.Lat, 40.5);
        EXPECT_EQ(seen.Lon, -70.25);
        // The place is the one at the new event's position, not the one
        // the event before named, and no drug was given.
        EXPECT_EQ(Trim(seen.LocCode.text()), "");
        EXPECT_EQ(Trim(seen.LocationName.text()), "");
        EXPECT_EQ(Trim(seen.LocationIdent.text()), "");
        EXPECT_EQ(Trim(seen.DrugText.text()), "");
        EXPECT_EQ(seen.Dose, 0);
        // One event plus the blank extra entry makes 2. The extra entry still has minute 0, so it
        // can't be mistaken for the event at 5000.
        EXPECT_EQ(activeCount, 2);
        EXPECT_EQ(lastActive.MinuteIndex, 0);
    }
}

// A schedule that does not use its location has no track: a new event lies
// at home, not where the event handled before lay.
TEST(MakeEvent, WithoutTheLocationANewEventLiesAtHome)
{
    EventSchedule e;
    e.s.Header.Version = -6;
    e.app.CursorMinute = 6000;
    // A position far from home, left by the event handled before. If the preset didn't set its own
    // position, these figures would turn up in the dialog.
    e.app.CurrentEvent.Lat = 51.47;
    e.app.CurrentEvent.Lon = -0.45;
    EventRecord seen;
    e.editors.eventForm = [&](AppState &a, const std::string &) {
        seen = a.CurrentEvent;
        return true;
    };
    e.s.MakeEvent();
    EXPECT_EQ(seen.Lat, 38.85);
    EXPECT_EQ(seen.Lon, -77.04);
}

TEST(MakeEvent, CancelLeavesTheScheduleAsItWas)
{
    EventSchedule e;
    e.add(EventKind::Critical, 5000, "first");
    e.app.CursorMinute = 6000;
    // A copy of the whole array, so that a change at any minute would show, not just one at the
    // cursor.
    const VbArray<std::int16_t> statusBefore = e.s.Status;
    // The dialog ticks its daylight-saving box, then the user cancels.
    e.editors.eventForm = [](AppState &a, const std::string &) {
        // The dialog marks the working copy in the app. The schedule's own Status may take the
        // mark over only when the dialog is confirmed, which is what the comparison below checks.
        a.ActiveStatus[6000] = static_cast<std::int16_t>(a.ActiveStatus[6000] | Flag::DST);
        return true;
    };
    e.s.MakeEvent();
    EXPECT_EQ(e.s.Status, statusBefore);
    EXPECT_EQ(e.s.Header.EventCount, 1);
    EXPECT_FALSE(e.s.SchChanged);
    // A cancelled command must not redraw anything either.
    EXPECT_TRUE(e.view.calls.empty());

    // Without any editors the command counts as cancelled.
    e.app.Editors = nullptr;
    e.s.MakeEvent();
    EXPECT_EQ(e.s.Header.EventCount, 1);
}

// The model runs only when a waypoint's minute, position or kind changes, and the sign of the kind
// counts, so 3 turning into -3 is enough. A new description is written without a run, and an edit
// that changes nothing doesn't mark the schedule as changed.
TEST(EditEvent, ChangesAndTheirConsequences)
{
    const struct
    {
        const char *name;
        std::int16_t type;
        std::int32_t minute;
        const char *description;
        bool canceled;
        bool written, modelRuns;
    } cases[] = {
        {"waypoint renamed", EventKind::Waypoint, 5000, "renamed", false, true, false},
        {"waypoint moved a minute", EventKind::Waypoint, 5001, "wp", false, true, true},
        {"waypoint now with DST", -EventKind::Waypoint, 5000, "wp", false, true, true},
        {"nothing changed", EventKind::Waypoint, 5000, "wp", false, false, false},
        {"cancelled", EventKind::Waypoint, 5001, "moved", true, false, false},
    };
    for (const auto &c : cases) {
        EventSchedule e;
        // A waypoint where no table knows a place, in a zone of its own.
        e.add(EventKind::Waypoint, 5000, "wp", 30, -40).ZuluDelta = 350;
        e.add(EventKind::Critical, 8000, "later");
        // What another window or dialog looked up last.
        e.app.CurrentLocation.ZuluDelta = -4;
        e.editors.eventForm = [&c](AppState &a, const std::string &) {
            a.CurrentEvent.EventType = c.type;
            a.CurrentEvent.MinuteIndex = c.minute;
            a.CurrentEvent.Description = c.description;
            return c.canceled;
        };
        // Copied before the call, because EditEvent may change the entry in place and the
        // cancelled case has to find the original figures again.
        const EventRecord before = e.s.Events[1];
        e.s.EditEvent(1);
        EXPECT_EQ(e.editors.formCaptions, std::vector<std::string>{"Edit an event"}) << c.name;
        // The flag is recorded while the form is open: true during the edit, and false again once
        // EditEvent has returned.
        EXPECT_EQ(e.editors.editingFlags, std::vector<std::int16_t>{VbTrue}) << c.name;
        EXPECT_EQ(e.app.EditingEvent, VbFalse);
        EXPECT_EQ(e.s.SchChanged, c.written) << c.name;
        EXPECT_EQ(e.modelRan(), c.modelRuns) << c.name;
        if (c.written) {
            EXPECT_EQ(e.s.Events[1].Description.text(), c.description) << c.name;
            EXPECT_EQ(e.s.Events[1].MinuteIndex, c.minute) << c.name;
            // The cursor follows the event to its new minute, 5001 in the moved case.
            EXPECT_EQ(e.app.CursorMinute, c.minute) << c.name;
        }
        if (c.canceled) {
            // Cancelling also keeps the zone in its stored form, 350.
            EXPECT_EQ(e.s.Events[1].Description.raw(), before.Description.raw());
            EXPECT_EQ(e.s.Events[1].ZuluDelta, before.ZuluDelta);
            EXPECT_EQ(e.s.Events[1].MinuteIndex, 5000);
        } else {
            // Hundredths become hours, 350 / 100 = 3.5, even when the user changed nothing; that
            // conversion alone doesn't count as a change to the schedule. The -4 of the last
            // looked-up location must not get in here.
            EXPECT_EQ(e.s.Events[1].ZuluDelta, 3.5f) << c.name << ": not its own zone";
        }
    }
}

// A waypoint turned into a critical event leaves the route: the track no
// longer passes through it, and the model runs over the new route.
TEST(EditEvent, AWaypointTurnedCriticalLeavesTheRoute)
{
    EventSchedule e;
    e.add(EventKind::Waypoint, 5000, "London", 51.47, -0.45);
    e.s.GetDaylight();
    // Makes sure that the track really passes the waypoint before the edit; without this, the
    // check for the home latitude afterwards would prove little.
    ASSERT_NEAR(e.s.LatTrack[6000], 51.47, 1e-6);
    e.editors.eventForm = [](AppState &a, const std::string &) {
        a.CurrentEvent.EventType = EventKind::Critical;
        return false;
    };
    e.s.EditEvent(1);
    EXPECT_EQ(e.s.Events[1].EventType, EventKind::Critical);
    EXPECT_EQ(e.s.WayPoints, 0);
    EXPECT_NEAR(e.s.LatTrack[6000], 38.85, 1e-6) << "the track still passes the old waypoint";
    EXPECT_TRUE(e.modelRan());
}

TEST(EditEvent, WaypointMovedPastALaterEventKeepsItsNewLocationText)
{
    EventSchedule e;
    e.app.CityTable = {LocationRecord{}};
    e.app.CityTable[0].Name = "LONDON";
    e.app.CityTable[0].Code = "LHR";
    e.app.CityTable[0].Lat = 51.47;
    e.app.CityTable[0].Lon = -0.45;
    e.app.CityCount = 1;
    e.add(EventKind::Waypoint, 5000, "wp");
    e.add(EventKind::Critical, 6000, "critical");
    e.editors.eventForm = [](AppState &a, const std::string &) {
        // Moves the event from 5000 past the critical one at 6000, so sorting changes its index
        // from 1 to 2. The location text has to go with the event and not stay with the index.
        a.CurrentEvent.MinuteIndex = 6500;
        a.CurrentEvent.Lat = 51.47;
        a.CurrentEvent.Lon = -0.45;
        a.CurrentLocation.Code = "LHR";
        a.CurrentLocation.Lat = 51.47;
        a.CurrentLocation.Lon = -0.45;
        return false;
    };
    e.s.EditEvent(1);
    EXPECT_EQ(e.descriptions(), (std::vector<std::string>{"critical", "wp"}));
    // The text is made of the name and code of the table's city at the new position. The critical
    // event, now at index 1, must not receive it.
    EXPECT_EQ(e.s.Events[2].LocationIdent.text(), "LONDON - LHR");
    EXPECT_EQ(e.s.Events[1].LocationIdent.text(), "");
    EXPECT_TRUE(e.modelRan());
    EXPECT_NEAR(e.s.LatTrack[6500], 51.47, 1e-9);
}

// Event numbers run from 1 to EventCount. With two events, -1, 0 and 3 name none of them and the
// command returns without asking.
TEST(DeleteEvent, OnlyAnExistingEventAfterYes)
{
    for (std::int16_t n : {std::int16_t(-1), std::int16_t(0), std::int16_t(3)}) {
        EventSchedule e;
        e.add(EventKind::Critical, 5000, "a");
        e.add(EventKind::Critical, 6000, "b");
        e.s.DeleteEvent(n); // no question, no change
        EXPECT_EQ(e.s.Header.EventCount, 2) << n;
        EXPECT_FALSE(e.s.SchChanged) << n;
    }

    EventSchedule e;
    e.add(EventKind::Critical, 5000, "a");
    e.add(EventKind::Critical, 6000, "b");
    e.app.CursorMinute = 7000;
    // The answer has to be scripted before the command runs, since DeleteEvent asks its question
    // during the call.
    e.ui.expectMessage("Are you sure you want to delete this event?", platform::Answer::No);
    e.s.DeleteEvent(2);
    EXPECT_EQ(e.s.Header.EventCount, 2);
    EXPECT_FALSE(e.s.SchChanged);
    EXPECT_EQ(e.app.CursorMinute, 6000); // only the cursor moved to the event
    EXPECT_EQ(e.ui.prompts.back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(e.ui.prompts.back().icon, platform::Icon::Question);
}

TEST(DeleteEvent, KindDecidesTheRecomputation)
{
    const struct
    {
        std::int16_t type;
        bool modelRuns;
    } cases[] = {{EventKind::Critical, false},
                 {EventKind::DrugAdministration, true},
                 {-EventKind::Waypoint, true}};
    for (const auto &c : cases) {
        EventSchedule e;
        e.add(EventKind::Critical, 5000, "a");
        e.add(c.type, 6000, "doomed", 51.47, -0.45);
        e.add(EventKind::Critical, 7000, "c");
        // Set by hand for the waypoint case, so that the 0 expected below shows the deletion
        // taking it off the count. The kind is negative here: a waypoint marked for
        // daylight-saving time is still a waypoint.
        e.s.WayPoints = c.type == -EventKind::Waypoint ? 1 : 0;
        e.ui.expectMessage("delete this event", platform::Answer::Yes);
        e.s.DeleteEvent(2);
        EXPECT_EQ(e.descriptions(), (std::vector<std::string>{"a", "c"})) << c.type;
        // The array shrinks with the count, from three entries to two.
        EXPECT_EQ(e.s.Events.upper(), 2);
        EXPECT_EQ(e.s.WayPoints, 0);
        EXPECT_TRUE(e.s.SchChanged);
        EXPECT_EQ(e.modelRan(), c.modelRuns) << c.type;
        EXPECT_TRUE(e.view.called("EraseEventMarkers"));
        EXPECT_TRUE(e.view.called("MarkEvent 2"));
        EXPECT_TRUE(e.view.called("FillTable"));
        // Zero means that no event is selected; the deleted one's number now belongs to the event
        // that moved up.
        EXPECT_EQ(e.s.SelectedEvent, 0);
        if (c.type == -EventKind::Waypoint) {
            // The others now lie on the track from home: no waypoint is left.
            EXPECT_NEAR(e.s.Events[2].Lat, 38.85, 1e-9);
            EXPECT_NEAR(e.s.LatTrack[6000], 38.85, 1e-9);
        }
    }

    EventSchedule e;
    e.add(EventKind::Waypoint, 5000, "only", 51.47, -0.45);
    e.ui.expectMessage("delete this event", platform::Answer::Yes);
    e.s.DeleteEvent(1);
    EXPECT_EQ(e.s.Header.EventCount, 0);
    // Deleting the last event leaves one blank entry at index 0, not an array without entries. The
    // event table's Remove differs: its working list keeps the bounds 1 to 1.
    EXPECT_EQ(e.s.Events.lower(), 0);
    EXPECT_EQ(e.s.Events.upper(), 0);
    EXPECT_EQ(e.s.Events[0].MinuteIndex, 0);
}

// The sort is stable: a1, a2 and a3 share minute 5000 and keep the order in which they were added.
TEST(SortEvents, ByMinuteKeepingEqualMinutesInOrder)
{
    EventSchedule e;
    e.add(EventKind::Critical, 7000, "c");
    e.add(EventKind::Critical, 5000, "a1");
    e.add(EventKind::Waypoint, 6000, "b");
    e.add(EventKind::Critical, 5000, "a2");
    e.add(EventKind::Critical, 5000, "a3");
    e.s.SortEvents();
    EXPECT_EQ(e.descriptions(), (std::vector<std::string>{"a1", "a2", "a3", "b", "c"}));

    // Entries beyond the count are not events and stay where they are.
    e.s.Header.EventCount = 2;
    // With a count of 2 only a1 and a2 are sorted. a1, now at 9000, changes places with a2, while
    // a3 stays third although its minute 5000 is earlier than 9000.
    e.s.Events[1].MinuteIndex = 9000;
    e.s.SortEvents();
    EXPECT_EQ(e.s.Events[1].Description.text(), "a2");
    EXPECT_EQ(e.s.Events[3].Description.text(), "a3");
}

// Positions are compared exactly, so a ten-millionth of a degree makes a difference. This is
// stricter than SamePlace, which accepts a position rounded to single precision.
TEST(CompareWaypoints, SameKindMinuteAndPosition)
{
    auto ev = [](std::int16_t type, std::int32_t minute, double lat, double lon) {
        EventRecord r;
        r.EventType = type;
        r.MinuteIndex = minute;
        r.Lat = lat;
        r.Lon = lon;
        r.Description = "differs freely";
        return r;
    };
    const struct
    {
        EventRecord a, b;
        bool same;
    } cases[] = {
        {ev(3, 5000, 1, 2), ev(3, 5000, 1, 2), true},
        {ev(3, 5000, 1, 2), ev(-3, 5000, 1, 2), false},
        {ev(3, 5000, 1, 2), ev(3, 5001, 1, 2), false},
        {ev(3, 5000, 1, 2), ev(3, 5000, 1.0000001, 2), false},
        {ev(3, 5000, 1, 2), ev(3, 5000, 1, 2.0000001), false},
        {ev(3, 5000, 1, 2), ev(2, 5000, 1, 2), false},
        {ev(2, 5000, 1, 2), ev(1, 5000, 1, 2), true}, // neither a waypoint: kinds not compared
    };
    EventSchedule e;
    for (const auto &c : cases) {
        // The two events are passed through the app's shared records and not as arguments, so both
        // must be set before each call.
        e.app.CompareEventA = c.a;
        e.app.CompareEventB = c.b;
        EXPECT_EQ(e.s.CompareWaypoints(), c.same) << c.a.EventType << " " << c.b.EventType;
    }
}

TEST(ShowEventTable, TakesBackTheTablesList)
{
    const struct
    {
        const char *name;
        bool canceled;
        bool changed;
        bool deleteWaypoint;
        bool takenBack, modelRuns;
    } cases[] = {
        {"renamed only", false, true, false, true, false},
        {"waypoint deleted", false, true, true, true, true},
        {"cancelled", true, true, true, false, false},
        {"nothing changed", false, false, true, false, false},
    };
    for (const auto &c : cases) {
        EventSchedule e;
        e.add(EventKind::Waypoint, 5000, "wp", 51.47, -0.45);
        e.add(EventKind::Critical, 6000, "crit");
        e.editors.eventTable = [&c](AppState &a) {
            // Renamed before the optional deletion, so the new text moves along when entry 2 is
            // copied over entry 1. The last event is then "renamed" whether one or two are left.
            a.ActiveEvents[2].Description = "renamed";
            if (c.deleteWaypoint) {
                a.ActiveEvents[1] = a.ActiveEvents[2];
                a.ActiveEvents.redimPreserve(1);
                a.ActiveHeader.EventCount = 1;
            }
            // This flag decides whether the list is taken back, not a comparison of the lists: in
            // the "nothing changed" case the working list does differ, yet the schedule keeps its
            // own.
            a.EventsChanged = vbBool(c.changed);
            return c.canceled;
        };
        e.s.ShowEventTable();
        EXPECT_EQ(e.editors.tableShows, 1);
        EXPECT_EQ(e.s.SchChanged, c.takenBack) << c.name;
        EXPECT_EQ(e.modelRan(), c.modelRuns) << c.name;
        if (!c.modelRuns) {
            EXPECT_EQ(e.view.called("DrawSched"), c.takenBack) << c.name;
        }
        // The focus returns to the display last, also after a cancel.
        EXPECT_EQ(e.view.calls.back(), "FocusDisplay") << c.name;
        if (c.takenBack) {
            EXPECT_EQ(e.s.Events[e.s.Header.EventCount].Description.text(), "renamed") << c.name;
            EXPECT_EQ(e.s.Header.EventCount, c.deleteWaypoint ? 1 : 2);
        } else {
            EXPECT_EQ(e.descriptions(), (std::vector<std::string>{"wp", "crit"})) << c.name;
        }
    }
}

TEST(EventTexts, PositionsAndProperties)
{
    EventSchedule e;
    // Minutes are rounded to the nearest: 0.87 * 60 = 52.2 gives 52, and 0.03 * 60 = 1.8 gives 2.
    // The sign becomes the letter, so a negative longitude reads as W.
    e.s.Header.Lat = 38.87;
    e.s.Header.Lon = -77.03;
    EXPECT_EQ(e.s.GetLatString(), "38\xC2\xB0 52' N");
    EXPECT_EQ(e.s.GetLonString(), "77\xC2\xB0 2' W");
    EXPECT_EQ(e.s.GetLocString(6000), ""); // no track yet
    e.s.LatTrack.redim(FirstMinute, e.s.MaxE);
    e.s.LonTrack.redim(FirstMinute, e.s.MaxE);
    e.s.LatTrack[6000] = -33.95;
    e.s.LonTrack[6000] = 151.1833;
    EXPECT_EQ(e.s.GetLocString(6000), "33\xC2\xB0 57' S 151\xC2\xB0 11' E");
    // Minute 100 lies before the schedule's first day and has no position text, even now that
    // there is a track.
    EXPECT_EQ(e.s.GetLocString(100), "");
    // A minute that rounds to 60 makes a whole degree (11 59.7' E is 12 0' E),
    // in every position text of the schedule.
    e.s.LatTrack[6001] = 51.7;
    e.s.LonTrack[6001] = 11 + 59.7 / 60;
    EXPECT_EQ(e.s.GetLocString(6001), "51\xC2\xB0 42' N 12\xC2\xB0 0' E");
    EXPECT_EQ(e.s.GetLatLon(6001), "  51\xC2\xB0 42' N 12\xC2\xB0 0' E");
    // Rounding works on the size of the angle: 33 59.9' south becomes 34 0' S, with the carry
    // going away from the equator.
    e.s.Header.Lat = -(33 + 59.9 / 60);
    EXPECT_EQ(e.s.GetLatString(), "34\xC2\xB0 0' S");
    // Without a start date the text is empty, although minute 6000 still has its track position.
    e.s.Header.StartDate = 0;
    EXPECT_EQ(e.s.GetLocString(6000), "");

    EventSchedule p;
    // The properties take their daylight-saving box from the mark at the schedule's first minute.
    p.s.Status[FirstMinute] = Flag::DST;
    p.s.Header.Name = "Week one";
    p.s.GetProperties();
    EXPECT_EQ(p.app.SchedProperties.DateStart, "01/08/2024");
    EXPECT_EQ(p.app.SchedProperties.chkDST, 1);
    EXPECT_EQ(p.s.DST, 1);
    EXPECT_EQ(p.app.EditHeader.Name.text(), "Week one");
    // Clearing the mark and reading again shows that the box follows the status and isn't kept
    // from the call before.
    p.s.Status[FirstMinute] = 0;
    p.s.GetProperties();
    EXPECT_EQ(p.app.SchedProperties.chkDST, 0);
}

} // namespace
} // namespace quav

namespace quav {
namespace {

// The name depends on the kind without its sign, so 3 and -3 are both a waypoint. Numbers outside
// the known kinds give an empty name.
TEST(EventKinds, NamesOfKindsAndDrugs)
{
    test::TestPlatform ui;
    AppState app(ui);
    const struct
    {
        std::int16_t type;
        const char *name;
    } kinds[] = {{0, "Time zone change"}, {1, "Drug administration"}, {2, "Critical"},
                 {3, "Waypoint"},         {-3, "Waypoint"},           {4, ""}};
    for (const auto &k : kinds)
        EXPECT_EQ(EventKindName(app, k.type), k.name) << k.type;

    const struct
    {
        // A std::string and not a plain pointer, because one case holds 25 NUL characters and a C
        // string would end at the first.
        std::string text;
        const char *name;
    } drugs[] = {{"0", "Modafinil"},
                 {"1", "Amphetamine"},
                 {"2" + std::string(24, ' '), "Caffeine"},
                 {"3", "Alcohol"},
                 {"4", ""},
                 {"", ""},
                 {"x", ""},
                 {std::string(25, '\0'), ""}};
    // Padding after the digit is ignored, but a text without a digit must not be read as 0, or a
    // blank field would be shown as Modafinil.
    for (const auto &d : drugs)
        EXPECT_EQ(DrugName(d.text), d.name) << d.text;
}

} // namespace
} // namespace quav
