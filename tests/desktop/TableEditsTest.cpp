// Sleep typed into the minute table reaches the schedule whichever way the
// planner leaves it: back to the graph with Alt+Z or the View menu, the
// Recalculate command by its shortcut or its button (both armed by the
// edit, also after a menu was opened and closed), or closing the window
// and saving it. Each way writes the typed rows back and runs the model
// over them; nothing typed is dropped without a word.

#include "core/AppState.h"
#include "core/Records.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "files/BinaryScheduleFile.h"
#include "frame/Main.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

// The rows of 18:00, 18:30 and 19:00 on the first day, awake in the week.
constexpr int FirstTypedRow = 36;
constexpr int TypedRows = 3;

struct Leaving
{
    const char *name;
    // The window shows its table once the edits are in (false: the graph).
    bool staysInTable;
    // Leaves the table as a user does; `saved` names the file a save may
    // write.
    std::function<void(class TypedTableEdits &, const std::string &saved)> leave;
};

std::ostream &operator<<(std::ostream &out, const Leaving &l)
{
    return out << l.name;
}

class TypedTableEdits : public WeekClickedOnDesktop, public ::testing::WithParamInterface<Leaving>
{
public:
    tables::MinuteTableView *table()
    {
        return dynamic_cast<tables::MinuteTableView *>(w->minuteTable());
    }
    int sleepCol() { return table()->rows().layout().SleepCol; }

    // Clicks a cell of the grid, scrolled into view first.
    bool clickCell(int row, int column)
    {
        tables::EpochGrid *grid = table()->epochGrid();
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        const bool inView = WaitUntil(
            [&] { return grid->viewport()->rect().contains(grid->visualRect(index)); }, 5000);
        return inView && ClickOn(grid->viewport(), grid->visualRect(index).center());
    }

    // Every minute of the typed rows is asleep in `status` (minutes from 1).
    static bool typedRowsAsleep(const std::function<std::int16_t(std::int32_t)> &status)
    {
        const std::int32_t first = FirstMinute + FirstTypedRow * 30;
        for (std::int32_t m = first; m < first + TypedRows * 30; ++m)
            if (!(status(m) & Flag::Asleep))
                return false;
        return true;
    }
    bool typedRowsAsleep()
    {
        Schedule &s = w->doc();
        return typedRowsAsleep([&s](std::int32_t m) { return s.Status[m]; });
    }

protected:
    void SetUp() override
    {
        WeekClickedOnDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
        ASSERT_TRUE(w->TableView());
        ASSERT_FALSE(typedRowsAsleep()) << "the week is awake at 18:00 on its first day";
    }
};

TEST_P(TypedTableEdits, ReachTheScheduleAndTheModel)
{
    // Sleep typed into three rows, then another cell clicked.
    ASSERT_TRUE(clickCell(FirstTypedRow, sleepCol())) << LastClickReport();
    for (int i = 0; i < TypedRows; ++i) {
        ASSERT_TRUE(TypeKey(Qt::Key_1));
        ASSERT_TRUE(TypeKey(Qt::Key_Return));
    }
    ASSERT_TRUE(clickCell(FirstTypedRow + 10, sleepCol())) << LastClickReport();
    ASSERT_TRUE(w->doc().RecalcNeeded);
    EXPECT_TRUE(p.main().button(15)->isEnabled()) << "the Recalculate button is not armed";
    EXPECT_TRUE(p.main().item("mRecalc")->isEnabled()) << "Model > Recalculate is not armed";
    const float before = w->doc().Effectiveness[FirstMinute + (FirstTypedRow + TypedRows) * 30];

    const std::string saved = p.workFile("saved.qsc");
    ASSERT_NO_FATAL_FAILURE(GetParam().leave(*this, saved));

    if (p.scheduleWindows().empty()) {
        // Closed with its changes saved: the file holds the typed sleep.
        const files::QscContents file = files::LoadScheduleFile(saved);
        EXPECT_TRUE(typedRowsAsleep([&file](std::int32_t m) {
            return file.Status[static_cast<std::size_t>(m - 1)];
        })) << "the saved file lacks the typed sleep";
        return;
    }
    EXPECT_EQ(w->TableView(), GetParam().staysInTable);
    EXPECT_TRUE(typedRowsAsleep()) << "the typed sleep is not in the schedule";
    EXPECT_FALSE(w->doc().RecalcNeeded) << "the model has not run over the typed sleep";
    EXPECT_NE(w->doc().Effectiveness[FirstMinute + (FirstTypedRow + TypedRows) * 30], before)
        << "the effectiveness after the typed sleep did not change";
    EXPECT_FALSE(p.main().button(15)->isEnabled());
    EXPECT_FALSE(p.main().item("mRecalc")->isEnabled());
    // Back in the table (or still there), the rows show the sleep.
    if (!w->TableView())
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
    for (int r = FirstTypedRow; r < FirstTypedRow + TypedRows; ++r)
        EXPECT_EQ(table()->rows().cell(r, sleepCol()), "1") << "row " << r;
}

const Leaving Leavings[] = {
    {"Alt+Z back to the graph", false,
     [](TypedTableEdits &, const std::string &) {
         ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
     }},
    {"View > Graphical View", false,
     [](TypedTableEdits &t, const std::string &) { t.p.main().item("mnuGraphical")->trigger(); }},
    {"Ctrl+R after the Model menu was opened and closed", true,
     [](TypedTableEdits &t, const std::string &) {
         ASSERT_TRUE(TypeKey(Qt::Key_M, Qt::AltModifier));
         ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
         ASSERT_TRUE(TypeKey(Qt::Key_Escape));
         ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
         ASSERT_TRUE(TypeKey(Qt::Key_Escape));
         ASSERT_TRUE(t.p.main().item("mRecalc")->isEnabled()) << "Model > Recalculate went grey";
         ASSERT_TRUE(TypeKey(Qt::Key_R, Qt::ControlModifier));
     }},
    {"the toolbar's Recalculate button", true,
     [](TypedTableEdits &t, const std::string &) {
         QWidget *button = t.p.main().Toolbar->widgetForAction(t.p.main().button(15));
         ASSERT_NE(button, nullptr);
         ASSERT_TRUE(ClickOn(button, button->rect().center())) << LastClickReport();
     }},
    {"closing the window and saving it", false,
     [](TypedTableEdits &t, const std::string &saved) {
         t.p.ui.script.expectMessage("has changed", platform::Answer::Yes);
         t.p.ui.script.expectSaveFile(saved);
         ASSERT_TRUE(DesktopProgram::subWindowOf(t.w)->close()) << "the window stayed";
     }},
};

INSTANTIATE_TEST_SUITE_P(EachWayOut, TypedTableEdits, ::testing::ValuesIn(Leavings));

} // namespace
} // namespace quav::desktop
