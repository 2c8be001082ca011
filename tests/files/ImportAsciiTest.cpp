// Epoch-by-epoch text import: layouts, epoch codes and lengths, placement,
// zones, smoothing, refused files and the .qsc written beside the source.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/EpochImport.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quav;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// Imports into the schedule days clear sleep only after the baseline sleep
// of the first night; most cases therefore start at noon.
constexpr std::int32_t Noon = 720;

struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Schedule s{app};
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ImportSmooth = false;
        app.Settings.chkZulu = 0;
        app.Settings.chkWork = 1;
        app.ImportLocation.Name = "Greenwich";
        app.ImportLocation.ZuluDelta = 0;
        app.ImportLocation.Lat = 51.48;
        app.ImportLocation.Lon = -0.01;
    }
    // Writes the lines (CR LF) and imports them.
    bool import(const std::vector<std::string> &lines, const std::string &name = "rec.ebe")
    {
        std::string text;
        for (const std::string &l : lines)
            text += l + "\r\n";
        writeFile(dir.file(name), text);
        return s.ImportASCII(dir.file(name));
    }
    // Sleep (1) and work (2) bits of a minute.
    int code(std::int32_t m) const { return s.Status[m] & (Flag::Asleep | Flag::Work); }
};

std::vector<std::string> repeat(std::vector<std::string> head, const std::string &line, int count)
{
    for (int i = 0; i < count; ++i)
        head.push_back(line);
    return head;
}

TEST(LegalEpoch, DividesAMinuteOrIsWholeMinutes)
{
    const struct
    {
        std::int32_t seconds;
        bool legal;
    } cases[] = {{1, true},   {7, false},  {15, true}, {30, true},   {45, false}, {60, true},
                 {90, false}, {120, true}, {0, false}, {-30, false}, {3600, true}};
    for (const auto &c : cases)
        EXPECT_EQ(files::LegalEpoch(c.seconds), c.legal) << c.seconds;
}

TEST(ImportAscii, ThirtySecondEpochsInPairsAfterAHeaderLine)
{
    Fixture f;
    // Line 2 is a description: epochs start at line 3, two to a minute.
    ASSERT_TRUE(f.import(
        {"03/01/2004,12:00:00,30", "SUBJECT", "1", "1", "1", "0", "0", "0", "W", "W", "X", "Y"}));
    EXPECT_EQ(f.code(4321 + Noon), Flag::Asleep);
    EXPECT_EQ(f.code(4322 + Noon), 0) << "one sleep epoch of two is not more than half";
    EXPECT_EQ(f.code(4323 + Noon), 0);
    EXPECT_EQ(f.code(4324 + Noon), Flag::Work);
    EXPECT_EQ(f.code(4325 + Noon), Flag::Asleep)
        << "a last character other than 0 counts as sleep at short epochs";
    EXPECT_EQ(f.s.nDays, 1);
    EXPECT_EQ(f.s.MaxE, 4 * 1440);
    EXPECT_DOUBLE_EQ(f.s.Header.StartDate, DateSerial(2004, 3, 1));
    EXPECT_EQ(f.s.Header.ImportName.text(), "Import rec.ebe");
    EXPECT_EQ(f.s.SchedName, "rec");
    EXPECT_EQ(f.s.ImportLines.size(), 12u);
}

TEST(ImportAscii, TimedLinesOneMinuteApartAreEpochsFromTheFirstLine)
{
    Fixture f;
    ASSERT_TRUE(
        f.import({"03/01/2004,08:00:00,1", "03/01/2004,08:01:00,0", "03/01/2004 ,08:02:00,W1",
                  "03/01/2004,08:03:00,X", "*comment", "", "03/01/2004,08:04:00,1"}));
    const std::int32_t m = 4321 + 8 * 60;
    EXPECT_EQ(f.code(m), Flag::Asleep);
    EXPECT_EQ(f.code(m + 1), 0);
    EXPECT_EQ(f.code(m + 2), Flag::Work) << "a W line is work, not asleep";
    EXPECT_EQ(f.code(m + 3), 0)
        << "a last character other than 0 or 1 is awake at one-minute epochs";
    EXPECT_EQ(f.code(m + 4), Flag::Asleep);
    EXPECT_EQ(f.code(m + 5), 0);
}

// A second timed line exactly one hour after the first still makes every
// line an epoch: one-hour epochs.
TEST(ImportAscii, TimedLinesExactlyAnHourApartAreHourLongEpochs)
{
    Fixture f;
    ASSERT_TRUE(
        f.import({"03/01/2004,12:00:00,1", "03/01/2004,13:00:00,0", "03/01/2004,14:00:00,1"}));
    const std::int32_t noon = 4321 + Noon;
    EXPECT_EQ(f.code(noon), Flag::Asleep);
    EXPECT_EQ(f.code(noon + 59), Flag::Asleep);
    EXPECT_EQ(f.code(noon + 60), 0);
    EXPECT_EQ(f.code(noon + 119), 0);
    EXPECT_EQ(f.code(noon + 120), Flag::Asleep);
    EXPECT_EQ(f.code(noon + 179), Flag::Asleep);
    EXPECT_EQ(f.code(noon + 180), 0);
}

TEST(ImportAscii, LongEpochsCoverSeveralMinutesAndLateStartsRunIntoDayTwo)
{
    Fixture f;
    ASSERT_TRUE(f.import({"03/01/2004,12:00:00,120", "HEADER", "1", "0", "1"}));
    EXPECT_EQ(f.code(4321 + Noon), Flag::Asleep);
    EXPECT_EQ(f.code(4322 + Noon), Flag::Asleep);
    EXPECT_EQ(f.code(4323 + Noon), 0);
    EXPECT_EQ(f.code(4325 + Noon), Flag::Asleep);
    EXPECT_EQ(f.code(4326 + Noon), Flag::Asleep);
    EXPECT_EQ(f.code(4327 + Noon), 0);

    Fixture g;
    // 23:50, 20 kept lines of one minute: 1430 + 20 minutes reach day 2.
    ASSERT_TRUE(g.import(repeat({"03/01/2004,23:50:00,60", "HEADER"}, "1", 18)));
    EXPECT_EQ(g.s.nDays, 2);
    EXPECT_EQ(g.s.MaxE, 5 * 1440);
    EXPECT_EQ(g.code(4321 + 1430), Flag::Asleep);
    EXPECT_EQ(g.code(4321 + 1430 + 17), Flag::Asleep);
    EXPECT_EQ(g.code(4321 + 1430 + 18), 0);
}

TEST(ImportAscii, ZuluTimesMoveByTheZoneIncludingFractionalZones)
{
    const struct
    {
        float zone;
        std::int16_t stored;
        int day;
        std::int32_t minute;
    } cases[] = {
        {5, 5, 2, 3 * 60},            // 22:00 Zulu lands at 03:00 of the next day
        {5.5f, 550, 2, 3 * 60 + 30},  // a fractional zone by its minutes, stored as hundredths
        {-450, -450, 1, 17 * 60 + 30} // hundredths as the location stores them
    };
    for (const auto &c : cases) {
        Fixture f;
        f.app.Settings.chkZulu = 1;
        f.app.TimeBase = 1;
        f.app.ImportLocation.ZuluDelta = c.zone;
        ASSERT_TRUE(f.import({"03/01/2004,22:00:00,60", "HEADER", "1"}));
        EXPECT_EQ(f.s.Header.ZuluDelta, c.stored) << c.zone;
        EXPECT_DOUBLE_EQ(f.s.Header.StartDate, DateSerial(2004, 3, c.day)) << c.zone;
        EXPECT_EQ(f.code(4321 + c.minute), Flag::Asleep) << c.zone;
        EXPECT_EQ(f.app.TimeBase, 1) << "the time base comes back after the import";
    }
}

// Before 30 December 1899 a date-time counts its day backwards and its time
// of day forwards: the recording keeps its day, its first minute and its
// epoch length all the same.
TEST(ImportAscii, RecordingsBefore1900KeepTheirDayAndMinutes)
{
    const struct
    {
        const char *what;
        std::vector<std::string> lines;
        float zone; // Zulu times at this zone; 0: base times
        DateTime start;
        DateTime imported;
        std::int16_t days;
        std::int32_t firstAsleep, lastAsleep; // schedule minutes
    } cases[] = {
        {"noon, one-minute epochs after a header line",
         repeat(repeat({"1850-06-15,12:00:00,60", "SUBJECT"}, "1", 60), "2", 1380), 0,
         DateSerial(1850, 6, 15), MakeDateTime(1850, 6, 15, 12), 2, Noon, Noon + 59},
        {"timed 30-second epochs over midnight",
         {"12/29/1899,23:59:00,1", "12/29/1899,23:59:30,1", "12/30/1899,00:00:00,0",
          "12/30/1899,00:00:30,0"},
         0,
         DateSerial(1899, 12, 29),
         MakeDateTime(1899, 12, 29, 23, 59),
         2,
         1439,
         1439},
        {"Zulu times at a place 5 hours behind them",
         {"06/16/1850,02:00:00,60", "HEADER", "1"},
         -5,
         DateSerial(1850, 6, 15),
         MakeDateTime(1850, 6, 15, 21),
         1,
         21 * 60,
         21 * 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (c.zone != 0) {
            f.app.Settings.chkZulu = 1;
            f.app.ImportLocation.ZuluDelta = c.zone;
        }
        ASSERT_TRUE(f.import(c.lines));
        EXPECT_EQ(FormatDateTime(f.s.Header.StartDate, "MM/dd/yyyy HH:mm"),
                  FormatDateTime(c.start, "MM/dd/yyyy HH:mm"));
        EXPECT_EQ(f.s.Header.StartDate, c.start);
        EXPECT_EQ(f.s.Date0, c.start);
        EXPECT_EQ(FormatDateTime(f.s.Header.ImportDate, "MM/dd/yyyy HH:mm"),
                  FormatDateTime(c.imported, "MM/dd/yyyy HH:mm"));
        EXPECT_EQ(f.s.Header.Days, c.days);
        EXPECT_EQ(f.code(4320 + c.firstAsleep), 0);
        for (std::int32_t m = c.firstAsleep; m <= c.lastAsleep; ++m)
            EXPECT_EQ(f.code(4321 + m), Flag::Asleep) << m;
        EXPECT_EQ(f.code(4322 + c.lastAsleep), 0);

        // The schedule saved beside the recording opens on that day.
        Schedule again(f.app);
        ASSERT_GT(again.ReadScheduleFile(f.dir.file("rec.qsc")), 0);
        EXPECT_EQ(again.Header.StartDate, c.start);
        EXPECT_EQ(again.Status[4321 + c.firstAsleep] & Flag::Asleep, Flag::Asleep);
    }
}

TEST(ImportAscii, SmoothingWindowsFromMidnightWithTheLastOneCutShort)
{
    // One day at one-minute epochs from 00:00; the last window of 25 holds
    // minutes 5746..5760 and needs 13 asleep minutes (at least 12.5).
    for (int asleep : {12, 13}) {
        Fixture f;
        f.app.ImportSmooth = true;
        f.app.SmoothWindow = 25;
        std::vector<std::string> lines{"03/01/2004,00:00:00,0", "03/01/2004,00:01:00,0"};
        for (std::int32_t m = 4323; m <= 5759; ++m)
            lines.push_back(m >= 5746 && m < 5746 + asleep ? "1" : "0");
        ASSERT_TRUE(f.import(lines));
        EXPECT_EQ(f.s.MaxE, 5760);
        const int expected = asleep == 13 ? Flag::Asleep : 0;
        EXPECT_EQ(f.code(5746), expected) << asleep;
        EXPECT_EQ(f.code(5760), expected) << asleep;
        EXPECT_EQ(f.code(5745), 0);
    }

    Fixture g;
    g.app.ImportSmooth = true;
    g.app.SmoothWindow = 10;
    // Window 12:00..12:09 with exactly five asleep minutes becomes asleep whole.
    ASSERT_TRUE(g.import({"03/01/2004,12:00:00,60", "HEADER", "1", "0", "1", "0", "1", "0", "1",
                          "0", "1", "0", "0", "1", "1", "1", "1"}));
    for (std::int32_t m = 4321 + Noon; m <= 4330 + Noon; ++m)
        EXPECT_EQ(g.code(m), Flag::Asleep) << m;
    EXPECT_EQ(g.code(4331 + Noon), 0) << "four of ten stay awake";
}

TEST(ImportAscii, SmoothingWindowsOutsideTheListAreHeldToItsEnds)
{
    EXPECT_EQ(files::ClampSmoothWindow(0), 5);
    EXPECT_EQ(files::ClampSmoothWindow(-15), 5);
    EXPECT_EQ(files::ClampSmoothWindow(25), 25);
    EXPECT_EQ(files::ClampSmoothWindow(1440), 30);
}

TEST(ImportAscii, WorkLeftOutWhenTheWorkOptionIsOff)
{
    Fixture f;
    f.app.Settings.chkWork = 0;
    ASSERT_TRUE(f.import({"03/01/2004,12:00:00,60", "HEADER", "W", "W1", "1"}));
    EXPECT_EQ(f.code(4321 + Noon), 0);
    EXPECT_EQ(f.code(4322 + Noon), 0);
    EXPECT_EQ(f.code(4323 + Noon), Flag::Asleep);
}

TEST(ImportAscii, RefusedFilesSayWhyAndWriteNothing)
{
    const struct
    {
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {{}, "rec.ebe: the file holds no lines to import. An epoch-by-epoch text file starts"},
        {{"*only a comment"}, "rec.ebe: the file holds no lines to import."},
        {{"03/01/2004,00:00:00"},
         "rec.ebe: its first line holds 2 fields. An epoch-by-epoch text file starts with a "
         "line of three fields: the start date, the start time and the epoch length in seconds "
         "(for example 03/01/2004,00:00:00,30)."},
        {{"Shopping list", "milk, eggs"}, "Error importing From File "},
        {{"Shopping list", "milk, eggs"}, "rec.ebe: its first line holds 1 field."},
        {{"03/01/2004,00:00:00,1", "03/01/2004,00:00:07,1", "0"},
         "7 seconds is not a legal epoch (sampling interval)"},
        {{"03/01/2004,00:00:00,abc", "HEADER", "1"}, "0 seconds is not a legal epoch"},
        {{"03/01/2004,00:00:00,45", "HEADER", "1"}, "45 seconds is not a legal epoch"},
        {{"03/01/2004,00:01:00,1", "03/01/2004,00:01:00,1"}, "0 seconds is not a legal epoch"},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.ui.expectMessage(c.message);
        EXPECT_FALSE(f.import(c.lines)) << c.message;
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc"))) << c.message;
    }
}

// A line 2 of three fields more than an hour after line 1 names the import.
// Line 2 is read as UTF-8 where its bytes are well-formed UTF-8, else in
// code page 1252; it is upper-cased letter by letter and kept whole
// whatever its letters. The .qsc written beside the source holds what its
// page cannot as the nearest letters, without a word: the user asked for an
// import.
TEST(ImportAscii, ANameOnLine2IsReadInEitherCodeUpperCasedAndKeptWhole)
{
    const struct
    {
        std::string line2;
        std::string name;   // in memory (UTF-8)
        std::string stored; // in the .qsc (1252), blank-padded
    } cases[] = {
        // UTF-8 of letters the code page holds, no byte of it unassigned
        // there.
        {"03/05/2004,00:00:00,Z\xC3\xBCrich Caf\xC3\xA9",
         "03/05/2004,00:00:00,Z\xC3\x9CRICH CAF\xC3\x89", "03/05/2004,00:00:00,Z\xDCRICH CAF\xC9"},
        {"03/05/2004,00:00:00,S\xC3\xA3o Paulo", "03/05/2004,00:00:00,S\xC3\x83O PAULO",
         "03/05/2004,00:00:00,S\xC3O PAULO"},
        // Code page 1252.
        {"03/05/2004,00:00:00,Caf\xE9", "03/05/2004,00:00:00,CAF\xC3\x89",
         "03/05/2004,00:00:00,CAF\xC9"},
        {"03/05/2004,00:00:00,Z\xFCrich Ost", "03/05/2004,00:00:00,Z\xC3\x9CRICH OST",
         "03/05/2004,00:00:00,Z\xDCRICH OST"},
        // UTF-8 of letters the code page lacks.
        {"03/05/2004,00:00:00,\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "03/05/2004,00:00:00,\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "03/05/2004,00:00:00,L\xD3"
         "DZ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line2);
        Fixture f;
        ASSERT_TRUE(f.import(repeat({"03/01/2004,12:00:00,60", c.line2}, "1", 10)));
        EXPECT_EQ(f.s.Header.ImportName.text(), c.name);
        const std::string bytes = readFile(f.dir.file("rec.qsc"));
        ASSERT_GE(bytes.size(), 244u);
        EXPECT_EQ(bytes.substr(142, 50), c.stored + std::string(50 - c.stored.size(), ' '));
    }
}

// A file name with letters the schedule file's page lacks names the
// schedule whole; the import runs and writes its .qsc beside the source.
TEST(ImportAscii, AFileNameOfAnyLettersNamesTheSchedule)
{
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    const struct
    {
        std::string file;
        std::string name;   // the schedule's, composed
        std::string stored; // the .qsc's import name field (1252)
    } cases[] = {
        {lodz + "_night.ebe", lodz + "_night",
         "Import L\xF3"
         "dz_night.ebe"},
        {"Cafe\xCC\x81.ebe", "Caf\xC3\xA9", "Import Caf\xE9.ebe"},
        // A name an older system wrote in its 8-bit code page.
        {"r\xE9sum\xE9.ebe", "r\xC3\xA9sum\xC3\xA9", "Import r\xE9sum\xE9.ebe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        ASSERT_TRUE(f.import({"03/01/2004,06:00:00,60", "HEADER", "1", "1"}, c.file));
        EXPECT_EQ(f.s.Header.Name.text(), c.name);
        EXPECT_EQ(f.s.SchedName, c.name);
        const std::string qsc = c.file.substr(0, c.file.size() - 4) + ".qsc";
        EXPECT_EQ(f.s.FileName, qsc);
        const std::string bytes = readFile(f.dir.file(qsc));
        ASSERT_GE(bytes.size(), 244u);
        EXPECT_EQ(bytes.substr(142, c.stored.size()), c.stored);
    }
}

// The schedule is saved beside the recording under the recording's name,
// which names it: a name of more than 50 characters would make a file that
// cannot be opened, so nothing is written.
TEST(ImportAscii, ANameTooLongForAScheduleIsRefusedBeforeAnythingIsWritten)
{
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "\xC3\xA9";
    const struct
    {
        std::string title;
        bool imported;
    } cases[] = {{fifty, true}, {fifty + "e", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imported);
        Fixture f;
        const std::string qsc = f.dir.file(c.title + ".qsc");
        if (!c.imported)
            f.ui.expectMessage("File name too long\n" + qsc);
        EXPECT_EQ(f.import({"03/01/2004,06:00:00,60", "HEADER", "1", "1"}, c.title + ".ebe"),
                  c.imported);
        EXPECT_EQ(std::filesystem::exists(qsc), c.imported);
        EXPECT_TRUE(f.ui.allAnswered());
    }
}

TEST(ImportAscii, UnreadableFilesThrowForTheCommandToReport)
{
    const std::vector<std::vector<std::string>> cases = {
        {"03/01/2004,00:00:00,60"},                // no epoch lines
        {"13/45/2004,00:00:00,60", "HEADER", "1"}, // not a date
        {"03/01/2004,25:99:00,60", "HEADER", "1"}, // not a time
    };
    for (const auto &lines : cases) {
        Fixture f;
        EXPECT_THROW(f.import(lines), files::ImportError) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc")));
    }
    Fixture f;
    EXPECT_THROW(f.s.ImportASCII(f.dir.file("missing.txt")), files::ImportError);
}

TEST(ImportAscii, TooLongForASchedule)
{
    // A schedule of at most 999 days, as the schedule properties and the XML
    // schedule file allow. Days are (kept lines x epoch minutes + the start's
    // minute of the day) / 1440 + 1, the first two lines counted too.
    // Epochs are at most 32767 seconds long (longer ones overflow, below),
    // so only many lines make a schedule too long.
    const struct
    {
        std::vector<std::string> lines;
        const char *message;
    } cases[] = {
        // Epochs of 545 minutes: 2640 kept lines are 999.17 days, so 1000.
        {repeat({"03/01/2004,00:00:00,32700", "HEADER"}, "1", 2638), "covers 1000 days"},
        // Two-hour epochs: 11988 kept lines are 999 days and make 1000.
        {repeat({"03/01/2004,00:00:00,7200", "HEADER"}, "1", 11986), "covers 1000 days"},
        // 11986 kept lines are 998.8 days, but from 22:00 they reach 999.75.
        {repeat({"03/01/2004,22:00:00,7200", "HEADER"}, "1", 11984), "covers 1000 days"},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.ui.expectMessage(std::string(c.message) + "; a schedule holds at most 999 days.");
        EXPECT_FALSE(f.import(c.lines)) << c.message;
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc"))) << c.message;
        EXPECT_EQ(f.s.MaxE, 0) << c.message;
    }
}

TEST(ImportAscii, TheLongestScheduleFromSixteenBitEpochsIsImported)
{
    Fixture f;
    // 2639 kept lines of 545 minutes are 998.8 days: 999 days.
    ASSERT_TRUE(f.import(repeat({"03/01/2004,00:00:00,32700", "HEADER"}, "1", 2637)));
    EXPECT_EQ(f.s.Header.Days, 999);
}

TEST(ImportAscii, EpochLengthsBeyondSixteenBitsEndInAnOverflow)
{
    // The epoch length is a 16-bit number of seconds: what lies beyond is a
    // failed conversion that the command reports with the file's name.
    const std::vector<std::vector<std::string>> overflows = {
        {"03/01/2004,00:00:00,6E+11", "HEADER", "1"},
        {"03/01/2004,00:00:00,1e999", "HEADER", "1"},
        {"03/01/2004,00:00:00,32768", "HEADER", "1"},
        {"03/01/2004,00:00:00,-32769", "HEADER", "1"},
        {"03/01/2004,00:00:00,32767.5", "HEADER", "1"}, // rounds to the even 32768
        // A timed line 2 a year before line 1: -31622400 seconds apart.
        {"03/01/2004,00:00:00,1", "03/01/2003,00:00:00,1", "1"},
    };
    for (const auto &lines : overflows) {
        Fixture f;
        try {
            f.import(lines);
            ADD_FAILURE() << lines[0] << " / " << lines[1] << " was imported";
        } catch (const std::overflow_error &e) {
            EXPECT_STREQ(e.what(), "Overflow") << lines[0];
        }
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("rec.qsc"))) << lines[0];
        EXPECT_EQ(f.s.MaxE, 0) << lines[0];
    }

    // Within 16 bits every length is judged as an epoch.
    const struct
    {
        const char *length;
        const char *message; // empty: imported
    } inRange[] = {
        {"32767", "32767 seconds is not a legal epoch (sampling interval)"},
        {"-32768", "-32768 seconds is not a legal epoch (sampling interval)"},
        {"32766.5", "32766 seconds is not a legal epoch"}, // half to even
        {"32760", ""},                                     // 546 minutes
    };
    for (const auto &c : inRange) {
        Fixture f;
        if (*c.message)
            f.ui.expectMessage(c.message);
        EXPECT_EQ(f.import({std::string("03/01/2004,00:00:00,") + c.length, "HEADER", "1"}),
                  *c.message == '\0')
            << c.length;
    }
}

TEST(ImportAscii, DatesOutsideTheStartDatesOfAScheduleAreRefused)
{
    // The three lead-in days before the start begin 28 hours after
    // 1 January 100 00:00 or later, and the last day ends 29 hours before
    // 31 December 9999 23:59 at the latest (room for any zone and daylight
    // saving time).
    const auto refusal = [](const std::string &schedule, const std::string &lastStart) {
        return "A schedule of " + schedule + ": it can start on a date from 01/06/0100 to " +
               lastStart +
               ", which keeps its base, local and Zulu times, in any time zone and with "
               "daylight saving time, within the dates the program can show, 01/01/0100 to "
               "12/31/9999.";
    };
    const struct
    {
        std::vector<std::string> lines;
        bool zulu;
        std::string problem; // empty: imported
    } cases[] = {
        // One epoch at 23:59 and the minute after it: a second day.
        {{"12/29/9999,23:59:00,60", "HEADER", "1"},
         false,
         refusal("2 days cannot start on 12/29/9999", "12/28/9999")},
        {{"12/29/9999,00:00:00,60", "HEADER", "1", "1"}, false, ""},
        {repeat({"12/28/9999,23:00:00,3600", "HEADER"}, "1", 24), false,
         refusal("3 days cannot start on 12/28/9999", "12/27/9999")},
        // Zulu times at a place 5 hours ahead of them: 20:00 is 01:00 next day.
        {{"12/29/9999,20:00:00,60", "HEADER", "1"},
         true,
         refusal("1 day cannot start on 12/30/9999", "12/29/9999")},
        {{"12/31/9999,20:00:00,60", "HEADER", "1"},
         true,
         refusal("1 day cannot start after 12/31/9999", "12/29/9999")},
        {{"12/29/9999,18:00:00,60", "HEADER", "1"}, true, ""},
        {{"01/05/0100,00:00:00,60", "HEADER", "1"},
         false,
         refusal("1 day cannot start on 01/05/0100", "12/29/9999")},
        {{"01/06/0100,00:00:00,60", "HEADER", "1"}, false, ""},
        {{"12/30/1899,12:00:00,60", "HEADER", "1"}, false, ""},
    };
    for (const auto &c : cases) {
        Fixture f;
        if (c.zulu) {
            f.app.Settings.chkZulu = 1;
            f.app.ImportLocation.ZuluDelta = 5;
        }
        if (!c.problem.empty())
            f.ui.expectMessage("File " + f.dir.file("rec.ebe") + ": " + c.problem);
        EXPECT_EQ(f.import(c.lines), c.problem.empty()) << c.lines[0];
        EXPECT_EQ(std::filesystem::exists(f.dir.file("rec.qsc")), c.problem.empty()) << c.lines[0];
        if (!c.problem.empty()) {
            EXPECT_EQ(f.s.MaxE, 0) << c.lines[0];
        }
    }
}

TEST(ImportAscii, SavesTheQscBesideTheSourceAndAsksBeforeReplacingOne)
{
    Fixture f;
    ASSERT_TRUE(f.import({"03/01/2004,06:00:00,60", "HEADER", "1", "1"}, "night.txt"));
    const std::string qsc = f.dir.file("night.qsc");
    ASSERT_TRUE(std::filesystem::exists(qsc));
    EXPECT_EQ(f.s.FileSpec, qsc);
    EXPECT_EQ(f.s.FileName, "night.qsc");
    EXPECT_FALSE(f.s.SchChanged);
    const std::string bytes = readFile(qsc);
    const files::QscContents back = files::DecodeScheduleFile(bytes);
    EXPECT_EQ(back.Header.Days, 1);
    EXPECT_EQ(back.Status[4321 + 360 - 1] & Flag::Asleep, Flag::Asleep);

    Fixture g;
    writeFile(g.dir.file("night.qsc"), "keep me");
    g.ui.expectMessage("already exists", platform::Answer::No);
    EXPECT_FALSE(g.import({"03/01/2004,06:00:00,60", "HEADER", "1"}, "night.txt"));
    EXPECT_EQ(readFile(g.dir.file("night.qsc")), "keep me");

    Fixture h;
    writeFile(h.dir.file("night.qsc"), "replace me");
    h.ui.expectMessage("already exists", platform::Answer::Yes);
    EXPECT_TRUE(h.import({"03/01/2004,06:00:00,60", "HEADER", "1"}, "night.txt"));
    EXPECT_NE(readFile(h.dir.file("night.qsc")), "replace me");
}

} // namespace
