// The text fields of the binary schedule file: one byte per character in
// code page 1252, checked at their documented offsets; fields written in
// UTF-8 by earlier builds; texts the code page cannot hold.

#include "core/Locations.h"
#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"
#include "support/core/TestTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace quav;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::readFile;
using quav::test::statusAt;
using quav::test::times;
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
const std::string lodz = "\xC5\x81\xC3\xB3"
                         "d\xC5\xBA"; // Łódź in UTF-8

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

// A schedule whose event is described with letters the code page lacks.
struct LodzFixture : Fixture
{
    Schedule s{app};
    LodzFixture() { makeSchedule(s, "Odprawa w " + lodz); }
};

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

// The binary file's format is 1252: a field reads as UTF-8 only where no
// 1252 writer can have made its bytes, whatever a text file's line does.
TEST(ScheduleFileText, FieldsInUtf8ReadAsWrittenOnlyWhereNo1252WriterCanHaveMadeThem)
{
    Fixture f;
    Image im = headerImage(1, -6, 1, eventsAt + 221);
    for (int m = 1; m <= 600; ++m)
        im.i16(statusAt + 2 * (m - 1), 1);
    const std::string A8 = "\xC3\x81"; // Á in UTF-8: 0x81 has no character in 1252
    // The description as an earlier build wrote it: UTF-8, blank-padded.
    im.text(50, "Nuit " + A8 + " " + lodz, 50);
    // An event description of 50 characters cut after its 50th byte, in the
    // middle of the 25th "Á"; a place name in UTF-8 that a 1252 writer could
    // have made ("ZÃ©rich") reads as 1252.
    const std::string cut = "a" + times(A8, 24) + "\xC3";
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
    EXPECT_EQ(s.Header.Description.text(), "Nuit " + A8 + " " + lodz);
    ASSERT_EQ(s.Header.EventCount, 1);
    EXPECT_EQ(s.Events[1].Description.text(), "a" + times(A8, 24)) << "the cut half dropped";
    EXPECT_EQ(s.Events[1].LocationName.text(), "Z\xC3\x83\xC2\xA9rich");
    EXPECT_EQ(s.Events[1].DrugText.text(), "Caf" + e8);

    // Saved again, the fields are in code page 1252, "Ł" and "ź" as their
    // nearest letters, and the save says so.
    const std::string again = f.dir.file("again.qsc");
    f.ui.expectMessage("The schedule description \"Nuit " + A8 + " " + lodz + "\" as \"Nuit " + A8 +
                       " L\xC3\xB3"
                       "dz\"");
    ASSERT_TRUE(s.SaveIt(again));
    const std::string bytes = readFile(again);
    EXPECT_EQ(bytes.substr(50, 50), "Nuit \xC1 L\xF3"
                                    "dz" +
                                        std::string(39, ' '));
    EXPECT_EQ(bytes.substr(eventsAt + 110, 50),
              "a" + std::string(24, '\xC1') + std::string(25, ' '));
    EXPECT_EQ(bytes.substr(eventsAt + 60, 9), "Z\xC3\xA9rich  ") << "as it was read";
}

// Texts a file brought in, that the page lacks letters for: the file is
// written whole with the nearest letters, and only a save the user asked for
// says so, in one notice naming what is lost. The schedule's name is not
// among it: the file's name names the schedule when it is read.
TEST(ScheduleFileText, ATextTheCodePageCannotHoldIsWrittenWithItsNearestLetters)
{
    LodzFixture f;
    Schedule &s = f.s;
    s.Header.Name = lodz + ".qsc";
    s.Header.ImportName = "Import " + lodz + "_night.ebe";
    const std::string path = f.dir.file("plan.qsc");
    writeFile(path, "old bytes");
    f.ui.expectMessage("The file plan.qsc holds Western European letters only; an XML "
                       "schedule file (.qxm) keeps every character. These texts were written "
                       "there with the nearest letters it holds:");
    const std::size_t prompts = f.ui.prompts.size();
    ASSERT_TRUE(s.SaveIt(path));
    EXPECT_EQ(f.ui.prompts.size(), prompts + 1);
    EXPECT_EQ(f.ui.prompts.back().icon, platform::Icon::Information);
    EXPECT_EQ(f.ui.prompts.back().list,
              (std::vector<std::string>{"The import name \"Import " + lodz +
                                            "_night.ebe\" as \"Import L\xC3\xB3" + "dz_night.ebe\"",
                                        "Event 1, the description \"Odprawa w " + lodz +
                                            "\" as \"Odprawa w L\xC3\xB3" + "dz\""}));
    EXPECT_FALSE(s.SchChanged);
    const std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), eventsAt + 221);
    EXPECT_EQ(bytes.substr(0, 50), "L\xF3" + std::string("dz.qsc") + std::string(42, ' '));
    EXPECT_EQ(bytes.substr(142, 50),
              "Import L\xF3" + std::string("dz_night.ebe") + std::string(29, ' '));
    EXPECT_EQ(bytes.substr(eventsAt + 110, 50),
              "Odprawa w L\xF3" + std::string("dz") + std::string(36, ' '));
    EXPECT_EQ(s.Events[1].Description.text(), "Odprawa w " + lodz) << "kept whole in memory";

    // The .qsc an import writes beside its source is written without a word.
    s.SchChanged = true;
    ASSERT_TRUE(s.SaveIt(f.dir.file("beside.qsc"), Schedule::SaveRequest::Unasked));
    EXPECT_EQ(f.ui.prompts.size(), prompts + 1);
    EXPECT_EQ(readFile(f.dir.file("beside.qsc")), bytes);
}

// A schedule's saves name the same lost texts once: a save that would name
// what the last save named says nothing, into whichever .qsc; a change of
// those texts is named again, and so are texts that come back after a save
// that lost none.
TEST(ScheduleFileText, TheNoticeNamesTheSameTextsOnce)
{
    LodzFixture f;
    Schedule &s = f.s;
    const auto save = [&](const std::string &name) {
        s.SchChanged = true;
        ASSERT_TRUE(s.SaveIt(f.dir.file(name)));
        EXPECT_TRUE(f.ui.allAnswered()) << name;
    };
    const struct
    {
        std::string description; // before the save; empty: as it was
        std::string file;
        std::string notice; // the entry named; empty: no notice
    } steps[] = {
        {"", "plan.qsc", "Event 1, the description \"Odprawa w " + lodz + "\""},
        {"", "plan.qsc", ""},
        {"", "other.qsc", ""},
        {"Odprawa " + lodz, "plan.qsc", "Event 1, the description \"Odprawa " + lodz + "\""},
        {"Odprawa", "plan.qsc", ""},
        {"Odprawa " + lodz, "plan.qsc", "Event 1, the description \"Odprawa " + lodz + "\""},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.description + " " + step.file);
        if (!step.description.empty())
            s.Events[1].Description = step.description;
        const std::size_t prompts = f.ui.prompts.size();
        if (!step.notice.empty())
            f.ui.expectMessage(step.notice);
        save(step.file);
        EXPECT_EQ(f.ui.prompts.size(), prompts + (step.notice.empty() ? 0 : 1));
    }
}

TEST(ScheduleFileText, SaveAsCountsNameCharactersAndTakesAnyLetters)
{
    Fixture f;
    Schedule s(f.app);
    makeSchedule(s, "Landing");
    s.FileSpec.clear();
    // 51 characters, 98 bytes: one too many for the 50 characters of the name.
    const std::string tooLong = times(e8, 47) + ".qsc";
    // 46 characters, 88 bytes: within them.
    const std::string accented = times(e8, 42) + ".qsc";
    f.ui.expectSaveFile(f.dir.file(tooLong));
    f.ui.expectMessage("contains = 51 characters.");
    f.ui.expectSaveFile(f.dir.file(accented));
    ASSERT_TRUE(s.SaveAs());
    EXPECT_FALSE(std::filesystem::exists(f.dir.file(tooLong)));
    EXPECT_EQ(s.Header.Name.text(), accented);
    EXPECT_EQ(readFile(f.dir.file(accented)).substr(0, 50),
              std::string(42, e1) + ".qsc" + std::string(4, ' '));

    // A file name of letters the page lacks names the schedule whole; its
    // file holds the nearest letters, and the save says nothing: the name
    // comes back from the file's name when it is read.
    const std::string foreign = "\xE6\x97\xA5\xE7\xA8\x8B.qsc"; // 日程.qsc
    f.ui.expectSaveFile(f.dir.file(foreign));
    const std::size_t prompts = f.ui.prompts.size();
    ASSERT_TRUE(s.SaveAs());
    EXPECT_EQ(f.ui.prompts.size(), prompts + 1) << "the save dialog only";
    EXPECT_EQ(s.Header.Name.text(), foreign);
    EXPECT_EQ(s.FileName, foreign);
    EXPECT_EQ(readFile(f.dir.file(foreign)).substr(0, 50), "??.qsc" + std::string(44, ' '));
}

// An earlier build added a place to cities.txt in UTF-8; an event placed
// there takes its name from that row, and the schedule saves, the name
// written with the nearest letters.
TEST(ScheduleFileText, AnEventNamedFromAnEarlierBuildsLocationRowSaves)
{
    Fixture f;
    const char *pub = std::getenv("PUBLIC");
    const std::string savedPublic = pub ? pub : "";
    unsetenv("PUBLIC");
    f.app.programFolder = f.dir.str();
    const std::string lodz = "\xC5\x81\xC3\x93"
                             "D\xC5\xB9"; // ŁÓDŹ
    writeFile(f.dir.file("cities.txt"),
              "Name,Code,Lat,Lon,Zulu_offset\r\n" + lodz + ",LCJ,5143N,01924E,1\r\n");
    f.app.CityCount = ReadLocFile(f.app, "cities.txt");
    if (pub)
        setenv("PUBLIC", savedPublic.c_str(), 1);
    ASSERT_EQ(f.app.CityCount, 1);

    Schedule s(f.app);
    makeSchedule(s, "");
    LocationRecord place;
    place.Lat = 51.72;
    place.Lon = 19.4;
    s.Events[1].Description = PublicStuff::LookUpPlace(f.app, place, false);
    s.Events[1].LocationName = place.Name;
    ASSERT_EQ(s.Events[1].Description.text(), lodz + " - LCJ");

    const std::string path = f.dir.file("plan.qsc");
    f.ui.expectMessage("Event 1, the description \"" + lodz + " - LCJ\" as \"L\xC3\x93" +
                       "DZ - LCJ\"\r\nEvent 1, the place name \"" + lodz + "\" as \"L\xC3\x93" +
                       "DZ\"");
    ASSERT_TRUE(s.SaveIt(path));
    EXPECT_EQ(readFile(path).substr(eventsAt + 110, 10), "L\xD3"
                                                         "DZ - LCJ");
}
