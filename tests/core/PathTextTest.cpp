// Names from the file system as text: each name of a path read on its own
// (UTF-8 as written, any other run of bytes as code page 1252), counted in
// characters, and a path shown as text found again on disk by its bytes.

#include "core/PathText.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quav {
namespace {

namespace fs = std::filesystem;

TEST(PathText, NamesAreReadAsTextAndCountedInCharacters)
{
    const struct
    {
        const char *what;
        std::string name;
        std::string text;
        std::size_t length;
    } cases[] = {
        {"plain", "week.qsc", "week.qsc", 8},
        {"UTF-8", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", // Москва
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", 6},
        {"beyond the plane", "\xF0\x9F\x9A\x80 ok", "\xF0\x9F\x9A\x80 ok", 4},
        {"a separate accent", "Cafe\xCC\x81", "Caf\xC3\xA9", 4},
        {"the 8-bit code page", "r\xE9sum\xE9", "r\xC3\xA9sum\xC3\xA9", 6},
        {"one stray byte read whole as the page", "\xC3\xA9t\xE9", "\xC3\x83\xC2\xA9t\xC3\xA9", 4},
        {"empty", "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NameText(c.name), c.text);
        EXPECT_EQ(NameLength(c.name), c.length);
    }
}

TEST(PathText, EachNameOfAPathIsReadOnItsOwn)
{
    const struct
    {
        std::string path;
        std::string text;
    } cases[] = {
        {"/data/week.qsc", "/data/week.qsc"},
        {"/home/M\xC3\xBCller/caf\xE9/r\xE9sum\xE9.qsc",
         "/home/M\xC3\xBCller/caf\xC3\xA9/r\xC3\xA9sum\xC3\xA9.qsc"},
        {"C:\\caf\xE9\\x.qsc", "C:\\caf\xC3\xA9\\x.qsc"},
        {"caf\xE9/", "caf\xC3\xA9/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathText(c.path), c.text) << c.path;
}

// A path the toolkit gives back as text names the file it showed: the
// folder and file named in the 8-bit code page are found by their text.
TEST(PathText, APathShownAsTextIsFoundOnDiskByItsBytes)
{
    test::TempDir dir;
    fs::create_directory(dir.file("caf\xE9"));
    test::writeFile(dir.file("caf\xE9/r\xE9sum\xE9.qsc"), "x");
    fs::create_directory(dir.file("plain"));
    fs::create_directory(dir.file("Cafe\xCC\x81")); // kept decomposed
    const std::string base = dir.str();
    const struct
    {
        const char *what;
        std::string text;
        std::string path;
    } cases[] = {
        {"as written", base + "/plain", base + "/plain"},
        {"the file by its text", base + "/caf\xC3\xA9/r\xC3\xA9sum\xC3\xA9.qsc",
         base + "/caf\xE9/r\xE9sum\xE9.qsc"},
        {"a file to be made in such a folder", base + "/caf\xC3\xA9/new.qxm",
         base + "/caf\xE9/new.qxm"},
        {"a composed name for a decomposed one", base + "/Caf\xC3\xA9/x", base + "/Cafe\xCC\x81/x"},
        {"nothing of that name", base + "/gone/x.qsc", base + "/gone/x.qsc"},
        {"empty", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathFromText(c.text), c.path) << c.what;
}

} // namespace
} // namespace quav
