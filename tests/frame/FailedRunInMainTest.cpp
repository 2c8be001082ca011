// A model run that fails, made by a command of the real main window:
// Recalculate, Tabular View and Alt+Z each report the failure once and then
// finish, the schedule keeps waiting for a run, and the other windows are
// left as they were.

#include "MainWindowFixture.h"

#include "frame/commands/ActionRegistry.h"

#include <QAction>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace quav {
namespace {

struct Command
{
    const char *name;
    bool table; // the view the command ends in
    std::function<void(Main &, view::ScheduleWindow &)> run;
    // The command after it that makes the pending run again.
    std::function<void(Main &, view::ScheduleWindow &)> again;
    friend void PrintTo(const Command &command, std::ostream *out) { *out << command.name; }
};

void Recalculate(Main &main, view::ScheduleWindow &)
{
    main.item("mRecalc")->trigger();
}
void TabularView(Main &main, view::ScheduleWindow &)
{
    main.item("mnuTabular")->trigger();
}
void GraphicalView(Main &main, view::ScheduleWindow &)
{
    main.item("mnuGraphical")->trigger();
}
void AltZ(Main &, view::ScheduleWindow &w)
{
    w.KeyDown('Z', 4);
}

struct FailedRunInMain : MainWindowFixture, ::testing::WithParamInterface<Command>
{
    // Runs a command that fails the model run and gives the number of boxes
    // it showed. A box that comes back leaves nothing to recalculate, so that
    // a command that keeps showing it fails the test instead of hanging it.
    int boxesOf(const std::function<void(Main &, view::ScheduleWindow &)> &command, Schedule *doc)
    {
        int boxes = 0;
        ui.onPrompt = [&](const platform::ScriptedPlatform::Prompt &) {
            if (++boxes >= 2)
                doc->SchChanged = false;
        };
        ui.expectMessage("Error calculating model at epoch1: Overflow");
        command(*main, *windowOf(doc));
        ui.onPrompt = nullptr;
        EXPECT_TRUE(ui.allAnswered());
        return boxes;
    }
};

TEST_P(FailedRunInMain, IsReportedOnceAndTheCommandFinishes)
{
    const Command &command = GetParam();
    Schedule *other = newSchedule("night", "2");
    Schedule *doc = newSchedule("day", "2");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(main->activeScheduleWindow(), doc);
    const VbArray<float> otherCurve = other->Effectiveness;

    // Stored parameters that are no numbers, and an edit waiting for the run.
    doc->Header.Model.Beta = std::numeric_limits<float>::infinity();
    doc->Header.Model.Mesor = std::numeric_limits<float>::quiet_NaN();
    doc->SchChanged = true;
    doc->RecalcNeeded = true;
    doc->EnableRecalc();
    ASSERT_TRUE(main->item("mRecalc")->isEnabled());

    EXPECT_EQ(boxesOf(command.run, doc), 1);
    EXPECT_TRUE(doc->RecalcNeeded) << "the schedule still waits for a run";
    EXPECT_TRUE(main->item("mRecalc")->isEnabled());
    EXPECT_EQ(w->TableView(), command.table);
    EXPECT_EQ(w->minuteTable()->grid()->isVisible(), command.table);
    EXPECT_EQ(w->fBack()->isVisible(), !command.table);
    EXPECT_EQ(main->item("mnuTabular")->isChecked(), command.table);
    EXPECT_EQ(other->Effectiveness, otherCurve);
    EXPECT_FALSE(other->RecalcNeeded);

    // The next command reports the failure again, once, and ends in the graph.
    EXPECT_EQ(boxesOf(command.again, doc), 1);
    EXPECT_TRUE(doc->RecalcNeeded);
    EXPECT_FALSE(w->TableView());
    EXPECT_TRUE(w->fBack()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Commands, FailedRunInMain,
                         ::testing::Values(Command{"Recalculate", false, Recalculate, Recalculate},
                                           Command{"TabularView", true, TabularView, GraphicalView},
                                           Command{"AltZ", true, AltZ, AltZ}),
                         [](const ::testing::TestParamInfo<Command> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace quav
