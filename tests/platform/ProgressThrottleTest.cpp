// The progress bar moves at most once per 50 ms, on a fake clock; the end
// shows at once, and the box never closes on less than 100 %.

#include "platform/ProgressThrottle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace quav::platform {
namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

struct Step
{
    int atMs;    // the fake clock when the work reports
    int percent; // -1: the box closes
};

std::vector<int> Shown(const std::vector<Step> &steps)
{
    std::vector<int> shown;
    Time now{};
    ProgressThrottle bar([&](int p) { shown.push_back(p); }, [&] { return now; });
    bar.start(0);
    for (const Step &s : steps) {
        now = Time{} + milliseconds(s.atMs);
        if (s.percent < 0)
            bar.finish();
        else
            bar.set(s.percent);
    }
    return shown;
}

TEST(ProgressThrottle, MovesAtMostEvery50MillisecondsAndEndsOnAHundred)
{
    const struct
    {
        const char *what;
        std::vector<Step> steps;
        std::vector<int> shown;
    } cases[] = {
        {"a fast pass: nothing until the end",
         {{1, 1}, {2, 2}, {3, 50}, {4, 99}, {5, 100}, {6, -1}},
         {100}},
        {"a pass that stops short of 100 closes on 100", {{10, 40}, {20, 99}, {30, -1}}, {100}},
        {"a slow pass: one move per 50 ms",
         {{10, 1}, {49, 2}, {50, 3}, {60, 4}, {99, 5}, {100, 6}, {170, 7}, {171, 8}, {200, -1}},
         {3, 6, 7, 100}},
        {"the same value twice is one move", {{60, 5}, {200, 5}, {201, 100}, {202, -1}}, {5, 100}},
        {"nothing reported: the box still closes on 100", {{500, -1}}, {100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Shown(c.steps), c.shown);
    }
}

TEST(ProgressThrottle, EachOpeningStartsTheIntervalAgain)
{
    std::vector<int> shown;
    Time now{};
    ProgressThrottle bar([&](int p) { shown.push_back(p); }, [&] { return now; });
    bar.start(0);
    bar.set(100);
    bar.finish();
    now += milliseconds(1000);
    bar.start(0); // the next pass opens the box at 0
    now += milliseconds(10);
    bar.set(20);
    now += milliseconds(45);
    bar.set(30);
    bar.finish();
    EXPECT_EQ(shown, (std::vector<int>{100, 30, 100}));
}

} // namespace
} // namespace quav::platform
