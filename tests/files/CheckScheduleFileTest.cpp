/*
 * Tests the quick check made on a schedule file before it is loaded, which answers yes or no and
 * tells the user why it refuses. The file's extension selects the test: a binary file is judged by
 * the version and day count in its header, an XML file by a tag near its start. Each case writes a
 * small file into a TempDir, announces the expected message to the TestPlatform, and then compares
 * the answer and the recorded prompts.
 */
#include "files/CheckScheduleFile.h"

#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quav;
using quav::platform::Icon;
using quav::test::headerImage;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

std::string lines(int count, const std::string &end)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "<Line n=\"" + std::to_string(i) + "\"/>" + end;
    return text;
}

} // namespace

TEST(CheckScheduleFile, BinaryFilesNeedVersionFiveOrSixAndAtLeastOneDay)
{
    struct Case
    {
        std::int16_t version;
        std::int16_t days;
        bool accepted;
        const char *message; // whole text of the refusal
    };
    // The sign of the version is ignored, and the message shows it without the sign: -7 is
    // reported as 7. A day count below 1 gets the same version message, even when the version
    // itself is accepted.
    const Case cases[] = {
        {6, 1, true, nullptr},
        {-6, 7, true, nullptr},
        {5, 1, true, nullptr},
        {-5, 1, true, nullptr},
        {4, 1, false, "Version error\r\nFile version is 4\r\nVersion 5 or  6 is required"},
        {-7, 1, false, "Version error\r\nFile version is 7\r\nVersion 5 or  6 is required"},
        {6, 0, false, "Version error\r\nFile version is 6\r\nVersion 5 or  6 is required"},
        {-5, -2, false, "Version error\r\nFile version is 5\r\nVersion 5 or  6 is required"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.version) + "/" + std::to_string(k.days));
        TestPlatform ui;
        AppState app(ui);
        TempDir dir;
        // Only the header is looked at: a file of just 244 bytes will do.
        const std::string path = dir.file("s.QSC");
        writeFile(path, headerImage(k.days, k.version, 0, 244).b);
        if (k.message)
            ui.expectMessage(k.message);
        EXPECT_EQ(PublicStuff::CheckScheduleFile(app, path), k.accepted);
        if (k.message) {
            ASSERT_EQ(ui.prompts.size(), 1u);
            EXPECT_EQ(ui.prompts[0].text, k.message);
        }
    }
}

TEST(CheckScheduleFile, XmlFilesNeedTheScheduleDataTagInTheirFirstTenLines)
{
    struct Case
    {
        const char *what;
        std::string content;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"tag on line 1", "<?xml version=\"1.0\"?><ScheduleData>", true},
        {"tag on line 10, CR LF", lines(9, "\r\n") + "  <ScheduleData version=\"2\">\r\n", true},
        {"tag on line 10, LF", lines(9, "\n") + "<ScheduleData>", true},
        {"tag on line 11", lines(10, "\r\n") + "<ScheduleData>\r\n", false},
        {"tag on line 11, CR only", lines(10, "\r") + "<ScheduleData>", false},
        {"three lines without it", "<?xml version=\"1.0\"?>\r\n<Other>\r\n</Other>\r\n", false},
        {"wrong letter case", "<scheduledata>", false},
        {"tag cut by a line end", "<Schedule\r\nData>", false},
        {"empty file", "", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TestPlatform ui;
        AppState app(ui);
        TempDir dir;
        const std::string path = dir.file("plan.qxm");
        writeFile(path, k.content);
        if (!k.accepted)
            ui.expectMessage("XML error in \"" + path +
                             "\".\r\nThe \"ScheduleData\" tag was not found");
        EXPECT_EQ(PublicStuff::CheckScheduleFile(app, path), k.accepted);
        if (!k.accepted) {
            ASSERT_EQ(ui.prompts.size(), 1u);
            EXPECT_EQ(ui.prompts[0].icon, Icon::Exclamation);
        }
    }
}

TEST(CheckScheduleFile, MissingFilesOtherTypesAndUnreadableHeaders)
{
    TestPlatform ui;
    AppState app(ui);
    TempDir dir;
    // No message for a missing file or a type that is not a schedule file.
    EXPECT_FALSE(PublicStuff::CheckScheduleFile(app, dir.file("missing.qsc")));
    // No message is announced for these first calls, as they are refused silently.
    EXPECT_FALSE(PublicStuff::CheckScheduleFile(app, dir.file("missing.qxm")));
    writeFile(dir.file("notes.txt"), "<ScheduleData>");
    EXPECT_FALSE(PublicStuff::CheckScheduleFile(app, dir.file("notes.txt")));
    writeFile(dir.file("x.ras"), "<ScheduleData>");
    // The content is the same as in notes.txt, so the extension makes the difference. With just 14
    // bytes it could not pass as a binary header; the tag is what gets it accepted.
    EXPECT_TRUE(PublicStuff::CheckScheduleFile(app, dir.file("x.ras")));

    // A file too short for its header is explained, not passed on.
    writeFile(dir.file("short.qsc"), std::string(100, '\0'));
    ui.expectMessage("Error reading file " + dir.file("short.qsc") + "\r\n");
    EXPECT_FALSE(PublicStuff::CheckScheduleFile(app, dir.file("short.qsc")));
}
