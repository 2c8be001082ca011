// The first checks of the event dialog's OK: a date or time box that holds
// nothing but blanks is as empty as one that holds nothing.

#include "core/EventRules.h"

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

TEST(EventRulesCheckOk, ABoxOfBlanksIsEmpty)
{
    const struct
    {
        const char *date;
        const char *time;
        std::string refusal; // the first one's text, empty when none
    } cases[] = {
        {"", "10:00", "The event must have a Date"},
        {"   ", "10:00", "The event must have a Date"},
        {"03/05/2024", "", "The event must have a Time"},
        {"03/05/2024", "  ", "The event must have a Time"},
        {"03/05/2024", "10:00", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.date + "\" \"" + c.time + "\"");
        EventRules::OkInput in;
        in.dateText = c.date;
        in.timeText = c.time;
        in.description = "Check";
        in.prompt = "enter a description";
        in.kind = EventKind::Critical;
        const std::vector<EventRules::Refusal> refusals = EventRules::CheckOk(in, {}, 0);
        if (c.refusal.empty()) {
            EXPECT_TRUE(refusals.empty());
        } else {
            ASSERT_FALSE(refusals.empty());
            EXPECT_EQ(refusals.front().text, c.refusal);
        }
    }
}

} // namespace
} // namespace quav
