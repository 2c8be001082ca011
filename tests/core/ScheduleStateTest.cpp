// Taking an edited header into a schedule, and publishing a schedule to the
// editors' active copies.

#include "ModelTestSchedule.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using platform::Answer;

// Runs CheckHeaderChanges and CopyArrays on a real Schedule whose prompts go to a scripted
// platform and whose view calls land in RecordingView. Each case builds its own Fixture, in which
// the edited header equals the schedule's header, then alters app.EditHeader or the
// daylight-saving box and calls the method. The checks read the schedule's fields, its minute
// words, the recorded prompts and the captions. An empty Effectiveness array is the sign that no
// model run took place, since the fixture never sizes it.
class RecordingView : public ScheduleView
{
public:
    std::vector<std::string> captions;
    bool infoVisible = false;
    int infoRefreshes = 0;
    void SetCaption(const std::string &instruction) override { captions.push_back(instruction); }
    bool SchedInfoVisible() const override { return infoVisible; }
    void ShowSchedInfo() override { ++infoRefreshes; }
};

// Member order matters: app is built on ui, and s on app and the address of view, so each must be
// declared after what it refers to.
struct Fixture
{
    test::TestPlatform ui;
    AppState app{ui};
    RecordingView view;
    Schedule s{app, &view};

    // A 10-day schedule with critical events at minutes 9000, 12000, 18000,
    // taken from its file: EditHeader as the properties dialog fills it.
    Fixture()
    {
        app.programFolder = "/opt/quav";
        app.CurrentDirectory = "/data/schedules/";
        s.Header.Name = "Night shifts";
        s.Header.Description = "Ten days";
        // Comes before the minute loop below, which runs to s.MaxE and writes s.Status. Ten days
        // end at minute 10 x 1440 + 4320 = 18720.
        test::LayOutDays(s, 10);
        s.Header.ZuluDelta = -5;
        s.Header.Lat = 38.889;
        s.Header.Lon = -77.035;
        s.Header.Version = -6; // no daylight from the location
        s.Header.PhaseShift = 1;
        s.SetDefaultModel();
        s.ZDelta = -5;
        // Every third minute is work, so a minute that is lost or shifted by a length change shows
        // up against the same m % 3 rule in the length test.
        for (std::int32_t m = 1; m <= s.MaxE; ++m)
            s.Status[m] = static_cast<std::int16_t>(m % 3 == 0 ? Flag::Work : 0);
        const std::int32_t at[] = {9000, 12000, 18000};
        s.Events.redim(1, 3);
        for (int i = 0; i < 3; ++i) {
            s.Events[i + 1].MinuteIndex = at[i];
            s.Events[i + 1].EventType = Critical;
        }
        s.Header.EventCount = 3;
        s.FileSpec = "/data/schedules/Night shifts.qsc";
        // Copied after the header is complete, event count included, so that an untouched fixture
        // holds no difference for CheckHeaderChanges to find.
        app.EditHeader = s.Header;
        // chkDST and cDST must agree here: a difference between them counts as a change and
        // rewrites the daylight-saving bits, as the daylight-saving test shows.
        app.SchedProperties.chkDST = 0;
        app.SchedProperties.cDST = 0;
    }
};

// A new length takes effect only on Yes. Shortening drops the events past the new end, and
// lengthening keeps them and adds empty minutes.
TEST(ScheduleState, CheckHeaderChangesLength)
{
    struct Case
    {
        const char *what;
        std::int16_t newDays;
        const char *question; // empty: no question expected
        Answer answer;
        std::int16_t days;
        std::int16_t eventCount;
    };
    // Five days end at 5 x 1440 + 4320 = 11520, so of the events at 9000, 12000 and 18000 only the
    // first stays. Two days end at 7200, before all three, which leaves a count of 0.
    const Case cases[] = {
        {"shorten, yes", 5, "Do you want to shorten the schedule to 5 days?", Answer::Yes, 5, 1},
        {"shorten, no", 5, "Do you want to shorten the schedule to 5 days?", Answer::No, 10, 3},
        {"shorten to keep an event at the very end", 8,
         "Do you want to shorten the schedule to 8 days?", Answer::Yes, 8, 2},
        {"shorten before every event", 2, "Do you want to shorten the schedule to 2 days?",
         Answer::Yes, 2, 0},
        {"lengthen, yes", 12, "Do you want to lengthen the schedule to 12 days?", Answer::Yes, 12,
         3},
        {"lengthen, no", 12, "Do you want to lengthen the schedule to 12 days?", Answer::No, 10, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // The case is picked by the words in its name, so renaming it would leave the event at
        // 12000 and no longer test the boundary. An event on the last minute itself is kept; the
        // one at 18000 goes.
        if (std::string(c.what).find("very end") != std::string::npos)
            f.s.Events[2].MinuteIndex = MaxEFor(8); // 15840, exactly the new end
        f.app.EditHeader.Days = c.newDays;
        // A second edit beside the length, so that there is a change to take over even when the
        // question is answered No.
        f.app.EditHeader.Description = "Changed as well";
        f.ui.expectMessage(c.question, c.answer);
        f.s.CheckHeaderChanges();
        // An ASSERT, because the next lines index prompts[0].
        ASSERT_EQ(f.ui.prompts.size(), 1u);
        EXPECT_EQ(f.ui.prompts[0].text, c.question);
        EXPECT_EQ(f.ui.prompts[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(f.ui.prompts[0].icon, platform::Icon::Question);

        // Taken from the expected days, not the requested ones: after a No to 12 days the end is
        // still 18720, not 21600.
        const std::int32_t maxE = MaxEFor(c.days);
        EXPECT_EQ(f.s.Header.Days, c.days);
        EXPECT_EQ(f.s.nDays, c.days);
        EXPECT_EQ(f.s.MaxE, maxE);
        EXPECT_EQ(f.s.Status.lower(), 1);
        EXPECT_EQ(f.s.Status.upper(), maxE);
        EXPECT_EQ(f.s.Header.EventCount, c.eventCount);
        // The other fields are taken over whatever the answer.
        EXPECT_EQ(f.s.Header.Description.text(), "Changed as well");
        EXPECT_TRUE(f.s.SchChanged);
        EXPECT_TRUE(f.s.DisChanged);
        // The model ran over the new length.
        EXPECT_EQ(f.s.Effectiveness.upper(), maxE);
        // Kept minutes keep their words; new minutes are empty. (The run lays
        // out the baseline sleep, so sleep bits are not compared.)
        for (std::int32_t m = 1; m <= maxE; ++m) {
            // Minutes up to the old end, 18720, follow the fixture's pattern. After growing to 12
            // days, minutes 18721 to 21600 must hold 0.
            const int expected = m <= MaxEFor(10) && m % 3 == 0 ? Flag::Work : 0;
            if ((f.s.Status[m] & ~(Flag::Asleep | Flag::EnvMask)) != expected) {
                // Reports the first wrong minute and stops, as one shifted array would otherwise
                // fail thousands of times.
                ADD_FAILURE() << "minute " << m << " holds " << f.s.Status[m];
                break;
            }
        }
        ASSERT_FALSE(f.view.captions.empty());
        EXPECT_EQ(f.view.captions.back(), "");
    }
}

TEST(ScheduleState, CheckHeaderChangesDetectsChanges)
{
    struct Case
    {
        const char *what;
        void (*edit)(ScheduleHeader &);
        bool changed;
    };
    // Positions are compared to three decimals: 38.889 + 0.0004 still rounds to 38.889, while +
    // 0.0006 gives 38.8896, which rounds to 38.890. Names are compared without regard to case or
    // outer blanks, and a description of "*" equals an empty one.
    const Case cases[] = {
        {"nothing", [](ScheduleHeader &) {}, false},
        {"latitude within rounding", [](ScheduleHeader &h) { h.Lat += 0.0004; }, false},
        {"longitude within rounding", [](ScheduleHeader &h) { h.Lon -= 0.0004; }, false},
        {"name in other case and padding", [](ScheduleHeader &h) { h.Name = "  NIGHT Shifts"; },
         false},
        {"empty description read as *", [](ScheduleHeader &h) { h.Description = "*"; }, false},
        {"latitude", [](ScheduleHeader &h) { h.Lat += 0.0006; }, true},
        {"longitude", [](ScheduleHeader &h) { h.Lon += 0.01; }, true},
        {"zulu delta", [](ScheduleHeader &h) { h.ZuluDelta = -550; }, true},
        {"phase shift", [](ScheduleHeader &h) { h.PhaseShift = 0; }, true},
        {"version", [](ScheduleHeader &h) { h.Version = 0; }, true},
        {"name", [](ScheduleHeader &h) { h.Name = "Day shifts"; }, true},
        {"description", [](ScheduleHeader &h) { h.Description = "Eleven"; }, true},
        {"start date", [](ScheduleHeader &h) { h.StartDate += 1; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Cleared before the header is copied, so both sides start empty and the edit to "*" is
        // the only difference.
        if (std::string(c.what) == "empty description read as *")
            f.s.Header.Description.clear(); // never assigned: reads as empty
        f.app.EditHeader = f.s.Header;
        c.edit(f.app.EditHeader);
        const ScheduleHeader before = f.s.Header;
        f.s.CheckHeaderChanges();
        EXPECT_EQ(f.s.SchChanged, c.changed);
        EXPECT_EQ(f.s.DisChanged, c.changed);
        // Compares emptiness with the negated flag: a change must fill the curve, and no change
        // must leave it unsized.
        EXPECT_EQ(f.s.Effectiveness.empty(), !c.changed); // the model ran only on a change
        if (c.changed) {
            EXPECT_EQ(f.s.Header.Name, f.app.EditHeader.Name);
            EXPECT_EQ(f.s.Header.StartDate, f.app.EditHeader.StartDate);
            EXPECT_EQ(f.s.Date0, f.app.EditHeader.StartDate);
        } else {
            EXPECT_EQ(f.s.Header.Name, before.Name);
            // Without a change the file spec keeps its extension. A rebuilt one is folder plus
            // name only, as the file spec test shows.
            EXPECT_EQ(f.s.FileSpec, "/data/schedules/Night shifts.qsc");
        }
        // The caption is cleared exactly once, whether or not anything changed.
        ASSERT_EQ(f.view.captions.size(), 1u);
        EXPECT_EQ(f.view.captions[0], "");
    }
}

TEST(ScheduleState, CheckHeaderChangesZoneAndPosition)
{
    struct Case
    {
        std::int16_t stored;
        float hours;
        double lat;
        double lastLat;
    };
    // The stored delta has two forms: small values are whole hours (-5 is -5.0, and 49 is still
    // 49.0), larger ones are hundredths of an hour (-550 is -5.5, -75 is -0.75). Latitudes are
    // rounded to three decimals, so 89.99951 becomes 90.0.
    const Case cases[] = {
        {-550, -5.5f, 51.47789, 51.478}, {-5, -5.0f, -33.94649, -33.946},
        {550, 5.5f, 12.0001, 12.0},      {49, 49.0f, 0.0, 0.0},
        {-75, -0.75f, 89.99951, 90.0},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.app.EditHeader.ZuluDelta = c.stored;
        f.app.EditHeader.Lat = c.lat;
        f.app.EditHeader.Lon = 151.17723;
        f.s.CheckHeaderChanges();
        EXPECT_FLOAT_EQ(f.s.ZDelta, c.hours) << c.stored;
        EXPECT_DOUBLE_EQ(f.s.LastLat, c.lastLat) << c.lat;
        EXPECT_DOUBLE_EQ(f.s.LastLon, 151.177);
        // The header keeps the delta in its stored form; only ZDelta holds the converted hours.
        EXPECT_EQ(f.s.Header.ZuluDelta, c.stored);
    }
}

TEST(ScheduleState, CheckHeaderChangesRewritesTheDaylightSavingStart)
{
    struct Case
    {
        const char *what;
        std::int16_t chk;
        std::int16_t cDst;
        std::vector<std::pair<std::int32_t, std::int16_t>> events; // minute, type
        std::int32_t spanEnd; // last minute rewritten; 0: nothing rewritten
    };
    // The span runs from minute 1 to the minute before the first event of type Waypoint. The
    // negated type at 5000 does not end it, so the waypoint at 7000 does, at 6999; without a
    // waypoint it reaches the last minute.
    const Case cases[] = {
        {"on, up to the first waypoint",
         1,
         0,
         {{5000, -Waypoint}, {7000, Waypoint}, {9000, Waypoint}},
         6999},
        {"on, no waypoint", 1, 0, {{5000, Critical}}, MaxEFor(10)},
        {"off, up to the first waypoint", 0, 1, {{6000, Waypoint}}, 5999},
        {"box unchanged", 1, 1, {{6000, Waypoint}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Every minute starts with the opposite of the ticked state, so each rewritten minute can
        // be told from an untouched one.
        const std::int16_t before = c.chk ? 0 : Flag::DST;
        for (std::int32_t m = 1; m <= f.s.MaxE; ++m)
            f.s.Status[m] = before;
        f.s.Events.redim(1, static_cast<long>(c.events.size()));
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            f.s.Events[static_cast<long>(i + 1)].MinuteIndex = c.events[i].first;
            f.s.Events[static_cast<long>(i + 1)].EventType = c.events[i].second;
        }
        f.s.Header.EventCount = static_cast<std::int16_t>(c.events.size());
        // Copied again after the events are replaced, so the daylight-saving box is the only
        // possible difference.
        f.app.EditHeader = f.s.Header;
        f.app.SchedProperties.chkDST = c.chk;
        f.app.SchedProperties.cDST = c.cDst;
        f.s.CheckHeaderChanges();

        const bool rewritten = c.spanEnd > 0;
        EXPECT_EQ(f.s.SchChanged, rewritten);
        if (rewritten) {
            EXPECT_EQ(f.s.DST, c.chk);
        }
        for (std::int32_t m = 1; m <= f.s.MaxE; ++m) {
            const bool inSpan = rewritten && m <= c.spanEnd;
            // Inside the span the bit follows the box; past it the old bit must remain. In the
            // first case minute 6999 has the bit and 7000 does not.
            const bool expected = inSpan ? c.chk == 1 : before != 0;
            if (((f.s.Status[m] & Flag::DST) != 0) != expected) {
                ADD_FAILURE() << "minute " << m;
                break;
            }
        }
    }
}

// The name becomes a file name inside the schedule's own folder, whichever
// folder another window made current since; a schedule without one (a name
// alone) takes the current folder, else the folder file dialogs start in.
TEST(ScheduleState, CheckHeaderChangesBuildsTheFileSpecInsideTheFolder)
{
    struct Case
    {
        const char *fileSpec;
        const char *currentDirectory;
        const char *name;
        const char *expected;
    };
    // Each "/", "\" and ".." in a name becomes one underscore, so "../../etc/passwd" turns into
    // "____etc_passwd", while a single period stays, as in "v1.2_3". Trailing blanks are dropped,
    // the folder keeps its own kind of separator, and no extension is added.
    const Case cases[] = {
        {"/data/schedules/Night shifts.qsc", "/elsewhere/", "Day shifts   ",
         "/data/schedules/Day shifts"},
        {"C:\\plans\\Night.qsc", "/elsewhere/", "Day shifts", "C:\\plans\\Day shifts"},
        {"Night.qsc", "/elsewhere/", "Day shifts", "/elsewhere/Day shifts"},
        {"Night.qsc", "", "Day shifts", "/opt/quav/Day shifts"},
        {"/data/x.qsc", "/elsewhere/", "../../etc/passwd", "/data/____etc_passwd"},
        {"/data/x.qsc", "/elsewhere/", "a\\b/c", "/data/a_b_c"},
        {"/data/x.qsc", "/elsewhere/", "..", "/data/_"},
        {"/data/x.qsc", "/elsewhere/", "v1.2..3", "/data/v1.2_3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.s.FileSpec = c.fileSpec;
        f.app.CurrentDirectory = c.currentDirectory;
        f.app.EditHeader.Name = c.name;
        f.s.CheckHeaderChanges();
        EXPECT_EQ(f.s.FileSpec, c.expected);
        EXPECT_EQ(f.app.CurrentDirectory, c.currentDirectory) << "the current folder stays";
    }
}

// The renamed schedule counts as a change; the box is then refreshed once if it is showing, and
// not at all if it is hidden.
TEST(ScheduleState, CheckHeaderChangesRefreshesAVisibleInfoBox)
{
    for (bool visible : {false, true}) {
        Fixture f;
        f.view.infoVisible = visible;
        f.app.EditHeader.Name = "Renamed";
        f.s.CheckHeaderChanges();
        EXPECT_EQ(f.view.infoRefreshes, visible ? 1 : 0);
    }
}

TEST(ScheduleState, CopyArraysPublishesTheSchedule)
{
    Fixture f;
    f.s.XTW = true;
    f.s.Effectiveness.redim(1, f.s.MaxE);
    f.s.Effectiveness[f.s.MaxE] = 87.5f;
    f.s.Reservoir.redim(1, f.s.MaxE);
    f.s.LatTrack.redim(FirstMinute, f.s.MaxE);
    // The track arrays start at FirstMinute rather than 1, and the published copy must keep that
    // lower bound.
    f.s.LatTrack[FirstMinute] = 38.9;
    f.s.LonTrack.redim(FirstMinute, f.s.MaxE);
    f.s.Events.redimPreserve(5); // more room than events
    f.s.CopyArrays();
    EXPECT_EQ(f.app.ActiveStatus, f.s.Status);
    EXPECT_EQ(f.app.ActiveEffectiveness[f.s.MaxE], 87.5f);
    EXPECT_EQ(f.app.ActiveLatTrack.lower(), FirstMinute);
    EXPECT_EQ(f.app.ActiveLatTrack[FirstMinute], 38.9);
    EXPECT_EQ(f.app.ActiveHeader.EventCount, 3);
    EXPECT_EQ(f.app.ActiveEvents.lower(), 1);
    EXPECT_EQ(f.app.ActiveEvents.upper(), 3);
    EXPECT_EQ(f.s.Events.upper(), 3); // trimmed to the count
    EXPECT_EQ(f.app.ActiveEvents[3].MinuteIndex, 18000);

    // Without events the active events stay as they were.
    Fixture g;
    // Only the count is set to 0. The header is still published, so afterwards
    // ActiveHeader.EventCount is 0 while ActiveEvents still holds three entries: the count, not
    // the array's size, tells how many belong to the schedule.
    g.s.Header.EventCount = 0;
    g.app.ActiveEvents = f.app.ActiveEvents;
    g.s.CopyArrays();
    EXPECT_EQ(g.app.ActiveHeader.EventCount, 0);
    EXPECT_EQ(g.app.ActiveEvents.upper(), 3);
}

} // namespace
} // namespace quav
