// The title a schedule takes from its file: only a file name with the
// extension of a schedule's file gives one, whatever periods its folders or
// the rest of its name hold.

#include "core/ScheduleFileTitle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quav {
namespace {

TEST(ScheduleFileTitle, OnlyAFileNameWithAScheduleFilesExtensionGivesATitle)
{
    const struct
    {
        const char *path;
        std::optional<std::string> title;
    } cases[] = {
        {"/home/ann/plans/week1.qsc", "week1"},
        {"/home/ann/plans/St. Louis trip.qxm", "St. Louis trip"},
        {"/home/ann/v1.2/plan.v2.RAS", "plan.v2"},
        {"/home/ann/plans/plan-details.txt", "plan-details"},
        {"C:\\data\\week1.Qsc", "week1"},
        {"week1.qsc", "week1"},
        // A name in UTF-8, and one an 8-bit system wrote: bytes kept.
        {"/plans/Z\xC3\xBCrich.qsc", "Z\xC3\xBCrich"},
        {"/plans/r\xE9sum\xE9.qsc", "r\xE9sum\xE9"},
        // What a rename keeps a schedule under: folder and name as typed.
        {"/home/ann/plans/St. Louis trip", std::nullopt},
        {"/home/ann/plans/Crew v2.1 rotation", std::nullopt},
        {"/home/ann/v1.2/Crew", std::nullopt},
        {"/home/ann/plans.qsc/Crew", std::nullopt},
        // Other extensions, and none behind a period.
        {"/home/ann/report.html", std::nullopt},
        {"/home/ann/planqsc", std::nullopt},
        // Nothing but blanks for a title.
        {"/home/ann/.qsc", std::nullopt},
        {"/home/ann/  .qxm", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleFileTitle(c.path), c.title) << c.path;
}

} // namespace
} // namespace quav
