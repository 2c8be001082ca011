// Deferred model runs: the reminder's arming and stopping, the recalculation
// command, new parameters and the grid editor's status words.

#include "ModelTestSchedule.h"

#include "core/RecalcControl.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;
using Calls = std::vector<std::string>;

// Keeps the calls in order, so a test can compare the whole sequence and also see that nothing was
// called.
struct Reminder : RecalcControl
{
    Calls calls;
    void StartReminder() override { calls.push_back("start"); }
    void StopReminder() override { calls.push_back("stop"); }
    void DisableMenu() override { calls.push_back("menu off"); }
};

// Logs what the schedule asks of its view. The table flag is set by the test and only read here:
// even ShowTableView leaves it alone, so the chosen view stays fixed through a run.
struct View : ScheduleView
{
    Calls calls;
    bool table = false;
    void HideEditMarks() override { calls.push_back("hide marks"); }
    bool TableView() const override { return table; }
    // A switch makes a pending run first; showing the view does not.
    void ShowTableView(bool t) override
    {
        // The word "switch" sets these entries apart from the "show" entries of ShowChosenView;
        // the failed-run test searches for it.
        calls.push_back(t ? "switch to table" : "switch to graph");
    }
    void ShowChosenView() override { calls.push_back(table ? "show table" : "show graph"); }
    void FillTable() override { calls.push_back("fill table"); }
    void DrawSched() override { calls.push_back("draw"); }
};

struct Fixture : ModelTestSchedule
{
    Reminder reminder;
    View view;
    explicit Fixture(int days = 1) : ModelTestSchedule(days)
    {
        // Only addresses are handed over; the fixture owns both recorders, and a test reads their
        // logs directly.
        app.recalcControl = &reminder;
        s.setView(&view);
    }
};

TEST(Recalc, ArmingFollowsThePendingRun)
{
    struct Case
    {
        const char *what;
        bool needed;
        // A pointer to member lets one loop drive three different methods through the same checks.
        void (Schedule::*op)();
        Calls reminder;
        bool neededAfter;
    };
    const Case cases[] = {
        {"enable with a pending run", true, &Schedule::EnableRecalc, {"start"}, true},
        {"enable with nothing pending", false, &Schedule::EnableRecalc, {"stop"}, false},
        {"cancel", true, &Schedule::CancelRecalc, {"stop"}, false},
        // Leaving the window stops the reminder but keeps the run pending.
        {"leave the window", true, &Schedule::StopRecalcReminder, {"stop"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.RecalcNeeded = c.needed;
        (f.s.*c.op)();
        EXPECT_EQ(f.reminder.calls, c.reminder);
        EXPECT_EQ(f.s.RecalcNeeded, c.neededAfter);
    }
    // Without a main window nothing is shown and nothing fails.
    ModelTestSchedule alone;
    alone.s.RecalcNeeded = true;
    alone.s.EnableRecalc();
    alone.s.CancelRecalc();
    EXPECT_FALSE(alone.s.RecalcNeeded);
}

TEST(Recalc, RunsOnlyAChangedSchedule)
{
    Fixture f;
    // The pending flag alone does not start a run: SchChanged decides. With it false the flag
    // stays set, no control is called and Effectiveness stays empty.
    f.s.RecalcNeeded = true;
    f.s.SchChanged = false;
    f.s.Recalc();
    EXPECT_TRUE(f.reminder.calls.empty());
    EXPECT_TRUE(f.s.RecalcNeeded);
    EXPECT_TRUE(f.s.Effectiveness.empty());

    for (bool table : {false, true}) {
        Fixture g;
        g.view.table = table;
        g.s.RecalcNeeded = true;
        g.s.SchChanged = true;
        g.s.Recalc();
        EXPECT_FALSE(g.s.RecalcNeeded);
        EXPECT_EQ(g.reminder.calls, (Calls{"menu off", "stop"}));
        // The table is filled in both views, while drawing belongs to the graph alone. The
        // comparison is exact, so an added, missing or reordered call fails.
        const Calls expected = table ? Calls{"hide marks", "fill table", "show table"}
                                     : Calls{"hide marks", "fill table", "draw", "show graph"};
        EXPECT_EQ(g.view.calls, expected);
        EXPECT_FALSE(g.s.Effectiveness.empty());
    }
}

TEST(Recalc, AFailedRunIsReportedOnceAndTheScheduleKeepsWaiting)
{
    // The view is shown as it is, not switched: a switch would make the
    // pending run again, and that run would fail again.
    for (bool table : {false, true}) {
        SCOPED_TRACE(table);
        Fixture f;
        f.view.table = table;
        // An infinite parameter makes the calculation overflow at the first epoch, which gives the
        // message expected below.
        f.s.Header.Model.Beta = std::numeric_limits<float>::infinity();
        f.s.SchChanged = true;
        f.ui.expectMessage("Error calculating model at epoch1: Overflow");
        f.s.Recalc();
        EXPECT_TRUE(f.ui.allAnswered());
        EXPECT_EQ(f.ui.prompts.size(), 1u);
        // The test never sets this flag itself. It must be true after the failure, with the
        // reminder started last, so that the run is still waiting.
        EXPECT_TRUE(f.s.RecalcNeeded);
        EXPECT_EQ(f.reminder.calls.back(), "start");
        // An assertion that ends the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(f.view.calls.empty());
        EXPECT_EQ(f.view.calls.back(), table ? "show table" : "show graph");
        // rfind with position 0 can match only at the very start: "switch to table" gives 0, "show
        // table" gives npos.
        for (const std::string &call : f.view.calls)
            EXPECT_NE(call.rfind("switch", 0), 0u) << call;
    }
}

TEST(Recalc, ChangeModelTakesTheNewParameters)
{
    Fixture f;
    f.app.CurrentModel = Schedule::BuiltInModel();
    f.app.CurrentModel.K = 1.0f;
    f.s.ChangeModel();
    EXPECT_EQ(f.s.Header.Model.K, 1.0f);
    EXPECT_TRUE(f.s.SchChanged);
    EXPECT_TRUE(f.s.DisChanged);
    // Awake from minute 1 of the run on: the new use rate drains the reservoir.
    f.clear(1, 420, Flag::Asleep);
    // Handing the header's own parameters back keeps K at 1.0 for the second call, so the cleared
    // sleep is what differs.
    f.app.CurrentModel = f.s.Header.Model;
    f.s.ChangeModel();
    EXPECT_FLOAT_EQ(f.s.Reservoir[1], 2529.0f);
}

TEST(Recalc, RetrieveStatusTakesOnlyChangesOfTheScheduleDays)
{
    struct Case
    {
        const char *what;
        // 0 stands for no edit at all; other values are the index of the one status word to
        // change.
        std::int32_t minute;
        bool unchanged;
    };
    const Case cases[] = {
        {"nothing changed", 0, true},
        {"only the lead-in changed", 100, true},
        {"first schedule minute", FirstMinute, false},
        {"last minute", MaxEFor(1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.SchChanged = false;
        // Starting from an exact copy leaves the edited minute as the single difference between
        // the two arrays.
        f.app.ActiveStatus = f.s.Status;
        if (c.minute > 0)
            f.app.ActiveStatus[c.minute] = Flag::Asleep | Flag::Work;
        const VbArray<std::int16_t> before = f.s.Status;
        // True means that nothing was taken over. An edit at minute 100 lies before FirstMinute,
        // so it gives true and Status keeps its old words although the arrays differ.
        EXPECT_EQ(f.s.RetrieveStatus(), c.unchanged);
        if (c.unchanged) {
            EXPECT_EQ(f.s.Status, before);
            EXPECT_FALSE(f.s.SchChanged);
            EXPECT_TRUE(f.s.Effectiveness.empty());
        } else {
            EXPECT_EQ(f.s.Status[c.minute], Flag::Asleep | Flag::Work);
            EXPECT_TRUE(f.s.SchChanged);
            EXPECT_TRUE(f.s.DisChanged);
            // Filled results show that taking the change over also ran the model.
            EXPECT_FALSE(f.s.Effectiveness.empty());
        }
    }
}

} // namespace
} // namespace quav
