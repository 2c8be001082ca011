/*
 * Checks the list of recent files through its five numbered captions, the form in which entries
 * are both shown and restored. Paths enter in two ways: AddPrevFile puts one at the front, while
 * setCaption fills the slots as they were stored and FixList then has to tidy them. Both ways must
 * end in the same state: no duplicates, no gaps, numbers running from 1 and unused slots empty.
 * Paths that cannot be stored are dropped on either way.
 */
#include "core/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

// Reads all the slots, empty ones included, so a comparison also catches leftovers behind the last
// entry.
std::vector<std::string> captions(const RecentFiles &list)
{
    std::vector<std::string> out;
    for (int i = 0; i < RecentFiles::Count; ++i)
        out.push_back(list.caption(i));
    return out;
}

struct AddCase
{
    const char *name;
    std::vector<std::string> added;
    std::vector<std::string> expected; // five captions
};

class RecentFilesAdd : public ::testing::TestWithParam<AddCase>
{};

TEST_P(RecentFilesAdd, KeepsNewestFirstWithoutDuplicates)
{
    RecentFiles list;
    // Paths go in oldest first, so the expected captions read in the reverse order: A, B, C, A
    // ends as A, C, B.
    for (const std::string &path : GetParam().added)
        list.AddPrevFile(path);
    EXPECT_EQ(captions(list), GetParam().expected);
    EXPECT_TRUE(list.separatorVisible());
}

// The last argument names each test after its case. These names must be unique and hold only
// letters and digits, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesAdd,
    ::testing::Values(
        AddCase{"SixPathsDropTheOldest",
                {"/s/A.qsc", "/s/B.qsc", "/s/C.qsc", "/s/D.qsc", "/s/E.qsc", "/s/F.qsc"},
                {"&1 /s/F.qsc", "&2 /s/E.qsc", "&3 /s/D.qsc", "&4 /s/C.qsc", "&5 /s/B.qsc"}},
        AddCase{"ReaddedPathMovesUp",
                {"/s/A.qsc", "/s/B.qsc", "/s/C.qsc", "/s/A.qsc"},
                {"&1 /s/A.qsc", "&2 /s/C.qsc", "&3 /s/B.qsc", "", ""}},
        AddCase{"LetterCaseVariantIsAnotherFile",
                {"/s/week.qsc", "/s/other.qsc", "/s/WEEK.qsc"},
                {"&1 /s/WEEK.qsc", "&2 /s/other.qsc", "&3 /s/week.qsc", "", ""}},
        AddCase{"SamePathTwiceKeptOnce", {"/s/A.qsc", "/s/A.qsc"}, {"&1 /s/A.qsc", "", "", "", ""}},
        AddCase{"OldestEntryReaddedComesFirst",
                {"/s/A.qsc", "/s/B.qsc", "/s/C.qsc", "/s/D.qsc", "/s/E.qsc", "/s/A.qsc"},
                {"&1 /s/A.qsc", "&2 /s/E.qsc", "&3 /s/D.qsc", "&4 /s/C.qsc", "&5 /s/B.qsc"}},
        AddCase{"PathInsideAnotherPathIsADifferentFile",
                {"/data/s/a.qsc", "/s/a.qsc"},
                {"&1 /s/a.qsc", "&2 /data/s/a.qsc", "", "", ""}},
        AddCase{"EmptyPathIgnored", {"/s/A.qsc", ""}, {"&1 /s/A.qsc", "", "", "", ""}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecentFiles, RestoredListLosesDuplicatesAndGaps)
{
    RecentFiles list;
    // Slot 1 is a gap, slot 3 repeats slot 0 and slot 4 has a number but no path. Only A and B
    // survive, and B moves up from "&3" to "&2".
    list.setCaption(0, "&1 /s/A.qsc");
    list.setCaption(1, "");
    list.setCaption(2, "&3 /s/B.qsc");
    list.setCaption(3, "&4 /s/A.qsc");
    list.setCaption(4, "&5");
    list.FixList();
    EXPECT_EQ(captions(list), (std::vector<std::string>{"&1 /s/A.qsc", "&2 /s/B.qsc", "", "", ""}));
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.path(1), "/s/B.qsc");
    // path gives the bare path without its number, and an empty string for a slot not in use.
    EXPECT_EQ(list.path(2), "");
    EXPECT_FALSE(list.inUse(2));
    // Restoring does not show the separator; only adding a path does.
    EXPECT_FALSE(list.separatorVisible());
}

// A path the settings file cannot hold as it is stays out of the list: it
// would come back without its line break (another path, "no such file") or
// leave the settings file no longer well-formed XML. Whatever else is in
// the list stays as it was.
TEST(RecentFiles, PathsTheSettingsFileCannotHoldStayOut)
{
    // A hex escape in a string literal takes in every hex digit that follows, so the character
    // after each one here must not be 0-9 or a-f.
    const struct
    {
        const char *what;
        std::string path;
    } cases[] = {
        {"a line feed", "/s/night\nshift.qsc"},
        {"a carriage return", "/s/night\rshift.qsc"},
        {"a tab", "/s/night\tshift.qsc"},
        {"a control character", "/s/bell\x07.qsc"},
        {"the delete character", "/s/rub\x7f.qsc"},
        {"a control character of the second range (U+0085)", "/s/next\xC2\x85line.qsc"},
        {"a byte that is not UTF-8 (0xE9)", "/s/caf\xE9.qsc"},
        {"an overlong sequence", "/s/slash\xC0\xAF.qsc"},
        {"a sequence cut short", "/s/cut\xE2\x82.qsc"},
        {"an encoded surrogate", "/s/half\xED\xA0\x80.qsc"},
        {"a character XML excludes (U+FFFE)", "/s/non\xEF\xBF\xBE.qsc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecentFiles list;
        list.AddPrevFile("/s/A.qsc");
        // The refused path must not push A down or take a number.
        list.AddPrevFile(c.path);
        EXPECT_EQ(captions(list), (std::vector<std::string>{"&1 /s/A.qsc", "", "", "", ""}));

        // Read back from a settings file that spells it out.
        RecentFiles restored;
        // The bad path sits first, so removing it must also renumber A from "&2" to "&1".
        restored.setCaption(0, "&1 " + c.path);
        restored.setCaption(1, "&2 /s/A.qsc");
        restored.FixList();
        EXPECT_EQ(captions(restored), (std::vector<std::string>{"&1 /s/A.qsc", "", "", "", ""}));
    }
    // Letters beyond ASCII in UTF-8, and blanks, are kept.
    RecentFiles list;
    // Holds sequences of two, three and four bytes. The cut-short case above is the three-byte one
    // without its last byte, so length checks that are too strict or too loose both show up.
    list.AddPrevFile("/s/caf\xC3\xA9 night \xE2\x82\xAC \xF0\x9F\x9B\xAB.qsc");
    EXPECT_EQ(list.path(0), "/s/caf\xC3\xA9 night \xE2\x82\xAC \xF0\x9F\x9B\xAB.qsc");
}

} // namespace
} // namespace quav
