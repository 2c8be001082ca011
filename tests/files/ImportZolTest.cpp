// Actigraph import: recordings written with the project's own zoldbio (loaded
// from the program folder as quav loads it), one for each kind of recording
// and each refusal.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/EpochImport.h"
#include "files/ZolFunctions.h"
#include "libs/ZolTestFiles.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestPlatform.h"
#include "support/core/ZolWriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace quav;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

using quav::test::Channel;
using quav::test::March1At8;
using quav::test::Recording;
using quav::test::writeZol;

struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Schedule s{app};
    std::string zol = dir.file("rec.zol");
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ImportSmooth = false;
        app.ImportLocation.Lat = 51.48;
        app.ImportLocation.Lon = -0.01;
    }
    int asleep(std::int32_t m) const { return s.Status[m] & Flag::Asleep; }
};

// Sleep from sample `from` for `count` samples.
std::vector<float> sleepRun(std::size_t size, std::size_t from, std::size_t count)
{
    std::vector<float> v(size, 0.0f);
    for (std::size_t i = from; i < from + count && i < size; ++i)
        v[i] = 1.0f;
    return v;
}

TEST(ImportZol, OneMinuteEpochsOfTheAnalysedRangeWithEvents)
{
    Fixture f;
    std::vector<float> events(1440, 0.0f);
    events[100] = 1; // in range: kept one sample later, at epoch 101
    events[0] = 1;   // sample 0 is never seen
    Recording r;
    r.channels = {
        {"Sleep1", 60, sleepRun(1440, 300, 60)}, {"Events", 60, events}, {"Activity", 60, {}}};
    writeZol(f.dir, f.zol, r);
    const auto cwd = std::filesystem::current_path();

    ASSERT_TRUE(f.s.ImportZOL(f.zol));
    EXPECT_EQ(f.s.nDays, 2) << "1439 / 1440 + 1 rounded";
    EXPECT_EQ(f.s.MaxE, 2 * 1440 + 4320);
    // The first analysed epoch (1) lies at 08:00, minute 480 of the day.
    const std::int32_t first = 480 + 4320;
    EXPECT_EQ(f.asleep(first + 299), Flag::Asleep);
    EXPECT_EQ(f.s.Header.EventCount, 1);
    EXPECT_EQ(f.s.Events[1].EventType, EventKind::Critical);
    EXPECT_EQ(f.s.Events[1].Description.text(), "Actigraph event 1");
    EXPECT_EQ(f.s.Events[1].MinuteIndex, first + 100);
    EXPECT_EQ(f.s.Header.ImportName.text(), "Import rec.zol");
    EXPECT_EQ(f.s.SchedName, "rec");
    EXPECT_DOUBLE_EQ(f.s.Header.ImportDate, DateSerial(2004, 3, 1));
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("rec.qsc")));
    EXPECT_EQ(f.s.FileSpec, f.dir.file("rec.qsc"));
    EXPECT_EQ(std::filesystem::current_path(), cwd) << "the working folder is left again";
    EXPECT_EQ(f.app.EditHeader.Days, 2);

    // The same file again gives the same events.
    Fixture g;
    writeZol(g.dir, g.zol, r);
    ASSERT_TRUE(g.s.ImportZOL(g.zol));
    EXPECT_EQ(g.s.Header.EventCount, 1);
}

// A recording in a folder whose name holds letters the schedule file's code
// page lacks: the import runs, the schedule keeps the path whole as its
// description, and the .qsc beside the recording holds the nearest letters,
// written without a word (the user asked for an import, not for a save).
TEST(ImportZol, AFolderOfAnyLettersImportsAndSaves)
{
    Fixture f;
    const std::string folder = "\xC5\x82\xC3\xB3"
                               "d\xC5\xBA"; // łódź
    std::filesystem::create_directory(f.dir.file(folder));
    const std::string zol = f.dir.file(folder + "/noc.zol");
    Recording r;
    r.channels = {{"Sleep1", 60, sleepRun(1440, 300, 60)}, {"Activity", 60, {}}};
    writeZol(f.dir, zol, r);

    ASSERT_TRUE(f.s.ImportZOL(zol));
    const std::string description = f.s.Header.Description.text();
    EXPECT_EQ(description, zol.substr(0, description.size()));
    EXPECT_NE(description.find(folder), std::string::npos)
        << "the folder lies within the description's 50 characters: " << description;
    const std::string qsc = f.dir.file(folder + "/noc.qsc");
    ASSERT_TRUE(std::filesystem::exists(qsc));
    const std::string bytes = test::readFile(qsc);
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_NE(bytes.substr(50, 50).find("l\xF3"
                                        "dz/noc.zol"),
              std::string::npos)
        << bytes.substr(50, 50);
}

// A recording in a folder "café" named "résumé", both in bytes of the 8-bit
// code page as an older system writes names: the schedule's texts read them
// as text, and the .qsc is written beside the recording by its bytes. A
// name too long for a schedule is refused before anything is written.
TEST(ImportZol, NamesOfAnEightBitCodePageAreReadAsTextAndLongOnesRefused)
{
    Fixture f;
    std::filesystem::create_directory(f.dir.file("caf\xE9"));
    const std::string zol = f.dir.file("caf\xE9/r\xE9sum\xE9.zol");
    Recording r;
    r.channels = {{"Sleep1", 60, sleepRun(1440, 300, 60)}, {"Activity", 60, {}}};
    writeZol(f.dir, zol, r);
    ASSERT_TRUE(f.s.ImportZOL(zol));
    EXPECT_EQ(f.s.SchedName, "r\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(f.s.Header.Name.text(), "r\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(f.s.Header.ImportName.text(), "Import r\xC3\xA9sum\xC3\xA9.zol");
    EXPECT_NE(f.s.Header.Description.text().find("caf\xC3\xA9/r\xC3\xA9sum"), std::string::npos)
        << f.s.Header.Description.text();
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("caf\xE9/r\xE9sum\xE9.qsc")));

    Fixture g;
    const std::string title(51, 'n');
    const std::string longZol = g.dir.file(title + ".zol");
    writeZol(g.dir, longZol, r);
    g.ui.expectMessage("File name too long\n" + g.dir.file(title + ".qsc"));
    EXPECT_FALSE(g.s.ImportZOL(longZol));
    EXPECT_TRUE(g.ui.allAnswered());
    EXPECT_FALSE(std::filesystem::exists(g.dir.file(title + ".qsc")));
}

// The days a recording gives its schedule, worked out from the date-time of
// its first analysed epoch by the calendar: before 30 December 1899 a
// date-time counts its day backwards and its time of day forwards, so its
// value rounded down is the day before. No .zol file reaches those days (its
// start is a signed 32-bit count of seconds from 1980, so 13 December 1911 at
// the earliest, see below): these cases hold ZolScheduleDays to the rule on
// its own, fed the date-time directly.
TEST(ImportZol, ScheduleDaysKeepTheDayOfADateTimeAlsoBefore1900)
{
    const struct
    {
        const char *what;
        DateTime firstEpochDate;
        std::int32_t firstEpoch;
        std::int16_t epochSeconds;
        DateTime importDate, startDate;
    } cases[] = {
        {"noon in 1850", MakeDateTime(1850, 6, 15, 12), 1, 60, DateSerial(1850, 6, 15),
         DateSerial(1850, 6, 15)},
        {"a minute before midnight in 1899", MakeDateTime(1899, 12, 29, 23, 59), 1, 60,
         DateSerial(1899, 12, 29), DateSerial(1899, 12, 29)},
        {"noon in 1850, analysed from the third day", MakeDateTime(1850, 6, 17, 12), 2 * 1440, 60,
         DateSerial(1850, 6, 15 + 2), DateSerial(1850, 6, 17 + 2)},
        {"30-second epochs at noon in 2004", MakeDateTime(2004, 3, 1, 12), 2 * 1440, 30,
         DateSerial(2004, 3, 1), DateSerial(2004, 3, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        files::ZolRecording rec;
        rec.firstEpochDate = c.firstEpochDate;
        rec.analysisFirstEpoch = c.firstEpoch;
        rec.epochSeconds = c.epochSeconds;
        const files::ZolDays days = files::ZolScheduleDays(rec);
        EXPECT_EQ(FormatDateTime(days.importDate, "MM/dd/yyyy HH:mm"),
                  FormatDateTime(c.importDate, "MM/dd/yyyy HH:mm"));
        EXPECT_EQ(FormatDateTime(days.startDate, "MM/dd/yyyy HH:mm"),
                  FormatDateTime(c.startDate, "MM/dd/yyyy HH:mm"));
    }
}

// A recording's start is a signed 32-bit count of seconds from 1 January
// 1980, so the earliest a file can hold is 13 December 1911 20:45:52, a
// negative count. Its epochs keep their day and minutes: the count is read
// with its sign, and the seconds of the day are counted from that day's
// midnight (a remainder taken toward zero would put them before it).
TEST(ImportZol, TheEarliestStartAFileCanHoldKeepsItsDayAndMinutes)
{
    Fixture f;
    Recording r;
    r.startSeconds = std::numeric_limits<std::int32_t>::min();
    r.appData = "ane1= 1 anen= 240";
    r.channels = {{"Sleep1", 60, sleepRun(1440, 60, 30)}};
    writeZol(f.dir, f.zol, r);
    ASSERT_TRUE(f.s.ImportZOL(f.zol));
    EXPECT_EQ(f.s.Header.StartDate, DateSerial(1911, 12, 13));
    EXPECT_EQ(f.s.Header.ImportDate, DateSerial(1911, 12, 13));
    // Sample 1, at 20:45:52, lies in minute 1245 of the day; samples 60 to
    // 89 are asleep.
    const std::int32_t first = 4320 + 1245;
    EXPECT_EQ(f.asleep(first + 58), 0);
    EXPECT_EQ(f.asleep(first + 59), Flag::Asleep);
    EXPECT_EQ(f.asleep(first + 88), Flag::Asleep);
    EXPECT_EQ(f.asleep(first + 89), 0);
}

TEST(ImportZol, SleepSamplesLandOnTheirMinutes)
{
    Fixture f;
    Recording r;
    // Sleep in samples 300..359: epoch b sits at first minute + (b - 1).
    r.channels = {{"SLEEP1", 60, sleepRun(1440, 300, 60)}};
    writeZol(f.dir, f.zol, r);
    ASSERT_TRUE(f.s.ImportZOL(f.zol));
    const std::int32_t first = 480 + 4320;
    EXPECT_EQ(f.asleep(first + 298), 0);
    EXPECT_EQ(f.asleep(first + 299), Flag::Asleep);
    EXPECT_EQ(f.asleep(first + 358), Flag::Asleep);
    EXPECT_EQ(f.asleep(first + 359), 0);
}

TEST(ImportZol, ShortAndLongEpochs)
{
    {
        // 30 s: pairs make a minute; one asleep of two is awake.
        Fixture f;
        Recording r;
        r.appData = "ane1= 2 anen= 2880";
        std::vector<float> v(2880, 0.0f);
        v[600] = v[601] = 1; // both asleep
        v[602] = 1;          // one of the pair
        r.channels = {{"SLEEPSUM", 30, v}};
        writeZol(f.dir, f.zol, r);
        ASSERT_TRUE(f.s.ImportZOL(f.zol));
        // Epoch 2 is the first; it sits at 08:01 (epoch - 1 minutes after the start).
        const std::int32_t first = 481 + 4320;
        EXPECT_EQ(f.asleep(first + 299), Flag::Asleep); // samples 600, 601
        EXPECT_EQ(f.asleep(first + 300), 0);            // samples 602, 603
    }
    {
        // 120 s: each epoch covers two minutes.
        Fixture f;
        Recording r;
        r.appData = "ane1= 1 anen= 720";
        std::vector<float> v(720, 0.0f);
        v[10] = 1;
        r.channels = {{"SLEEP1", 120, v}};
        writeZol(f.dir, f.zol, r);
        ASSERT_TRUE(f.s.ImportZOL(f.zol));
        const std::int32_t first = 480 + 4320;
        EXPECT_EQ(f.asleep(first + 17), 0);
        EXPECT_EQ(f.asleep(first + 18), Flag::Asleep);
        EXPECT_EQ(f.asleep(first + 19), Flag::Asleep);
        EXPECT_EQ(f.asleep(first + 20), 0);
    }
}

TEST(ImportZol, TheLastSleepChannelCounts)
{
    Fixture f;
    Recording r;
    r.channels = {{"SLEEP1", 60, sleepRun(1440, 100, 10)},
                  {"SLEEPSUM", 60, sleepRun(1440, 300, 10)}};
    writeZol(f.dir, f.zol, r);
    ASSERT_TRUE(f.s.ImportZOL(f.zol));
    const std::int32_t first = 480 + 4320;
    EXPECT_EQ(f.asleep(first + 99), 0);
    EXPECT_EQ(f.asleep(first + 299), Flag::Asleep);
}

TEST(ImportZol, RefusedRecordings)
{
    const std::string tooLong = "ane1= 1 anen= " + std::to_string(100 * 1440 + 1);
    struct Case
    {
        std::string what;
        Recording r;
        std::string message; // shown by the import; empty: thrown for the command
        std::string reason;
    };
    std::vector<Case> cases;
    {
        Recording r;
        r.channels = {{"ACTIVITY", 60, {}}};
        cases.push_back({"not scored", r, "has not been scored for sleep", ""});
    }
    {
        Recording r;
        r.lengthSeconds = 101 * 86400;
        r.appData = tooLong;
        r.channels = {{"SLEEP1", 60, {}}};
        cases.push_back(
            {"101 days", r, "File is 101 days long.\r\nMaximum allowed is 100 days", ""});
    }
    {
        // The start date counts the analysed offset twice: 1.5e9 two-minute
        // epochs after 1 March 2004 make a start in the year 10560.
        Recording r;
        r.appData = "ane1= 1500000000 anen= 1500000010";
        r.channels = {{"SLEEP1", 120, {}}};
        cases.push_back({"past the calendar", r,
                         "rec.zol: A schedule of 1 day cannot start after 12/31/9999: it can "
                         "start on a date from 01/06/0100 to 12/29/9999",
                         ""});
    }
    {
        Recording r;
        r.withAppData = false;
        r.channels = {{"SLEEP1", 60, {}}};
        cases.push_back({"no range", r, "", "no analysed range"});
    }
    {
        Recording r;
        r.appData = "ane1= 500 anen= 100";
        r.channels = {{"SLEEP1", 60, {}}};
        cases.push_back({"range backwards", r, "", "before the recording's start"});
    }
    {
        Recording r;
        r.channels = {{"SLEEP1", 7, {}}};
        cases.push_back({"illegal epoch", r, "", "not a legal epoch"});
    }
    for (const Case &c : cases) {
        Fixture f;
        writeZol(f.dir, f.zol, c.r);
        if (!c.message.empty()) {
            f.ui.expectMessage(c.message);
            EXPECT_FALSE(f.s.ImportZOL(f.zol)) << c.what;
        } else {
            try {
                f.s.ImportZOL(f.zol);
                ADD_FAILURE() << c.what << " was imported";
            } catch (const files::ImportError &e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                    << c.what << ": " << e.what();
            }
        }
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc"))) << c.what;
    }

    // Not a recording at all, and a file that is not there.
    Fixture f;
    writeFile(f.zol, std::string(200, 'x'));
    EXPECT_THROW(f.s.ImportZOL(f.zol), files::ImportError);
    EXPECT_THROW(f.s.ImportZOL(f.dir.file("missing.zol")), files::ImportError);
}

// The bytes of a file, changed by `patch`, written back.
template <typename Patch> void patchFile(const std::string &path, Patch patch)
{
    std::string bytes = test::readFile(path);
    patch(bytes);
    writeFile(path, bytes);
}

void putInt32(std::string &bytes, std::size_t at, std::int32_t v)
{
    std::memcpy(bytes.data() + at, &v, 4);
}

// Runs the import expecting it to be refused, and gives the reason.
std::string refusal(Fixture &f)
{
    try {
        f.s.ImportZOL(f.zol);
    } catch (const files::ImportError &e) {
        return e.what();
    }
    ADD_FAILURE() << "imported";
    return {};
}

TEST(ImportZol, DamagedRecordingsAreExplainedInWords)
{
    // The packed file: master (0..511, its sum over 0..495 at 496, the
    // slots' at 500, the application data's at 504, the data's at 508),
    // 26 slots (512..13823), the application data (18 bytes), the stream.
    Recording r;
    r.channels = {{"SLEEP1", 60, sleepRun(1440, 0, 60)}};
    const std::size_t stream = 13824 + r.appData.size();
    struct Case
    {
        const char *what;
        std::function<void(std::string &)> patch;
        const char *reason;
    };
    const Case cases[] = {
        {"master", [](std::string &b) { b[20] ^= 1; },
         "Bad checksum: the recording's master record is damaged (UNZIPZOL gave -34)."},
        {"slot", [](std::string &b) { b[600] ^= 1; },
         "Bad checksum: the recording's channel records are damaged (UNZIPZOL gave -32)."},
        {"application data", [](std::string &b) { b[13830] ^= 1; },
         "Bad checksum: the recording's application data are damaged (UNZIPZOL gave -31)."},
        {"data", [](std::string &b) { putInt32(b, 508, 12345); },
         "Bad checksum: the recording's data are damaged (UNZIPZOL gave -33)."},
        {"cut in the slots", [](std::string &b) { b.resize(13000); },
         "The file is cut short: it ends before all the data it announces (UNZIPZOL gave -7)."},
        {"stream mode", [stream](std::string &b) { b[stream] = 7; },
         "The recording's compressed data are damaged (UNZIPZOL gave -12)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        writeZol(f.dir, f.zol, r);
        patchFile(f.zol, c.patch);
        EXPECT_EQ(refusal(f), c.reason);
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc")));
    }
}

TEST(ImportZol, MoreDataThanTheChannelsAnnounceIsNotUnpacked)
{
    Fixture f;
    Recording r;
    r.channels = {{"SLEEP1", 60, sleepRun(1440, 0, 60)}};
    r.extraDataBytes = 4u << 20;
    writeZol(f.dir, f.zol, r);
    EXPECT_EQ(refusal(f), "The recording holds counts or sizes that are impossible, or more data "
                          "than it announces; the file is damaged (UNZIPZOL gave -13).");
}

TEST(ImportZol, CountsBeyondTheLimitsAreRefusedBeforeAnythingIsUnpacked)
{
    Fixture f;
    Recording r;
    r.channels = {{"ACT", 60, {}}, {"SLEEP1", 60, sleepRun(1440, 0, 60)}};
    writeZol(f.dir, f.zol, r);
    // The second channel announces 200,000,000 samples (a billion bytes),
    // its slot's sum made to match.
    patchFile(f.zol, [](std::string &b) {
        putInt32(b, 512 + 512 + 252, 200000000);
        putInt32(
            b, 500,
            zoltest::signedSum(reinterpret_cast<const unsigned char *>(b.data()) + 512, 26 * 512));
    });
    // Nothing may be unpacked: any working file beyond 64 MB fails.
    const std::string reason = test::WithFileSizeLimit(64u << 20, [&] { return refusal(f); });
    EXPECT_EQ(reason, "Channel 1 announces 200000000 samples; at most 8640000 can be imported.");
}

TEST(ImportZol, AFullDiskIsSaidInWords)
{
    Fixture f;
    Recording r;
    r.channels = {{"SLEEP1", 1, sleepRun(86400, 0, 600)}};
    writeZol(f.dir, f.zol, r);
    // The working files stop growing at 100 kB, as on a full disk.
    const std::string reason = test::WithFileSizeLimit(100000, [&] { return refusal(f); });
    EXPECT_NE(reason.find("The recording's working files cannot be written: the disk holding "),
              std::string::npos)
        << reason;
    EXPECT_NE(reason.find(" is full (UNZIPZOL gave -8)."), std::string::npos) << reason;
}

TEST(ImportZol, WorkingFilesAreRemovedOnEveryWayOut)
{
    Fixture f;
    Recording r;
    r.withAppData = false;
    r.channels = {{"SLEEP1", 60, {}}};
    writeZol(f.dir, f.zol, r);
    // The working folder is made below TMPDIR: a folder of this test's own,
    // so other tests running beside it do not count.
    TempDir tmp;
    const char *previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    setenv("TMPDIR", tmp.str().c_str(), 1);
    EXPECT_THROW(f.s.ImportZOL(f.zol), files::ImportError);
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    EXPECT_FALSE(std::filesystem::exists("header.$$$"));
    EXPECT_FALSE(std::filesystem::exists("data.$$$"));
}

TEST(ImportZol, WorkingFoldersOfKilledImportsGoAtTheNextImport)
{
    // A process that has ended, and one that is running (this one).
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);

    TempDir tmp;
    const std::string abandoned = tmp.file("quav-zol-" + std::to_string(gone) + "-a1B2c3");
    const std::string running = tmp.file("quav-zol-" + std::to_string(::getpid()) + "-d4E5f6");
    const std::string other = tmp.file("quav-zol-notapid-g7H8i9");
    for (const std::string &folder : {abandoned, running, other}) {
        std::filesystem::create_directories(folder);
        writeFile(folder + "/data.$$$", std::string(1000, 'd'));
    }

    Fixture f;
    Recording r;
    r.channels = {{"SLEEP1", 60, sleepRun(1440, 0, 60)}};
    writeZol(f.dir, f.zol, r);
    const char *previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    setenv("TMPDIR", tmp.str().c_str(), 1);
    const bool imported = f.s.ImportZOL(f.zol);
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(imported);
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(ImportZol, AnalysisRangeText)
{
    const struct
    {
        std::string text;
        std::int32_t first, last;
        bool found;
    } cases[] = {
        {"ANE1= 1 ANEN= 1440", 1, 1440, true},
        {"x;ane1= 12 ;anen= 3 4", 12, 34, true}, // blanks inside the number are passed over
        {"ane1=17", 7, 0, false},                // the character after "=" is skipped
        {"nothing here", 0, 0, false},
    };
    for (const auto &c : cases) {
        const files::AnalysisRange r = files::GetAnalysisRange(c.text);
        EXPECT_EQ(r.first, c.first) << c.text;
        EXPECT_EQ(r.last, c.last) << c.text;
        EXPECT_EQ(r.foundFirst && r.foundLast, c.found) << c.text;
    }
}

} // namespace
