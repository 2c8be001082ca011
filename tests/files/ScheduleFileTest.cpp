// Opening and saving schedules: the reader's set-up of a schedule, its
// handling of files that do not hold what they claim, the writer's
// bookkeeping and its failures, Save As with its dialog.

#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/QscFixture.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace quav;
using quav::platform::Icon;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::readFile;
using quav::test::statusAt;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// Stands in for the main window and notes two of the calls a schedule makes to it; the rest do
// nothing. AppState gets a plain pointer to it, so the tests declare it after the Fixture and
// before the Schedule, which is then destroyed first.
struct RecordingFrame : FrameHost
{
    std::vector<std::string> recent;
    // The name and file a renamed schedule's statistics window follows.
    std::vector<std::pair<std::string, std::string>> statCaptions;
    void AddPrevFile(const std::string &path) override { recent.push_back(path); }
    void SetStatCaption(const Schedule &schedule) override
    {
        statCaptions.emplace_back(schedule.Header.Name.text(), schedule.FileSpec);
    }
    void KillStatForm(const Schedule &) override {}
    void ConfigureMenus() override {}
    void SetClosingSchedule() override {}
    void ShowImportInfoItem(bool) override {}
};

// The members are built in the order declared, and `app` is built from `ui`, so `ui` has to stay
// ahead of it. Each Fixture has its own temporary folder, so a test that makes one per case starts
// with an empty folder each time.
struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ModelParams.SetupTextBoxes();
    }
};

// A readable file: `days` days, the lead-in asleep long enough that the
// baseline sleep leaves it alone, no daylight computation (negative version).
Image readableImage(std::int16_t days, std::int16_t version, std::int16_t events,
                    std::size_t extraBytes = 0)
{
    // Event records take 221 bytes in version 6, of either sign, and 82 in version 5.
    const std::size_t recordSize = std::abs(version) == 6 ? 221 : 82;
    // The header, one two-byte word per minute of the days and their three lead-in days, then the
    // events. One day without events gives 244 + 2 * 5760 = 11764 bytes, the size several tests
    // expect of a saved file.
    const std::size_t size =
        244 + 2 * std::size_t((days + 3) * 1440) + recordSize * events + extraBytes;
    Image im = headerImage(days, version, events, size);
    // Minutes count from 1, so the word of minute m lies 2 * (m - 1) bytes after the start of the
    // status words.
    for (int m = 1; m <= 600; ++m)
        im.i16(statusAt + 2 * (m - 1), 1);
    return im;
}

// The events follow the last status word, whatever the version: at 11764 for one day, at 17524 for
// three. It has to agree with the size computed in readableImage.
std::size_t eventsAt(std::int16_t days)
{
    return 244 + 2 * std::size_t((days + 3) * 1440);
}

// A v6 event record with a description that is blank-padded ("" gives all
// blanks) or, when description is nullptr, never assigned (zero bytes).
void putEvent(Image &im, std::size_t at, std::int16_t type, std::int32_t minute,
              const char *description)
{
    // Offsets are relative to the start of the record. Fields not set here, such as the zone at
    // 160 or the drug text at 164, stay zero unless a test fills them in afterwards.
    im.i16(at + 8, type);
    if (description)
        im.text(at + 110, description, 50);
    im.f64(at + 193, 38.5);
    im.f64(at + 201, -77.25);
    im.i32(at + 211, minute);
}

// A schedule made in memory: one day, built-in model, changed.
void makeSchedule(Schedule &s)
{
    s.Header.Name = "plan.qsc";
    test::LayOutDays(s, 1);
    s.Header.Lat = 38.5;
    s.Header.Lon = -77.25;
    s.Header.Model = Schedule::BuiltInModel();
    for (int m = 1; m <= 600; ++m)
        s.Status[m] = Flag::Asleep;
    s.Events.redim(0, 0);
    // Set last, so that a test can tell a completed save, which clears the mark, from a refused
    // one, which must leave it.
    s.SchChanged = true;
}

} // namespace

// Values left over from earlier work are planted first (cursor at 9999, sleep mark at 5000), so
// the test shows that the reader resets them and does not merely find them at their defaults.
TEST(ReadScheduleFile, FillsANewScheduleFromAOneDayFile)
{
    Fixture f;
    Image im = readableImage(1, -6, 0);
    im.i16(132, 0); // automatic phase shift off
    // Minute 4321 is the first of the schedule proper, after 3 * 1440 = 4320 lead-in minutes. The
    // block ends at 4400, so 4401 serves as the unmarked neighbour.
    for (int m = 4321; m <= 4400; ++m)
        im.i16(statusAt + 2 * (m - 1), 256 | 512 | 1024);
    const std::string path = f.dir.file("week1.qsc");
    writeFile(path, im.b);
    f.app.CursorMinute = 9999;

    Schedule s(f.app);
    s.SleepMarkStart = 5000;
    ASSERT_EQ(s.ReadScheduleFile(path), 5760);
    // The name comes from the file's path, not from the "week1" stored in the header, and is
    // padded to the field's 50 characters: 9 + 41.
    EXPECT_EQ(s.Header.Name.raw(), "week1.qsc" + std::string(41, ' '));
    // The schedule's name as windows are matched by it: trimmed.
    EXPECT_EQ(s.SchedName, "week1.qsc");
    EXPECT_EQ(s.Header.Description.text(), "Night shifts");
    EXPECT_EQ(s.MaxE, 5760);
    EXPECT_EQ(s.nDays, 1);
    EXPECT_EQ(s.Date0, 36526.0);
    // The header holds -550, which is read as hundredths of an hour.
    EXPECT_FLOAT_EQ(s.ZDelta, -5.5f);
    EXPECT_EQ(s.Header.EventCount, 0);
    // Version -6: the stored light flags stand, no daylight computation.
    EXPECT_EQ(s.Status[4321], 256 | 512 | 1024);
    EXPECT_EQ(s.Status[4401], 0);
    EXPECT_EQ(s.Status.lower(), 1);
    EXPECT_EQ(s.WorkSourceIndex.upper(), 5760);
    EXPECT_EQ(s.DST, 1);
    EXPECT_EQ(s.Header.PhaseShift, 0);
    EXPECT_EQ(f.app.SchedProperties.optPhaseShift, 1)
        << "the properties box keeps the setting the planner chose last";
    EXPECT_EQ(f.app.DisplaySpanHours, 24);
    EXPECT_EQ(f.app.CursorMinute, FirstMinute);
    EXPECT_EQ(s.SleepMarkStart, 0);
    EXPECT_EQ(f.app.CurrentDirectory, f.dir.str() + "/");
    EXPECT_EQ(s.Effectiveness.upper(), 5760) << "the model ran";
    EXPECT_FALSE(s.SchChanged);
}

// The version's sign decides whether the stored light bits count. Here the midnight word holds
// both bits and the noon word holds neither, and both must come out reversed.
TEST(ReadScheduleFile, APositiveVersionRecomputesLightFromTheLocation)
{
    Fixture f;
    // 1 January 2000 at 38.5 N 77.25 W, base clock 5.5 hours behind Zulu:
    // base midnight is 05:30 Zulu (night), base noon 17:30 Zulu (day).
    Image im = readableImage(1, 6, 0);
    im.i16(statusAt + 2 * (4321 - 1), 256 | 512); // stored flags that are wrong
    const std::string path = f.dir.file("light.qsc");
    writeFile(path, im.b);
    Schedule s(f.app);
    ASSERT_EQ(s.ReadScheduleFile(path), 5760);
    EXPECT_EQ(s.Status[4321] & (256 | 512), 0);
    // 720 minutes after base midnight, which is base noon.
    EXPECT_EQ(s.Status[4321 + 720] & (256 | 512), 256 | 512);
    EXPECT_EQ(s.LatTrack.lower(), FirstMinute);
}

// Numbers run separately for each kind and in file order: types -3 and 3 share the waypoint count,
// type 2 has its own. An event that brings a description keeps it.
TEST(ReadScheduleFile, NamesUnnamedEventsByKindAndRemarksDaylightSaving)
{
    Fixture f;
    Image im = readableImage(3, -6, 4);
    std::size_t at = eventsAt(3);
    putEvent(im, at, -3, 5000, "");           // blank description
    putEvent(im, at + 221, 2, 6000, nullptr); // never assigned
    putEvent(im, at + 442, 3, 7000, "");
    putEvent(im, at + 663, 1, 7100, "Coffee");
    // Bit 1024 is the daylight saving mark. The first test, which has no events, keeps the stored
    // bits; with waypoints in the file they are worked out again, even though the version is
    // negative.
    im.i16(statusAt + 2 * (8000 - 1), 1024); // a stale mark after the last waypoint
    const std::string path = f.dir.file("trip.qsc");
    writeFile(path, im.b);

    Schedule s(f.app);
    ASSERT_EQ(s.ReadScheduleFile(path), 8640);
    ASSERT_EQ(s.Header.EventCount, 4);
    EXPECT_EQ(s.Events[1].Description.raw(), "Waypoint 1" + std::string(40, ' '));
    EXPECT_EQ(s.Events[2].Description.text(), "Critical event 1");
    EXPECT_EQ(s.Events[3].Description.text(), "Waypoint 2");
    EXPECT_EQ(s.Events[4].Description.text(), "Coffee");
    // The counts match the numbers handed out above. The type 1 event came with its own name and
    // DrugEvents stays 0.
    EXPECT_EQ(s.WayPoints, 2);
    EXPECT_EQ(s.CriticalEvents, 1);
    EXPECT_EQ(s.DrugEvents, 0);
    // The marks follow the waypoints: on from the -3 waypoint to the one
    // after it, off from there on.
    struct Mark
    {
        int minute;
        bool dst;
    };
    // Pairs of neighbouring minutes pin both edges: the waypoint's own minute 5000 is already
    // marked, and minute 7000, where the next one begins, no longer is.
    for (const Mark &m : {Mark{4999, false}, Mark{5000, true}, Mark{6999, true}, Mark{7000, false},
                          Mark{8000, false}}) {
        SCOPED_TRACE(m.minute);
        EXPECT_EQ((s.Status[m.minute] & 1024) != 0, m.dst);
    }
}

// A version 5 record has a drug number and a position but no place name, place code or zone. The
// reader turns the number into text, looks the position up in the city table for code and zone,
// and leaves the name fields never assigned.
TEST(ReadScheduleFile, ConvertsTheEventsOfAVersionFiveFile)
{
    Fixture f;
    // Two known places: one the tables call unknown, one with its own zone.
    LocationRecord unknown;
    unknown.Name = "Unknown";
    unknown.Code = "UNK";
    unknown.Lat = 40;
    unknown.Lon = -75;
    // A zone that does not fit the longitude, so that the test can tell a zone copied from the
    // table (3) from one worked out from the longitude (-75 / 15 = -5).
    unknown.ZuluDelta = 3;
    LocationRecord dover;
    dover.Name = "Dover";
    dover.Code = "DOV";
    dover.Lat = 39.13;
    dover.Lon = -75.47;
    dover.ZuluDelta = -5;
    f.app.CityTable = {unknown, dover};
    // The count is kept apart from the table and has to match the number of entries in it.
    f.app.CityCount = 2;

    // Negative version: no daylight run, which would move the events onto
    // the track.
    Image im = readableImage(1, -5, 4);
    struct Old
    {
        std::int32_t minute;
        std::int16_t kind;
        const char *description;
        std::int16_t drug;
        float dose;
        double lat, lon;
    };
    // The first position is that of the Unknown entry, the next two are Dover's, and the last is
    // in no entry.
    const Old rows[] = {{4400, 1, "Coffee", 7, 200, 40, -75},
                        {4500, 2, "Landing", -3, 0, 39.13, -75.47},
                        {5000, 2, "Briefing", 0, 0, 39.13, -75.47},
                        {5100, 2, "Over the sea", 0, 0, 12, 150}};
    for (int i = 0; i < 4; ++i) {
        // The fields of an 82-byte record, the last of them, the longitude, taking bytes 74 to 81.
        // Bytes 56 to 59, between the description and the drug number, stay zero.
        const std::size_t at = eventsAt(1) + 82 * i;
        im.i32(at, rows[i].minute);
        im.i16(at + 4, rows[i].kind);
        im.text(at + 6, rows[i].description, 50);
        im.i16(at + 60, rows[i].drug);
        im.f32(at + 62, rows[i].dose);
        im.f64(at + 66, rows[i].lat);
        im.f64(at + 74, rows[i].lon);
    }
    const std::string path = f.dir.file("old.qsc");
    writeFile(path, im.b);
    // What another window looked up last.
    f.app.CurrentLocation.ZuluDelta = 3;
    f.app.CurrentLocation.Code = "KBLV";

    Schedule s(f.app);
    ASSERT_EQ(s.ReadScheduleFile(path), 5760);
    ASSERT_EQ(s.Header.EventCount, 4);
    const EventRecord &coffee = s.Events[1];
    EXPECT_EQ(coffee.MinuteIndex, 4400);
    EXPECT_EQ(coffee.EventType, 1);
    EXPECT_EQ(coffee.Description.text(), "Coffee");
    EXPECT_EQ(coffee.DrugText.text(), "7");
    EXPECT_EQ(coffee.Dose, 200.0f);
    EXPECT_EQ(coffee.Lat, 40.0);
    EXPECT_EQ(coffee.EventDate, 0.0);
    EXPECT_TRUE(coffee.LocationIdent.neverAssigned());
    EXPECT_TRUE(coffee.LocationName.neverAssigned());
    EXPECT_EQ(coffee.EventDST, 0);
    EXPECT_FLOAT_EQ(coffee.ZuluDelta, -5.0f) << "an unknown place takes the zone of its longitude";
    EXPECT_EQ(coffee.LocCode.text(), "UNK");
    const EventRecord &landing = s.Events[2];
    EXPECT_EQ(landing.DrugText.text(), "-3");
    EXPECT_FLOAT_EQ(landing.ZuluDelta, -5.0f);
    EXPECT_EQ(landing.LocCode.text(), "DOV");
    // A place no table knows takes the zone of its longitude as well, not
    // the one another lookup left.
    const EventRecord &sea = s.Events[4];
    // 150 degrees east at 15 degrees an hour.
    EXPECT_FLOAT_EQ(sea.ZuluDelta, 10.0f);
    EXPECT_EQ(sea.LocCode.text(), "");
    EXPECT_EQ(f.app.CurrentLocation.ZuluDelta, 3);
}

// Each file fails a different check. The reader must return 0, give the reason in a message and
// leave the schedule as it was made, which means that it may change nothing before the whole
// header and all status words have been accepted.
TEST(ReadScheduleFile, ABadFileIsExplainedAndLeavesTheScheduleUntouched)
{
    Fixture f;
    const Image good = readableImage(1, 6, 0);
    struct Case
    {
        const char *name;
        std::string bytes;
        const char *reason;
    };
    Image noDays = readableImage(1, 6, 0);
    noDays.i16(100, 0);
    Image noStart = readableImage(1, 6, 0);
    noStart.f64(102, std::nan(""));
    Image lastDays = readableImage(7, 6, 0);
    lastDays.f64(102, 2958460.0); // 26 December 9999: the seventh day ends on 1 January 10000
    const std::vector<Case> cases = {
        {"missing.qsc", "", "cannot be opened"},
        {"empty.qsc", "", "too short for a schedule file header"},
        {"header.qsc", good.b.substr(0, 200), "holds 200 bytes"},
        {"nodays.qsc", noDays.b, "length of 0 days"},
        {"nostart.qsc", noStart.b, "start date that is not a number"},
        {"late.qsc", lastDays.b,
         "A schedule of 7 days cannot start on 12/26/9999: it can start on a date from "
         "01/06/0100 to 12/23/9999, which keeps its base, local and Zulu times, in any time "
         "zone and with daylight saving time, within the dates the program can show, "
         "01/01/0100 to 12/31/9999."},
        {"cut.qsc", good.b.substr(0, 11000), "ends inside the minute status words"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = f.dir.file(k.name);
        if (std::string(k.name) != "missing.qsc")
            writeFile(path, k.bytes);
        // Matches only the start of the message; the reason that follows it is looked for in the
        // recorded prompt below.
        f.ui.expectMessage("Error reading file " + path + "\r\n");
        Schedule s(f.app);
        s.SchedName = "untouched";
        EXPECT_EQ(s.ReadScheduleFile(path), 0);
        ASSERT_FALSE(f.ui.prompts.empty());
        EXPECT_NE(f.ui.prompts.back().text.find(k.reason), std::string::npos)
            << f.ui.prompts.back().text;
        EXPECT_EQ(s.SchedName, "untouched");
        EXPECT_EQ(s.MaxE, 0);
        EXPECT_EQ(s.Header.Days, 0);
        EXPECT_TRUE(s.Status.empty());
        EXPECT_TRUE(s.Effectiveness.empty());
    }
}

// The lead-in begins three days before the start, and the zones may reach back further. A need of
// 28 hours takes two free days, so the first start is 1 + 2 + 3 = 6 January; 54 hours take three,
// which makes it the 7th.
TEST(ReadScheduleFile, TheCalendarsFirstDaysLeaveTheRoomItsLastDaysLeave)
{
    // A home zone 14 hours ahead of Zulu and a waypoint 14 hours behind it
    // at minute 100 (01:39 of the first lead-in day): local time runs 28
    // hours behind base time there, Zulu time 14. A home zone of 40 hours,
    // which old files may hold, needs 54 hours of room.
    const struct
    {
        DateTime start;
        std::int16_t home;
        const char *refusal; // empty: the file opens
        const char *zulu, *local;
    } cases[] = {
        {DateSerial(100, 1, 4), 14,
         "A schedule of 1 day cannot start on 01/04/0100: it can start on a date from "
         "01/06/0100 to 12/29/9999",
         "", ""},
        {DateSerial(100, 1, 5), 14, "cannot start on 01/05/0100", "", ""},
        {DateSerial(100, 1, 6), 14, "", "01/02/0100 11:39", "01/01/0100 21:39"},
        {DateSerial(100, 1, 6), 40,
         "A schedule of 1 day cannot start on 01/06/0100: it can start on a date from "
         "01/07/0100 to 12/29/9999",
         "", ""},
        {DateSerial(100, 1, 7), 40, "", "01/02/0100 09:39", "01/01/0100 19:39"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(FormatDateTime(c.start, "MM/dd/yyyy") + " at home " + std::to_string(c.home));
        Fixture f;
        Image im = readableImage(1, -6, 1);
        im.f64(102, c.start);
        // Small values stand for whole hours: 14 is read as 14 hours, whereas the -550 that
        // headerImage writes here is read as -5.5.
        im.i16(110, c.home);
        putEvent(im, eventsAt(1), Waypoint, 100, "Early stop");
        // The waypoint's own zone in hours, a float at offset 160 of the record, which putEvent
        // leaves at zero.
        im.f32(eventsAt(1) + 160, -14);
        const std::string path = f.dir.file("early.qsc");
        writeFile(path, im.b);

        Schedule s(f.app);
        // True when the text is not empty, that is, when the file must be refused.
        if (*c.refusal) {
            f.ui.expectMessage("Error reading file " + path + "\r\n" + "A schedule of 1 day");
            EXPECT_EQ(s.ReadScheduleFile(path), 0);
            ASSERT_FALSE(f.ui.prompts.empty());
            EXPECT_NE(f.ui.prompts.back().text.find(c.refusal), std::string::npos)
                << f.ui.prompts.back().text;
            EXPECT_EQ(s.MaxE, 0);
            continue;
        }
        ASSERT_EQ(s.ReadScheduleFile(path), 4 * 1440);
        std::int32_t m = 100;
        // The results are left in the AppState, not in the schedule, so they are read from there
        // before anything else converts a date.
        s.EpochToDate(m);
        EXPECT_EQ(FormatDateTime(f.app.ZuluDateTime, "MM/dd/yyyy HH:mm"), c.zulu);
        EXPECT_EQ(FormatDateTime(f.app.LocalDateTime, "MM/dd/yyyy HH:mm"), c.local);
    }
}

// Unlike missing status words, missing events do not stop the file from opening. The reader keeps
// the complete records, lowers the event count to match and says so.
TEST(ReadScheduleFile, EventsMissingAtTheEndAreReportedAndTheRestOpens)
{
    Fixture f;
    Image im = readableImage(1, -6, 3);
    putEvent(im, eventsAt(1), 2, 4400, "Brief");
    putEvent(im, eventsAt(1) + 221, 2, 4500, "Launch");
    // Leaves 121 of the third record's 221 bytes, so the reader has to drop a partial record
    // rather than fill one in from what is there.
    im.b.resize(im.b.size() - 100); // the third record is cut
    const std::string path = f.dir.file("cut.qsc");
    writeFile(path, im.b);

    f.ui.expectMessage("The file ends after 2 of its 3 event records");
    Schedule s(f.app);
    EXPECT_EQ(s.ReadScheduleFile(path), 5760);
    EXPECT_EQ(s.Header.EventCount, 2);
    EXPECT_EQ(s.Events[2].Description.text(), "Launch");
}

// The span in hours is where 16 bits run out: 1365 * 24 = 32760 still fits below 32767, 1366 * 24
// = 32784 does not. The minute count, 1369 * 1440 = 1971360, needs more than 16 bits as well.
TEST(ReadScheduleFile, SchedulesLongerThan1365DaysOpen)
{
    Fixture f;
    const std::string path = f.dir.file("long.qsc");
    writeFile(path, readableImage(1366, -6, 0).b);
    Schedule s(f.app);
    EXPECT_EQ(s.ReadScheduleFile(path), (1366 + 3) * 1440);
    EXPECT_EQ(f.app.DisplaySpanHours, 1366 * 24);
}

// The round trip holds only for a file that the reader has no cause to alter: a negative version
// keeps the stored light bits, and each event has a description, so none gets a name made up for
// it.
TEST(SaveIt, OpenThenSaveGivesTheSameBytes)
{
    Fixture f;
    // Zero-filled (import name, drug text) and blank-padded text fields,
    // a negative version, two events.
    Image im = readableImage(7, -6, 2);
    // Has to equal the file's name, since the reader replaces the header's name with it. The copy
    // goes into a subfolder for the same reason: it can then bear the same name.
    im.text(0, "week1.qsc", 50);
    im.text(142, "Import watch.zol", 50);
    im.f64(134, 36520.25);
    // The step of 37 is odd, so the minutes alternate between odd and even and both status
    // patterns are spread over all seven days.
    for (int m = 4321; m <= 14400; m += 37)
        im.i16(statusAt + 2 * (m - 1), static_cast<std::int16_t>(m % 2 ? 2 | 4096 : 1 | 8));
    putEvent(im, eventsAt(7), -3, 5761, "Depart Dover");
    // The last four bytes of the 221-byte record, so a record written too short or shifted shows
    // up here.
    im.text(eventsAt(7) + 217, "KDOV", 4);
    putEvent(im, eventsAt(7) + 221, 1, 9000, "Caffeine 200");
    im.text(eventsAt(7) + 221 + 164, "Caffeine", 25);
    writeFile(f.dir.file("week1.qsc"), im.b);

    Schedule s(f.app);
    ASSERT_EQ(s.ReadScheduleFile(f.dir.file("week1.qsc")), 14400);
    std::filesystem::create_directory(f.dir.path() / "copy");
    const std::string copy = f.dir.file("copy/week1.qsc");
    ASSERT_TRUE(s.SaveIt(copy));
    const std::string out = readFile(copy);
    ASSERT_EQ(out.size(), im.b.size());
    EXPECT_TRUE(out == im.b) << "open and save must not change a byte";
}

// The writer always produces version 6 and carries over just the sign, which tells the reader
// whether to keep the stored light bits. A version of 0, as in a schedule never read from a file,
// counts as positive.
TEST(SaveIt, WritesTheVersionAndKeepsTheFileBookkeeping)
{
    struct Case
    {
        std::int16_t before;
        std::int16_t written;
    };
    for (const Case k : {Case{0, 6}, Case{6, 6}, Case{5, 6}, Case{-6, -6}, Case{-5, -6}}) {
        SCOPED_TRACE(k.before);
        Fixture f;
        RecordingFrame frame;
        f.app.frame = &frame;
        Schedule s(f.app);
        makeSchedule(s);
        s.Header.Version = k.before;
        s.Header.PhaseShift = 0;
        // The properties dialog showed another schedule last.
        f.app.SchedProperties.optPhaseShift = 1;
        // In capitals, to show that the type is recognised in either case and remembered in small
        // letters.
        const std::string path = f.dir.file("A.QSC");
        ASSERT_TRUE(s.SaveIt(path));
        const std::string bytes = readFile(path);
        ASSERT_EQ(bytes.size(), 11764u);
        EXPECT_EQ(
            static_cast<std::int16_t>((std::uint8_t(bytes[129]) << 8) | std::uint8_t(bytes[128])),
            k.written);
        EXPECT_EQ(bytes[132], 0) << "the schedule's own phase shift, not the properties box's";
        EXPECT_FALSE(s.SchChanged);
        EXPECT_EQ(s.FileSpec, path);
        EXPECT_EQ(s.FileName, "A.QSC");
        EXPECT_EQ(f.app.CurrentDirectory, f.dir.str() + "/");
        EXPECT_EQ(f.app.LastFileType, "qsc");
        EXPECT_EQ(frame.recent, std::vector<std::string>{path});
    }
}

// Each thing a normal save would do has something here to betray it: RecalcNeeded asks for a model
// run, and FileSpec holds a value that a save would replace.
TEST(SaveIt, BatchImportsWriteWithoutBookkeepingOrModelRun)
{
    Fixture f;
    Schedule s(f.app);
    makeSchedule(s);
    s.RecalcNeeded = true;
    s.FileSpec = "before";
    f.app.BatchImportActive = true;
    const std::string path = f.dir.file("import.qsc");
    ASSERT_TRUE(s.SaveIt(path));
    EXPECT_EQ(readFile(path).size(), 11764u);
    EXPECT_EQ(s.FileSpec, "before");
    EXPECT_TRUE(s.Effectiveness.empty()) << "no model run during a batch import";
    EXPECT_EQ(f.app.recentFiles.path(0), "");
}

// The three cases fail at different points: the extension is refused, the write breaks off, and
// the event list does not match its count. In each the old content must survive, so the target may
// not be emptied before the new bytes are complete.
TEST(SaveIt, AFailedSaveIsReportedAndLeavesTheOldFileAndTheChangedMark)
{
    Fixture f;
    const std::string old = std::string(11764, 'o');
    struct Case
    {
        const char *file;
        const char *message;
    };
    const Case cases[] = {
        {"plan.txt", "Unrecognized File type: "},
        {"full.qsc", "SaveIt error: Cannot write"},
        {"events.qsc", "SaveIt error: "},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.file);
        const std::string path = f.dir.file(k.file);
        writeFile(path, old);
        Schedule s(f.app);
        makeSchedule(s);
        s.FileSpec = "before";
        if (std::string(k.file) == "events.qsc")
            s.Header.EventCount = 2; // the event list does not hold them
        f.ui.expectMessage(k.message);

        bool saved = true;
        // The limit of 4000 bytes lies well below the 11764 the schedule needs, so the write
        // starts and then fails. It covers this one call and not the checks that follow.
        if (std::string(k.file) == "full.qsc") {
            // The disk fills up half-way through the write.
            saved = test::WithFileSizeLimit(4000, [&] { return s.SaveIt(path); });
        } else {
            saved = s.SaveIt(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(s.SchChanged);
        EXPECT_EQ(s.FileSpec, "before");
        EXPECT_EQ(readFile(path), old);
    }
    // One file for each case; a leftover working file would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 3)
        << "no temporary file stays behind";
}

// The refused name leads to a message and then to the dialog again within the same SaveAs call, so
// the prompts come in the order dialog, message, dialog.
TEST(SaveAs, AsksAgainForANameOver50CharactersThenSavesAndRenames)
{
    Fixture f;
    RecordingFrame frame;
    f.app.frame = &frame;
    Schedule s(f.app);
    makeSchedule(s);
    s.FileSpec = f.dir.file("plan.qsc");
    s.FileName = "plan.qsc";
    s.SchedName = "plan.qsc";

    // The extension counts: 47 + 4 = 51 is one too many, 46 + 4 = 50 just fits.
    const std::string long51 = std::string(47, 'n') + ".qsc";
    const std::string ok50 = std::string(46, 'n') + ".qsc";
    f.ui.expectSaveFile(f.dir.file(long51));
    f.ui.expectMessage("Schedule name \"" + long51 +
                       "\" contains = 51 characters.\r\n"
                       "The maximum length is 50 characters.");
    f.ui.expectSaveFile(f.dir.file(ok50));
    ASSERT_TRUE(s.SaveAs());

    ASSERT_EQ(f.ui.prompts.size(), 3u);
    const auto &ask = f.ui.prompts[0].request;
    EXPECT_EQ(ask.title, "Save As");
    EXPECT_EQ(ask.filter, "QUAV Schedule File (*.qsc)|*.qsc|QUAV XML Schedule File (*.qxm)|*.qxm|"
                          "XIMES XML Schedule File (*.ras)|*.ras|Quav Details (*.txt)|*.txt");
    EXPECT_EQ(ask.filterIndex, 1);
    // The dialog is offered the name without its extension; the default extension and the filter
    // supply that.
    EXPECT_EQ(ask.fileName, "plan");
    EXPECT_EQ(ask.initialDir, f.dir.str());
    EXPECT_EQ(ask.defaultExt, "qsc");
    EXPECT_TRUE(ask.confirmOverwrite);
    EXPECT_EQ(f.ui.prompts[1].title, "Schedule name is too long");
    EXPECT_EQ(f.ui.prompts[1].icon, Icon::Exclamation);

    EXPECT_EQ(readFile(f.dir.file(ok50)).size(), 11764u);
    EXPECT_EQ(s.Header.Name.text(), ok50);
    EXPECT_EQ(s.FileSpec, f.dir.file(ok50));
    EXPECT_EQ(s.FileName, ok50);
    EXPECT_EQ(s.SchedName, ok50);
    EXPECT_FALSE(s.SchChanged);
    ASSERT_FALSE(frame.recent.empty());
    EXPECT_EQ(frame.recent.back(), f.dir.file(ok50));
    // The statistics window is told once, and by then the schedule already carries its new name
    // and path, since the frame reads both from the schedule it is handed.
    ASSERT_EQ(frame.statCaptions.size(), 1u);
    EXPECT_EQ(frame.statCaptions[0], std::make_pair(ok50, f.dir.file(ok50)));
}

// The 50 characters of a schedule's name count the extension the dialog
// gives the name typed: 47 typed are 51 with ".qsc".
TEST(SaveAs, TheLengthRuleCountsTheExtensionTheNameIsGiven)
{
    Fixture f;
    Schedule s(f.app);
    makeSchedule(s);
    const std::string typed47 = "v1.2 " + std::string(42, 'n');
    const std::string typed46 = "v1.2 " + std::string(41, 'n');
    f.ui.expectSaveFile(f.dir.file(typed47));
    f.ui.expectMessage("Schedule name \"" + typed47 +
                       ".qsc\" contains = 51 characters.\r\n"
                       "The maximum length is 50 characters.");
    f.ui.expectSaveFile(f.dir.file(typed46));
    ASSERT_TRUE(s.SaveAs());
    // Prompt 0 is the first dialog and prompt 1 the message, so this is the second dialog.
    EXPECT_EQ(f.ui.prompts[2].request.fileName, typed47 + ".qsc")
        << "the dialog again with the name refused";
    EXPECT_TRUE(std::filesystem::exists(f.dir.file(typed46 + ".qsc")));
    EXPECT_EQ(s.Header.Name.text(), typed46 + ".qsc");
}

// Save As that writes no schedule file returns false. A details text names
// the schedule after the text file (its file and header name, and so its
// caption); a cancel or a failed write change nothing.
TEST(SaveAs, CancelDetailsTextAndFailedSaveKeepTheSchedule)
{
    struct Case
    {
        const char *what;
        const char *chosen;  // nullptr: the dialog is cancelled
        const char *message; // expected message, nullptr: none
        bool beeps;
        bool detailsWritten;
        bool renamed; // the schedule now names the chosen file
    };
    const Case cases[] = {
        {"cancel", nullptr, nullptr, false, false, false},
        {"details text", "plan-details.txt", nullptr, false, true, true},
        {"details text not written", "missing-folder/plan-details.txt", "Error writing file ",
         false, false, false},
        {"failed save", "missing-folder/plan2.qsc", "SaveIt error: ", false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Fixture f;
        f.app.homeFolder = "/home/pilot";
        Schedule s(f.app);
        makeSchedule(s);
        // The type offered follows the extension of this name, not that of SchedName, which is
        // still .qsc.
        s.FileName = "plan.ebe";
        s.SchedName = "plan.qsc";
        // The script has to be in place before SaveAs runs, the dialog's answer first and then the
        // message it leads to. The missing folder is never created, so both writes into it fail.
        if (k.chosen)
            f.ui.expectSaveFile(f.dir.file(k.chosen));
        else
            f.ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
        if (k.message)
            f.ui.expectMessage(k.message);

        EXPECT_FALSE(s.SaveAs());
        EXPECT_EQ(f.ui.prompts.front().request.filterIndex, 4)
            << "an .ebe schedule offers the text type";
        EXPECT_EQ(f.ui.prompts.front().request.initialDir, "/home/pilot/")
            << "no folder known: the user's home folder";
        EXPECT_EQ(f.ui.beeps, k.beeps ? 1 : 0);
        if (k.renamed) {
            EXPECT_EQ(s.Header.Name.text(), "plan-details.txt");
            EXPECT_EQ(s.FileSpec, f.dir.file(k.chosen));
        } else {
            EXPECT_EQ(s.Header.Name.text(), "plan.qsc");
            EXPECT_EQ(s.FileSpec, "");
        }
        // Holds for the details text too: it renames the header and the path, but the name windows
        // are matched by stays, and the schedule still counts as changed because no schedule file
        // was written.
        EXPECT_EQ(s.SchedName, "plan.qsc");
        EXPECT_TRUE(s.SchChanged);
        EXPECT_EQ(std::filesystem::exists(f.dir.file("plan-details.txt")), k.detailsWritten);
    }
}

// The name typed in the dialog, periods and all, is saved with the
// extension of the type chosen; one that ends in the extension of a type
// offered keeps it, and names what is written. The schedule is named after
// the file written, which goes first in the recent files.
TEST(SaveAs, ANameWithPeriodsIsSavedWithTheExtensionOfTheTypeChosen)
{
    // What the written file must contain, which also fixes what SaveAs returns: true for the first
    // two, false for a details text.
    enum class Kind { Binary, Xml, Details };
    const struct
    {
        const char *typed;
        // The position in the dialog's filter list, counted from 1: .qsc, .qxm, .ras, .txt.
        int type;
        const char *written;
        Kind kind;
    } cases[] = {
        {"St. Louis trip", 1, "St. Louis trip.qsc", Kind::Binary},
        {"Dr. No", 2, "Dr. No.qxm", Kind::Xml},
        {"v1.2 crew", 3, "v1.2 crew.ras", Kind::Xml},
        {"Day trip No. 2", 4, "Day trip No. 2.txt", Kind::Details},
        {"plan.doc", 1, "plan.doc.qsc", Kind::Binary},
        {"week.QXM", 1, "week.QXM", Kind::Xml},
        {"Louis trip", 1, "Louis trip.qsc", Kind::Binary},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        RecordingFrame frame;
        f.app.frame = &frame;
        Schedule s(f.app);
        makeSchedule(s);
        s.FileSpec = f.dir.file("plan.qsc");
        s.FileName = "plan.qsc";
        f.ui.expectSaveFile(f.dir.file(c.typed), c.type);

        const std::string path = f.dir.file(c.written);
        EXPECT_EQ(s.SaveAs(), c.kind != Kind::Details);
        ASSERT_TRUE(std::filesystem::exists(path)) << "nothing written";
        const std::string bytes = readFile(path);
        switch (c.kind) {
        case Kind::Binary:
            EXPECT_EQ(bytes.size(), 11764u);
            break;
        case Kind::Xml:
            // A search backwards from position 0 can match only at the very start, so 0 means that
            // the file begins with the XML declaration and npos that it does not.
            EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
            break;
        case Kind::Details:
            EXPECT_EQ(bytes.rfind("<?xml", 0), std::string::npos);
            break;
        }
        EXPECT_EQ(f.ui.beeps, 0);
        EXPECT_EQ(s.FileSpec, path);
        EXPECT_EQ(s.Header.Name.text(), c.written);
        if (c.kind == Kind::Details) {
            // A details text cannot be opened again as a schedule, so it stays out of the recent
            // files.
            EXPECT_TRUE(frame.recent.empty());
        } else {
            EXPECT_EQ(s.FileName, c.written);
            ASSERT_FALSE(frame.recent.empty());
            EXPECT_EQ(frame.recent.back(), path);
        }
        // Catches a second file under the name as typed, without the extension, as well as a
        // leftover working file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1)
            << "a file beside it";
    }
}

// Opening a pipe for writing waits until somebody reads from it, so the save has to find out what
// the link leads to before it opens anything. Both writers are tried, since SaveIt picks one by
// the extension and each reports under its own prefix.
TEST(SaveIt, ALinkToAPipeIsRefusedAndThePipeStays)
{
    Fixture f;
    const std::string pipe = f.dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct
    {
        const char *name;
        const char *prefix;
    } cases[] = {{"x.qsc", "SaveIt error: "}, {"x.qxm", "SaveXML error: "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = f.dir.file(c.name);
        std::filesystem::create_symlink(pipe, link);
        Schedule s(f.app);
        makeSchedule(s);
        f.ui.expectMessage(std::string(c.prefix) + "Cannot write " + link + ": it is a link to " +
                           pipe + ", which is a named pipe, not a file.");
        EXPECT_FALSE(s.SaveIt(link));
        EXPECT_TRUE(s.SchChanged);
        // A save that puts a new file in the target's place would leave an ordinary file where the
        // pipe or the link was; both must still be what they were.
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
}
