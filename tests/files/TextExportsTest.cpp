// The details text and the minute text of a one-day schedule whose result
// arrays are filled by hand.

#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace quav;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::TestPlatform;

namespace {

struct OneDay
{
    TestPlatform ui;
    AppState app{ui};
    Schedule s{app};
    TempDir dir;

    OneDay()
    {
        s.Header.Name = "plan.qsc";
        // Has to come before the minutes are filled: nothing else here gives Status its size.
        test::LayOutDays(s, 1); // a Monday
        s.Header.ZuluDelta = -5;
        s.ZDelta = -5;
        s.Effectiveness.redim(1, 5760);
        s.Reservoir.redim(1, 5760);
        s.Acrophase.redim(1, 5760);
        s.SleepIntensity.redim(1, 5760);
        s.LatTrack.redim(FirstMinute, 5760);
        s.LonTrack.redim(FirstMinute, 5760);
        s.Events.redim(0, 0);

        s.Status[4320] = Flag::Asleep | Flag::Work;
        s.Effectiveness[4320] = 88;
        s.Reservoir[4320] = 2000;
        s.Acrophase[4320] = 17;

        s.Status[4321] = Flag::Asleep | Flag::Light | Flag::Daylight;
        s.Effectiveness[4321] = 95.1234f;
        s.Reservoir[4321] = 2800.5f;
        s.Acrophase[4321] = 16.25f;
        s.SleepIntensity[4321] = 0.5f;
        s.Status[4322] = Flag::Light | Flag::Work;
        s.Status[4400] = Flag::DST;
        for (int m = FirstMinute; m <= 5760; ++m) {
            s.LatTrack[m] = 38.5;
            s.LonTrack[m] = -77.25;
        }
    }

    std::vector<std::string> linesOf(const std::string &path)
    {
        const std::string text = readFile(path);
        std::vector<std::string> lines;
        std::size_t at = 0;
        // A text that ends with CR LF leaves no empty line at the end. The break below matters:
        // npos + 2 wraps round to 1, and the loop would start again near the beginning.
        while (at < text.size()) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "the text ends without CR LF";
                break;
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

} // namespace

TEST(SaveDetails, WritesAHeaderAndOneFixedLineForEveryMinute)
{
    OneDay d;
    const std::string path = d.dir.file("details.txt");
    ASSERT_TRUE(d.s.SaveDetails(path));
    EXPECT_EQ(d.app.CurrentDirectory, d.dir.str() + "/");

    const std::vector<std::string> lines = d.linesOf(path);
    ASSERT_EQ(lines.size(), 1u + 5760u);
    for (const std::string &l : lines)
        ASSERT_EQ(l.size(), 100u) << l;
    EXPECT_EQ(lines[0], "Epoch Day_Date_Time          Effect            Sleep Work Reservoir "
                        "Acrophase Lat     Lon     Light ");
    // The last lead-in minute: nothing from the position columns on.
    EXPECT_EQ(lines[4320], "4320  Sun_01/07/2024_23:59   088.000           1     1    2000.000  "
                           "17.000                          ");
    // A western longitude takes all eight columns up to the light code.
    EXPECT_EQ(lines[4321], "4321  Mon_01/08/2024_00:00   095.123           1     0    2800.500  "
                           "16.250    38.500  -077.2502     ");
    EXPECT_EQ(lines[1].substr(0, 26), "1     Fri_01/05/2024_00:00");
    // Light code: 256 alone is 1, with 512 it is 2, neither 0.
    EXPECT_EQ(lines[4322][94], '1');
    // Minute 4323 has no flags at all, so the column shows 0. Index 94 is where the six characters
    // of the "Light " heading begin in the line of 100.
    EXPECT_EQ(lines[4323][94], '0');
    // In base time a minute marked DST carries "+" after its time.
    EXPECT_EQ(lines[4400].substr(6, 21), "Mon_01/08/2024_01:19+");
    EXPECT_EQ(lines[5760].substr(0, 26), "5760  Mon_01/08/2024_23:59");

    // A write that fails is reported.
    d.ui.expectMessage("Error writing file " + d.dir.file("none/details.txt") + "\r\n");
    EXPECT_FALSE(d.s.SaveDetails(d.dir.file("none/details.txt")));
}

// Minute 4400 is 79 minutes after midnight and marked DST. Base time keeps 01:19 and puts "+" in
// place of "b", local time moves on to 02:19, Zulu adds the five hours of the zone, and mission
// time is 79 / 60 = 1.32 hours. Curves 3 and 4 add a column, reservoir or acrophase, before the
// sleep intensity.
TEST(SaveAscii, WritesOneLinePerMinuteOfTheScheduleDaysInTheChosenClock)
{
    struct Case
    {
        const char *what;
        std::int16_t timeBase;
        std::int16_t rightAxis;
        const char *line4321;
        const char *line4322;
        const char *line4400;
    };
    const Case cases[] = {
        {"base", 0, 0, " 0 00:00b S 0   95.12  0.50", " 0 00:01b A W   0.00  0.00",
         " 0 01:19+ A 0   0.00  0.00"},
        {"local", 1, 1, " 0 00:00L S 0   95.12  0.50", " 0 00:01L A W   0.00  0.00",
         " 0 02:19L+ A 0   0.00  0.00"},
        {"zulu", 2, 2, " 0 05:00zz S 0   95.12  0.50", " 0 05:01zz A W   0.00  0.00",
         " 0 06:19zz A 0   0.00  0.00"},
        {"mission", 3, 3, " 0 0.00e S 0   95.12  2800.50  0.50", " 0 0.02e A W   0.00  0.00  0.00",
         " 0 1.32e A 0   0.00  0.00  0.00"},
        {"acrophase", 0, 4, " 0 00:00b S 0   95.12  2.50  0.50",
         " 0 00:01b A W   0.00  23.00  0.00", " 0 01:19+ A 0   0.00  24.00  0.00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        OneDay d;
        d.app.TimeBase = k.timeBase;
        d.app.RightAxisCurve = k.rightAxis;
        d.app.CurrentDirectory = d.dir.str() + "/";
        // Acrophases outside the day are brought back into it: 26.5 is written 2.50, -1 is written
        // 23.00, and 48 becomes 24.00 rather than 0.00.
        d.s.Acrophase[4321] = 26.5f;
        d.s.Acrophase[4322] = -1.0f;
        d.s.Acrophase[4400] = 48.0f;
        const std::string path = d.dir.file("minutes.txt");
        d.ui.expectSaveFile(path);
        ASSERT_TRUE(d.s.SaveAscii());

        const auto &ask = d.ui.prompts.at(0).request;
        EXPECT_EQ(ask.title, "Save ASCII file");
        EXPECT_EQ(ask.fileName, "plan.qsc.txt");
        EXPECT_EQ(ask.filter, "Text files|*.txt");
        EXPECT_EQ(ask.initialDir, d.dir.str() + "/");
        EXPECT_EQ(d.ui.busyDepth, 0) << "the busy pointer is restored";

        const std::vector<std::string> lines = d.linesOf(path);
        ASSERT_EQ(lines.size(), 1440u);
        EXPECT_EQ(lines[0], k.line4321);
        EXPECT_EQ(lines[1], k.line4322);
        EXPECT_EQ(lines[4400 - 4321], k.line4400);
        // The day column follows base time: in Zulu the clock passes midnight at 19:00 base time,
        // yet the day stays 0.
        for (const std::string &l : lines)
            ASSERT_EQ(l.substr(0, 3), " 0 ");
    }
}

TEST(SaveAscii, CancelWritesNothingAndFailuresAreReported)
{
    OneDay d;
    d.ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    EXPECT_FALSE(d.s.SaveAscii());
    EXPECT_TRUE(std::filesystem::is_empty(d.dir.path()));

    const std::string path = d.dir.file("missing/minutes.txt");
    d.ui.expectSaveFile(path);
    d.ui.expectMessage("Error writing file " + path + "\r\n");
    // The save fails after the file was chosen, so the busy pointer has to be given back on this
    // path too.
    EXPECT_FALSE(d.s.SaveAscii());
    EXPECT_EQ(d.ui.busyDepth, 0);
}
