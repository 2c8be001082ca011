/*
 * Runs the shared helpers for paths, text, times, events and prompts, mostly by sending tables of
 * inputs through one function and comparing the result together with the state it leaves behind.
 * Path helpers leave their folder in app.CurrentDirectory, while event helpers sort and rewrite
 * app.ActiveEvents in place, guided by the count in app.ActiveHeader. A message is announced with
 * expectMessage before the call that raises it and read back from ui.prompts afterwards. Tests
 * that depend on environment variables change them through a scoped object, which puts the old
 * values back when its block ends.
 */
#include "core/PublicStuff.h"

#include "core/Convert.h"
#include "core/HomeFolder.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace quav;
using platform::Answer;

namespace {

// Shared by several suites through aliases, so each suite has its own name but the same set-up.
// Every test gets a new object, and no state passes from one test to the next.
struct Fixture : ::testing::Test
{
    // Declared before app because members are built in declaration order and app is built from ui.
    test::TestPlatform ui;
    AppState app{ui};
};

// Sets or clears an environment variable for one test and restores it.
class ScopedEnv
{
public:
    // A null value removes the variable, while "" leaves it set but empty. These are different
    // states, and the tests of PUBLIC use both.
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        // Copied into a string at once, since the pointer from getenv may no longer hold the old
        // value after setenv or unsetenv.
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty m_old means the variable did not exist before, so it is removed again instead
        // of being set to an empty text.
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

using PublicStuffPaths = Fixture;

// GetFileName returns what follows the last slash or backslash and also stores everything up to
// and including that separator as the current directory. SetCurrentDirectory must store the same
// folder.
TEST_F(PublicStuffPaths, GetFileNameSplitsAtTheLastSeparatorOfEitherKind)
{
    const struct
    {
        const char *path;
        const char *name;
        const char *folder;
    } cases[] = {
        {"C:\\data\\week1.qsc", "week1.qsc", "C:\\data\\"},
        {"week1.qsc", "week1.qsc", ""},
        {"", "", ""},
        {"/home/pat/plans/a.qxm", "a.qxm", "/home/pat/plans/"},
        {"/home/pat/plans/", "", "/home/pat/plans/"},
        {"C:\\data/mixed\\x.ras", "x.ras", "C:\\data/mixed\\"},
    };
    for (const auto &c : cases) {
        // A wrong folder is planted first, so that a bare name such as "week1.qsc" has to clear it
        // to "" and cannot pass by leaving it alone.
        app.CurrentDirectory = "stale/";
        EXPECT_EQ(PublicStuff::GetFileName(app, c.path), c.name) << c.path;
        EXPECT_EQ(app.CurrentDirectory, c.folder) << c.path;
        // Planted again, or the folder left by GetFileName would already be the expected one.
        app.CurrentDirectory = "stale/";
        PublicStuff::SetCurrentDirectory(app, c.path);
        EXPECT_EQ(app.CurrentDirectory, c.folder) << c.path;
    }
}

// The cut is by length, not at the period: "report.html" loses "html" and keeps its period, giving
// "report.". A name without a period gives an empty title, as "README" shows.
TEST_F(PublicStuffPaths, GetFileTitleCutsFourCharactersWhenThereIsAPeriod)
{
    const struct
    {
        const char *path;
        const char *title;
    } cases[] = {
        {"C:\\data\\week1.qsc", "week1"},
        {"C:\\data\\README", ""},
        {"report.html", "report."},
        {"/tmp/plan.v2.qxm", "plan.v2"},
        {"a.b", "a"}, // too short for the cut: up to the period
        {".qsc", ""},
        // Characters, not bytes: an extension of letters of two bytes each.
        {"/tmp/notes.\xC3\xA9t\xC3\xA9", "notes"},
        // A name of the 8-bit code page keeps its bytes.
        {"/tmp/r\xE9sum\xE9.qsc", "r\xE9sum\xE9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::GetFileTitle(app, c.path), c.title) << c.path;
    // Asking for a title also moves the current directory to the file's folder, which callers must
    // reckon with.
    PublicStuff::GetFileTitle(app, "/x/y/z.qsc");
    EXPECT_EQ(app.CurrentDirectory, "/x/y/");
}

// A folder is found with trailing separators of either kind, even doubled, and "/" alone still
// counts as the root. A path that goes on below a plain file, "f.txt/x", must answer false and not
// raise an error.
TEST_F(PublicStuffPaths, PathExists)
{
    test::TempDir dir;
    test::writeFile(dir.file("f.txt"), "x");
    std::filesystem::create_directory(dir.path() / "sub");
    const struct
    {
        std::string path;
        bool exists;
    } cases[] = {
        {dir.file("f.txt"), true},
        {dir.file("sub"), true},
        {dir.file("sub") + "/", true},
        {dir.file("sub") + "\\", true},
        {dir.file("sub") + "//", true},
        {dir.file("missing"), false},
        {dir.file("f.txt") + "/x", false},
        {"", false},
        {"/", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::PathExists(c.path), c.exists) << "\"" << c.path << "\"";
}

// Without PUBLIC, or with it empty, the program folder is the user data directory. Otherwise it is
// a fixed pair of subfolders under PUBLIC.
TEST_F(PublicStuffPaths, UserDataDirectoryFollowsPublic)
{
    app.programFolder = "/opt/quav";
    {
        // Each setting has a block of its own, so the variable is restored before the next
        // ScopedEnv saves it.
        ScopedEnv env("PUBLIC", nullptr);
        EXPECT_EQ(PublicStuff::GetUserDataDirectory(app), "/opt/quav");
    }
    {
        ScopedEnv env("PUBLIC", "");
        EXPECT_EQ(PublicStuff::GetUserDataDirectory(app), "/opt/quav");
    }
    test::TempDir dir;
    // Declared after dir and so destroyed first: PUBLIC stops naming the temporary folder before
    // dir itself goes.
    ScopedEnv env("PUBLIC", dir.str().c_str());
    EXPECT_EQ(PublicStuff::GetUserDataDirectory(app), dir.str() + "/Brenvik/QUAV");
    // The temporary folder starts empty, so this call has to make both levels.
    PublicStuff::MakeUserDataDirectory(app);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Brenvik" / "QUAV"));
    PublicStuff::MakeUserDataDirectory(app); // already there: nothing to do
}

// The first folder that is not empty wins, in the order current, home, program, and "/" is the
// last resort. The result ends in exactly one slash: "/home/pilot" gains one, while a home of "/"
// does not become "//".
TEST_F(PublicStuffPaths, FileDialogsStartInTheCurrentThenTheHomeFolder)
{
    const struct
    {
        const char *current, *home, *program, *start;
    } cases[] = {
        {"/data/plans/", "/home/pilot", "/opt/quav", "/data/plans/"},
        {"", "/home/pilot", "/opt/quav", "/home/pilot/"},
        {"", "/", "/opt/quav", "/"},
        {"", "", "/opt/quav", "/opt/quav/"}, // no home known at all
        {"", "", "", "/"},
    };
    for (const auto &c : cases) {
        app.CurrentDirectory = c.current;
        app.homeFolder = c.home;
        app.programFolder = c.program;
        EXPECT_EQ(PublicStuff::StartFolder(app), c.start) << c.current << "|" << c.home;
    }
}

TEST(HomeFolder, FromHomeElseTheAccount)
{
    {
        ScopedEnv env("HOME", "/home/pilot/");
        EXPECT_EQ(HomeFolder(), "/home/pilot");
    }
    {
        ScopedEnv env("HOME", nullptr);
        // A user id may have no account entry, as in some containers; the check on the next line
        // then ends the test before the null pointer is read.
        const passwd *account = getpwuid(getuid());
        ASSERT_NE(account, nullptr);
        // Copied before HomeFolder runs, because getpwuid may return static storage that a later
        // look-up overwrites.
        std::string expected = account->pw_dir;
        // Trailing slashes are dropped as HomeFolder drops them, but a home of "/" keeps its
        // single character.
        while (expected.size() > 1 && expected.back() == '/')
            expected.pop_back();
        EXPECT_EQ(HomeFolder(), expected);
    }
}

// The two failures differ: with no PUBLIC the user gets a message and the call returns, while a
// folder that cannot be made raises an exception that reaches the caller.
TEST_F(PublicStuffPaths, MakeUserDataDirectoryWithoutPublicWarnsAndCreateFailureRaises)
{
    {
        ScopedEnv env("PUBLIC", nullptr);
        ui.expectMessage("Program Directory may be missing");
        PublicStuff::MakeUserDataDirectory(app);
        EXPECT_EQ(ui.prompts.at(0).text, "Program Directory may be missing");
    }
    test::TempDir dir;
    test::writeFile(dir.file("plain"), "not a folder");
    // PUBLIC names a plain file, so no folder can be created below it, whatever rights the test
    // runs with.
    ScopedEnv env("PUBLIC", dir.file("plain").c_str());
    EXPECT_THROW(PublicStuff::MakeUserDataDirectory(app), std::filesystem::filesystem_error);
}

// Comma, semicolon and tab all separate, and a run of them counts as one, so empty fields never
// appear. Blanks belong to the field: " x ; y" gives " x " and " y".
TEST(PublicStuffText, SplitFields)
{
    const struct
    {
        std::string line;
        long upper;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b;c", 10, {"a", "b", "c"}},
        {"a,,b", 10, {"a", "b"}},
        {",a\tb,", 10, {"a", "b"}},
        {"a b,c", 10, {"a b", "c"}},
        {"1,2,3", 2, {"1", "2"}},
        {"1,2,,3;;", 10, {"1", "2", "3"}},
        {" x ; y", 10, {" x ", " y"}},
        {"", 10, {}},
        {",;\t,", 10, {}},
        {"a,b", 0, {}},
    };
    for (const auto &c : cases) {
        // The array's upper bound is the limit on fields: "1,2,3" with an upper bound of 2 yields
        // two and drops the third. A bound of 0 makes an array without elements, which must yield
        // 0.
        VbArray<std::string> fields(1, c.upper);
        // The marker shows that elements past the returned count are not written.
        for (long i = 1; i <= c.upper; ++i)
            fields[i] = "untouched";
        const std::int16_t n = PublicStuff::SplitFields(c.line, fields);
        // Must stop on a wrong count, since the loop below uses n to index c.fields and a larger n
        // would read past its end.
        ASSERT_EQ(n, static_cast<std::int16_t>(c.fields.size())) << "\"" << c.line << "\"";
        for (long i = 1; i <= c.upper; ++i)
            EXPECT_EQ(fields[i], i <= n ? c.fields[static_cast<std::size_t>(i - 1)] : "untouched")
                << "\"" << c.line << "\" field " << i;
    }
    // The form without an array returns all the fields with no limit and splits at the same three
    // separators.
    EXPECT_EQ(PublicStuff::SplitFields("Washington,DCA;3852N\t07702W,-5"),
              (std::vector<std::string>{"Washington", "DCA", "3852N", "07702W", "-5"}));
}

// The rows sit on the edges of what is accepted: 48 and 57 pass while 47 fails, 65 and 90 pass
// while 64 and 91 fail, and 190 passes although 189 does not.
TEST(PublicStuffText, IsTextKey)
{
    const struct
    {
        int key;
        bool text;
    } cases[] = {{190, true}, {189, false}, {57, true},  {48, true},  {47, false}, {64, false},
                 {65, true},  {90, true},   {97, false}, {91, false}, {0, false},  {-1, false}};
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::IsTextKey(static_cast<std::int16_t>(c.key)), c.text) << c.key;
}

TEST(PublicStuffText, FixedToTextAndTextOrStar)
{
    using namespace std::string_literals;
    // The s suffix keeps the length of each literal; as a plain C string, "ab\0cd  " would already
    // end at its first code 0 and the case would test nothing.
    const struct
    {
        std::string field;
        std::string text;
    } fixed[] = {
        {"abc   "s, "abc"},  {std::string(8, '\0'), ""},
        {"ab\0cd  "s, "ab"}, {"abc\0\0\0"s, "abc"},
        {" x "s, " x"},      {"    "s, ""},
        {"ab \0\0"s, "ab "}, // before the first code 0 as it stands
    };
    for (const auto &c : fixed)
        EXPECT_EQ(PublicStuff::FixedToText(c.field), c.text);
    // A field never assigned reads as empty text, while an assigned one is padded with blanks to
    // its full length: "ab" is stored as six characters and read back as two.
    FixedText<6> never;
    FixedText<6> assigned("ab");
    EXPECT_EQ(never.text(), "");
    EXPECT_EQ(assigned.text(), "ab");
    EXPECT_EQ(assigned.raw(), "ab    ");

    // Unlike FixedToText, TextOrStar trims both ends, and after the cut at the first code 0: " a
    // \0 b" becomes " a " and then "a". Whatever ends up empty is replaced by "*".
    const struct
    {
        std::string text;
        std::string result;
    } star[] = {
        {"  abc  "s, "abc"}, {""s, "*"},     {"   "s, "*"},
        {"ab\0cd"s, "ab"},   {"\0\0"s, "*"}, {" a \0 b"s, "a"},
    };
    for (const auto &c : star)
        EXPECT_EQ(PublicStuff::TextOrStar(c.text), c.result);
}

using PublicStuffTime = Fixture;

// Marks after the last digit are dropped. Text that is empty from the start returns quietly, but
// "ab", which has nothing left after trimming, also raises a message.
TEST_F(PublicStuffTime, TrimTimeText)
{
    EXPECT_EQ(PublicStuff::TrimTimeText(app, "08:30b"), "08:30");
    EXPECT_EQ(PublicStuff::TrimTimeText(app, "23:59+ "), "23:59");
    EXPECT_EQ(PublicStuff::TrimTimeText(app, "7"), "7");
    EXPECT_EQ(PublicStuff::TrimTimeText(app, ""), "");
    ui.expectMessage("Invalid time");
    EXPECT_EQ(PublicStuff::TrimTimeText(app, "ab"), "");
    EXPECT_EQ(ui.prompts.back().text, "Invalid time");
}

// The digits are read as one number without the colon, so "08:30" gives 830. The form is checked
// but not the range: "24:00" gives 2400, and "1:234" passes with its colon out of place. Failure
// is -1 because 0 is a real result, that of "00:00".
TEST_F(PublicStuffTime, TimeTextToHHMM)
{
    const struct
    {
        const char *text;
        std::int32_t hhmm;
    } cases[] = {
        {"08:30", 830},  {"23:59+", 2359}, {"12345", 12345}, {"8:30", -1},
        {"08:30b", 830}, {"00:00", 0},     {"1:234", 1234},  {"24:00", 2400},
        {"08:3", -1},    {"1E+99", -1},    {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::TimeTextToHHMM(app, c.text), c.hhmm) << c.text;
    // A refusal here makes no sound; the beep comes from ValidTime.
    EXPECT_EQ(ui.beeps, 0);
}

// ValidTime is stricter than TimeTextToHHMM: "24:00" and "12345" convert to numbers there but are
// refused here. A trailing mark, as in "12:00z", is still accepted.
TEST_F(PublicStuffTime, ValidTimeRefusesWithBeepAndMessage)
{
    for (const char *good : {"08:30", "23:59", "00:00", "12:00z", "06:15+"})
        EXPECT_TRUE(PublicStuff::ValidTime(app, good)) << good;
    EXPECT_EQ(ui.beeps, 0);
    // ui.beeps adds up over the test, so the expected total rises by one with each refused text.
    int beeps = 0;
    for (const char *bad : {"24:00", "12:60", "8:30", "99:99", "12345"}) {
        ui.expectMessage(" is NOT a valid time");
        EXPECT_FALSE(PublicStuff::ValidTime(app, bad)) << bad;
        EXPECT_EQ(ui.prompts.back().text, std::string(bad) + " is NOT a valid time");
        EXPECT_EQ(ui.beeps, ++beeps);
    }
    // Two messages are queued, in this order, because trimming "ab" complains first and the
    // refusal follows.
    ui.expectMessage("Invalid time").expectMessage("ab is NOT a valid time");
    EXPECT_FALSE(PublicStuff::ValidTime(app, "ab"));
}

// Minute 4321 stands for the minute of the first date, and the index moves by the minute
// boundaries crossed, not by whole minutes elapsed. From 10:00:59 to 10:01:00 is one second but
// one boundary, giving 4322. Three days back give 4321 - 4320 = 1. The last row lies a fraction of
// a millisecond before 07:00 and must count as 07:00, 420 minutes on.
TEST(PublicStuffDates, DateToEpochCountsMinuteBoundaries)
{
    const DateTime start = MakeDateTime(2024, 6, 1, 0, 0, 0);
    const DateTime late = MakeDateTime(2024, 6, 1, 10, 0, 59);
    const struct
    {
        DateTime from;
        DateTime to;
        std::int32_t index;
    } cases[] = {
        {start, start, 4321},
        {start, MakeDateTime(2024, 6, 2, 0, 0, 30), 5761},
        {start, MakeDateTime(2024, 5, 31, 23, 59, 0), 4320},
        {start, MakeDateTime(2024, 6, 1, 0, 0, 59), 4321},
        {start, MakeDateTime(2024, 6, 1, 0, 1, 0), 4322},
        {late, MakeDateTime(2024, 6, 1, 10, 1, 0), 4322},
        {start, MakeDateTime(2024, 5, 29, 0, 0, 0), 1},
        {start, start + (6 * 3600 + 59 * 60 + 59.9999) / 86400.0, 4321 + 420},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::DateToEpoch(c.from, c.to), c.index)
            << FormatDateTime(c.to, "MM/dd/yyyy hh:mm:ss");
    // Two million days are 2,880,000,000 minutes, more than a 32-bit integer holds, so the call
    // must raise an error and not wrap round.
    EXPECT_THROW(PublicStuff::DateToEpoch(0, 2000000), std::overflow_error);
}

using PublicStuffEvents = Fixture;

// The description serves as a tag by which order() recognises the event after sorting. Fields not
// named here keep the record's defaults.
EventRecord eventAt(std::int32_t minute, std::int16_t type, const char *tag, double lat = 0,
                    double lon = 0)
{
    EventRecord e;
    e.MinuteIndex = minute;
    e.EventType = type;
    e.Description = tag;
    e.Lat = lat;
    e.Lon = lon;
    return e;
}

// Reads the whole array and not just the first EventCount events, so that those beyond the count
// are seen to stay in place.
std::vector<std::string> order(const AppState &app)
{
    std::vector<std::string> tags;
    for (long i = app.ActiveEvents.lower(); i <= app.ActiveEvents.upper(); ++i)
        tags.push_back(app.ActiveEvents[i].Description.text());
    return tags;
}

// Events of the same minute keep their order: "a" before "b" at 5000, "c" before "d" at 6000. With
// a count of 4, "e" stays last although its minute, 4000, is the earliest.
TEST_F(PublicStuffEvents, SortEventTableIsStableAndStopsAtTheCount)
{
    const std::vector<EventRecord> events = {eventAt(6000, 2, "c"), eventAt(5000, 1, "a"),
                                             eventAt(6000, 3, "d"), eventAt(5000, 0, "b"),
                                             eventAt(4000, 2, "e")};
    const struct
    {
        std::int16_t count;
        std::vector<std::string> expected;
    } cases[] = {
        {5, {"e", "a", "b", "c", "d"}}, {4, {"a", "b", "c", "d", "e"}},
        {1, {"c", "a", "d", "b", "e"}}, {0, {"c", "a", "d", "b", "e"}},
        {9, {"e", "a", "b", "c", "d"}}, // a count beyond the stored events sorts what is there
    };
    for (const auto &c : cases) {
        // Filled afresh for each count, because the sort rearranges the array itself.
        app.ActiveEvents.redim(1, static_cast<long>(events.size()));
        for (std::size_t i = 0; i < events.size(); ++i)
            app.ActiveEvents[static_cast<long>(i) + 1] = events[i];
        app.ActiveHeader.EventCount = c.count;
        PublicStuff::SortEventTable(app);
        EXPECT_EQ(order(app), c.expected) << "count " << c.count;
    }
}

TEST_F(PublicStuffEvents, SetEventLocationsPlacesDrugAndCriticalEvents)
{
    app.ActiveLatTrack.redim(FirstMinute, 8000);
    app.ActiveLonTrack.redim(FirstMinute, 8000);
    // The track has three stretches: 38.9, -77 before minute 5500, then 40, -75 up to 5999, then
    // 40, -60. Latitude stays the same across the second step, which lets a change of longitude
    // alone be tested.
    for (long m = FirstMinute; m <= 8000; ++m) {
        app.ActiveLatTrack[m] = m < 5500 ? 38.9 : 40.0;
        app.ActiveLonTrack[m] = m < 5500 ? -77.0 : (m < 6000 ? -75.0 : -60.0);
    }
    app.ActiveHeader.ZuluDelta = -500; // hundredths: kept as stored
    app.ActiveHeader.EventCount = 6;
    app.ActiveEvents.redim(1, 6);
    // Stored out of time order on purpose. The call sorts by minute first, so the indexes checked
    // afterwards are not these: the event stored fifth, at minute 100, comes out as number 1.
    app.ActiveEvents[1] = eventAt(5500, 3, "waypoint", 40.0, -75.0);
    app.ActiveEvents[2] = eventAt(4500, 1, "first drug", 1, 1);
    app.ActiveEvents[3] = eventAt(5600, -2, "critical after waypoint", 40.0, -75.0);
    app.ActiveEvents[4] = eventAt(6500, 1, "drug elsewhere");
    app.ActiveEvents[5] = eventAt(100, 2, "off the track", 12.5, 13.5);
    app.ActiveEvents[6] = eventAt(7000, 0, "zone change", 3, 4);
    for (long i = 1; i <= 6; ++i) {
        // 99 is a value the track cannot give, so a delta that was worked out afresh stands out.
        app.ActiveEvents[i].ZuluDelta = 99;
        // Each was named at a base once.
        app.ActiveEvents[i].LocCode = "KBLV";
        app.ActiveEvents[i].LocationName = "SCOTT AFB";
    }
    PublicStuff::SetEventLocations(app);

    EXPECT_EQ(order(app), (std::vector<std::string>{"off the track", "first drug", "waypoint",
                                                    "critical after waypoint", "drug elsewhere",
                                                    "zone change"}));
    const auto &e = app.ActiveEvents;
    // Event 1 is off the track: it keeps its position and takes the header's delta as stored.
    EXPECT_EQ(e[1].Lat, 12.5);
    EXPECT_EQ(e[1].Lon, 13.5);
    EXPECT_EQ(e[1].ZuluDelta, -500);
    // Moved onto the track; another position than event 1.
    EXPECT_EQ(e[2].Lat, 38.9);
    EXPECT_EQ(e[2].Lon, -77.0);
    // The event had been given position 1, 1 and now has the track's. Its delta is longitude over
    // 15, about -5.13, compared as float because the quotient has no exact binary form.
    EXPECT_FLOAT_EQ(e[2].ZuluDelta, static_cast<float>(-77.0 / 15));
    // Waypoints and zone changes are left alone.
    EXPECT_EQ(e[3].ZuluDelta, 99);
    EXPECT_EQ(e[6].Lat, 3);
    // Same position as the waypoint before it: its delta is taken over.
    EXPECT_EQ(e[4].Lat, 40.0);
    EXPECT_EQ(e[4].Lon, -75.0);
    // Worked out from the longitude it would have been -75 / 15 = -5.
    EXPECT_EQ(e[4].ZuluDelta, 99);
    // Same latitude as the event before, another longitude: Lon / 15.
    EXPECT_EQ(e[5].Lat, 40.0);
    EXPECT_EQ(e[5].Lon, -60.0);
    // -60 / 15 = -4.
    EXPECT_FLOAT_EQ(e[5].ZuluDelta, -4.0f);
    // The code and name go with the place they named from the events the
    // track put at another place (2 and 5); the event it put where it lay
    // already (4), the one off the track (1) and the kinds it leaves alone
    // keep theirs.
    for (long i = 1; i <= 6; ++i) {
        const bool moved = i == 2 || i == 5;
        EXPECT_EQ(Trim(e[i].LocCode.text()), moved ? "" : "KBLV") << i;
        EXPECT_EQ(Trim(e[i].LocationName.text()), moved ? "" : "SCOTT AFB") << i;
    }
}

// A single event is left entirely alone: its position stays 7, 8 and its delta does not take the
// header's 3.
TEST_F(PublicStuffEvents, SetEventLocationsWithOneEventDoesNothing)
{
    app.ActiveEvents.redim(1, 1);
    app.ActiveEvents[1] = eventAt(5000, 1, "only", 7, 8);
    app.ActiveHeader.EventCount = 1;
    app.ActiveHeader.ZuluDelta = 3;
    PublicStuff::SetEventLocations(app); // no track at all: nothing may fail either
    EXPECT_EQ(app.ActiveEvents[1].Lat, 7);
    EXPECT_EQ(app.ActiveEvents[1].ZuluDelta, 0);
    // The count still says 1 while the array is gone, so the second call must return before it
    // touches an element.
    app.ActiveEvents.erase();
    PublicStuff::SetEventLocations(app);
}

using PublicStuffUi = Fixture;

// The user's answer comes back unchanged, so the caller can tell No from Cancel. The expected
// message is matched by a fragment, and the full wording is compared afterwards.
TEST_F(PublicStuffUi, AskSaveChangesAsksYesNoCancel)
{
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        ui.expectMessage("has changed", answer);
        EXPECT_EQ(PublicStuff::AskSaveChanges(app, "Week 1"), answer);
        const auto &prompt = ui.prompts.back();
        EXPECT_EQ(prompt.text, "Schedule \"Week 1\" has changed.  Do you want to save it");
        EXPECT_EQ(prompt.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(prompt.icon, platform::Icon::Question);
    }
}

// The program folder has no trailing slash, so the call must add one before the file name.
TEST_F(PublicStuffUi, PlayCopySoundPlaysTheProgramFoldersSound)
{
    app.programFolder = "/opt/quav";
    PublicStuff::PlayCopySound(app);
    EXPECT_EQ(ui.sounds, (std::vector<std::string>{"/opt/quav/whoosh.wav"}));
}

// A page that records what is printed on it.
class RecordingPage : public platform::Canvas
{
public:
    // Font and colour are copied at the moment of printing, because PrintFooter has put the page's
    // own back by the time the test looks.
    struct Printed
    {
        std::string text;
        double x, y;
        platform::Font font;
        platform::Rgb color;
    };
    std::vector<Printed> printed;

    double width() const override { return 11000; }
    double height() const override { return 15000; }
    bool isPrinter() const override { return true; }
    double twipsPerPixelX() const override { return 1; }
    double twipsPerPixelY() const override { return 1; }
    void line(double, double, double, double, platform::Rgb) override {}
    void box(double, double, double, double, platform::Rgb, bool) override {}
    void point(double, double, platform::Rgb) override {}
    void circle(double, double, double, platform::Rgb, bool, platform::Rgb, double, double) override
    {}
    void print(const std::string &text) override
    {
        printed.push_back({text, currentX, currentY, font, foreColor});
        // Moved on after the text is recorded, so the stored y is where the line began.
        currentY += textHeight(text);
    }
    double textWidth(const std::string &text) const override
    {
        // Every byte is 100 wide, which makes the centring easy to work out by hand.
        return 100.0 * static_cast<double>(text.size());
    }
    // Height follows the current font, so text measured before the footer's font is set would come
    // out as 12 * 20 = 240 instead of 8 * 20 = 160.
    double textHeight(const std::string &) const override { return font.size * 20; }
    void clear(platform::Rgb) override {}
};

TEST_F(PublicStuffUi, PrintFooterCentresTheCreditLineAndRestoresTheFont)
{
    app.VersionText = "1.0.0";
    RecordingPage page;
    // Differs from the footer's font in name, size, bold and italic, so any one of them left
    // unrestored is noticed.
    page.font = {"Courier", 12, true, false};
    page.foreColor = platform::rgb(1, 2, 3);
    PublicStuff::PrintFooter(app, page);
    ASSERT_EQ(page.printed.size(), 1u);
    const auto &p = page.printed[0];
    EXPECT_EQ(p.text, "QUAV 1.0.0");
    // Ten characters are 1000 wide, so the line starts at 5500 - 500 = 5000. It stands one text
    // height above the bottom edge, at 15000 - 160 = 14840.
    EXPECT_DOUBLE_EQ(p.x, 11000 / 2.0 - 1000 / 2.0);
    EXPECT_DOUBLE_EQ(p.y, 15000 - 160);
    EXPECT_EQ(p.font.name, "Arial");
    EXPECT_EQ(p.font.size, 8);
    EXPECT_TRUE(p.font.italic);
    EXPECT_FALSE(p.font.bold);
    EXPECT_EQ(p.color, platform::rgb(168, 168, 168));
    EXPECT_EQ(page.font.name, "Courier");
    EXPECT_EQ(page.font.size, 12);
    EXPECT_TRUE(page.font.bold);
    EXPECT_FALSE(page.font.italic);
    EXPECT_EQ(page.foreColor, platform::rgb(1, 2, 3));
}

} // namespace
