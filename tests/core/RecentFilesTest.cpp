#include "core/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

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
    for (const std::string &path : GetParam().added)
        list.AddPrevFile(path);
    EXPECT_EQ(captions(list), GetParam().expected);
    EXPECT_TRUE(list.separatorVisible());
}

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
    list.setCaption(0, "&1 /s/A.qsc");
    list.setCaption(1, "");
    list.setCaption(2, "&3 /s/B.qsc");
    list.setCaption(3, "&4 /s/A.qsc");
    list.setCaption(4, "&5");
    list.FixList();
    EXPECT_EQ(captions(list), (std::vector<std::string>{"&1 /s/A.qsc", "&2 /s/B.qsc", "", "", ""}));
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.path(1), "/s/B.qsc");
    EXPECT_EQ(list.path(2), "");
    EXPECT_FALSE(list.inUse(2));
    // Restoring does not show the separator; only adding a path does.
    EXPECT_FALSE(list.separatorVisible());
}

} // namespace
} // namespace quav
