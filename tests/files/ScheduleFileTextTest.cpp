// The text fields of the binary schedule file: one byte per character in
// code page 1252, checked at their documented offsets; fields written in
// UTF-8 by earlier builds; texts the code page cannot hold.

#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace quav;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::readFile;
using quav::test::statusAt;
using quav::test::writeFile;

namespace {

struct Fixture
{
    test::TestPlatform ui;
    AppState app{ui};
    test::TempDir dir;
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ModelParams.SetupTextBoxes();
    }
};

const std::string e8 = "\xC3\xA9";                   // é in UTF-8
constexpr char e1 = '\xE9';                          // é in code page 1252
constexpr std::size_t eventsAt = 244 + 2 * 4 * 1440; // after a one-day schedule's minutes

std::string times(const std::string &text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// One day, built-in model, one event at 04:39 on day 1.
void makeSchedule(Schedule &s, const std::string &description)
{
    s.Header.Name = "plan.qsc";
    test::LayOutDays(s, 1);
    s.Header.Lat = 38.5;
    s.Header.Lon = -77.25;
    s.Header.Model = Schedule::BuiltInModel();
    for (int m = 1; m <= 600; ++m)
        s.Status[m] = Flag::Asleep;
    EventRecord e;
    e.EventType = Critical;
    e.MinuteIndex = 4600;
    e.Description = description;
    e.Lat = 38.5;
    e.Lon = -77.25;
    s.Events.redim(1, 1);
    s.Events[1] = e;
    s.Header.EventCount = 1;
    s.SchChanged = true;
}

} // namespace

TEST(ScheduleFileText, FiftyTwoByteLettersFillAFiftyByteFieldOneByteEach)
{
    Fixture f;
    const std::string description = "a" + times(e8, 49); // 50 characters, 99 UTF-8 bytes
    Schedule s(f.app);
    makeSchedule(s, description);
    s.Header.Description = "D" + times(e8, 49);
    s.Header.Name = "Caf" + e8 + " cr" + e8 + "me";
    const std::string path = f.dir.file("plan.qsc");
    ASSERT_TRUE(s.SaveIt(path));

    const std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), eventsAt + 221);
    EXPECT_EQ(bytes.substr(0, 50), "Caf" + std::string(1, e1) + " cr" + std::string(1, e1) + "me" +
                                       std::string(40, ' '));
    EXPECT_EQ(bytes.substr(50, 50), "D" + std::string(49, e1));
    EXPECT_EQ(bytes.substr(eventsAt + 110, 50), "a" + std::string(49, e1));

    Schedule back(f.app);
    ASSERT_GT(back.ReadScheduleFile(path), 0);
    EXPECT_EQ(back.Header.Description.text(), "D" + times(e8, 49));
    ASSERT_EQ(back.Header.EventCount, 1);
    EXPECT_EQ(back.Events[1].Description.text(), description);
}

TEST(ScheduleFileText, FieldsOfEarlierBuildsInUtf8ReadAsWritten)
{
    Fixture f;
    Image im = headerImage(1, -6, 1, eventsAt + 221);
    for (int m = 1; m <= 600; ++m)
        im.i16(statusAt + 2 * (m - 1), 1);
    // The description as an earlier build wrote it: UTF-8, blank-padded.
    im.text(50, "Nuit d" + e8 + "cal" + e8 + "e", 50);
    // An event description of 50 characters cut after its 50th byte, in the
    // middle of the 25th "é"; a place name in UTF-8 filling its field.
    const std::string cut = "a" + times(e8, 24) + "\xC3";
    ASSERT_EQ(cut.size(), 50u);
    im.i16(eventsAt + 8, Critical);
    im.text(eventsAt + 110, cut, 50);
    im.text(eventsAt + 60, "Z" + e8 + "rich", 50);
    im.f64(eventsAt + 193, 38.5);
    im.f64(eventsAt + 201, -77.25);
    im.i32(eventsAt + 211, 4600);
    // A 1252 drug text beside them reads as 1252.
    im.text(eventsAt + 164, std::string("Caf") + e1, 25);
    const std::string path = f.dir.file("old.qsc");
    writeFile(path, im.b);

    Schedule s(f.app);
    ASSERT_GT(s.ReadScheduleFile(path), 0);
    EXPECT_EQ(s.Header.Description.text(), "Nuit d" + e8 + "cal" + e8 + "e");
    ASSERT_EQ(s.Header.EventCount, 1);
    EXPECT_EQ(s.Events[1].Description.text(), "a" + times(e8, 24)) << "the cut half dropped";
    EXPECT_EQ(s.Events[1].LocationName.text(), "Z" + e8 + "rich");
    EXPECT_EQ(s.Events[1].DrugText.text(), "Caf" + e8);

    // Saved again, the fields are in code page 1252.
    const std::string again = f.dir.file("again.qsc");
    ASSERT_TRUE(s.SaveIt(again));
    const std::string bytes = readFile(again);
    EXPECT_EQ(bytes.substr(50, 50), "Nuit d" + std::string(1, e1) + "cal" + std::string(1, e1) +
                                        "e" + std::string(38, ' '));
    EXPECT_EQ(bytes.substr(eventsAt + 110, 50), "a" + std::string(24, e1) + std::string(25, ' '));
}

TEST(ScheduleFileText, ATextTheCodePageCannotHoldIsNamedAndNothingIsWritten)
{
    // An earlier build could keep any character (here from its own file):
    // the save says which text, and the file on disk stays as it was.
    Fixture f;
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    Schedule s(f.app);
    makeSchedule(s, lodz);
    const std::string path = f.dir.file("plan.qsc");
    writeFile(path, "old bytes");
    f.ui.expectMessage("SaveIt error: The event description \"" + lodz +
                       "\" holds the character \"\xC5\x81\", which cannot be kept in a schedule "
                       "file: use letters of Western European languages only.");
    EXPECT_FALSE(s.SaveIt(path));
    EXPECT_EQ(readFile(path), "old bytes");
    EXPECT_TRUE(s.SchChanged);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1)
        << "no temporary file stays behind";
}

TEST(ScheduleFileText, SaveAsCountsNameCharactersAndRefusesOnesTheFieldCannotHold)
{
    Fixture f;
    Schedule s(f.app);
    makeSchedule(s, "Landing");
    s.FileSpec.clear();
    const std::string foreign = "\xE6\x97\xA5\xE7\xA8\x8B.qsc"; // 日程.qsc
    // 46 characters, 88 bytes: within the 50 characters of the name.
    const std::string accented = times(e8, 42) + ".qsc";
    f.ui.expectSaveFile(f.dir.file(foreign));
    f.ui.expectMessage("The character \"\xE6\x97\xA5\" cannot be kept in a schedule file: use "
                       "letters of Western European languages only.");
    f.ui.expectSaveFile(f.dir.file(accented));
    ASSERT_TRUE(s.SaveAs());
    EXPECT_FALSE(std::filesystem::exists(f.dir.file(foreign)));
    EXPECT_EQ(s.Header.Name.text(), accented);
    EXPECT_EQ(readFile(f.dir.file(accented)).substr(0, 50),
              std::string(42, e1) + ".qsc" + std::string(4, ' '));
}
