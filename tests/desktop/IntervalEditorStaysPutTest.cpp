// The interval editor stays where the planner puts it. Dragged by its title
// bar so that its right part lies past the screen's edge, it does not move
// for anything the planner does in it that leaves its size as it is: a
// click on a row's Day cell (after which the pointer still stands over that
// cell), the other table chosen by its caption, a row added or deleted.
// Everything is done with the X server's pointer, through the window
// manager.

#include "desktop/ClickNamed.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"

#include <QDialog>
#include <QLabel>
#include <QRect>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace quav::desktop {
namespace {

using IntervalEditorStaysPut = WeekOnDesktop;

// The Day cell of the sleep table's second row.
QModelIndex DayCell(QWidget *editor)
{
    auto *table = editor->findChild<QTableView *>("SleepTable");
    return table ? table->model()->index(1, 0) : QModelIndex();
}

TEST_F(IntervalEditorStaysPut, NothingButItsOwnSizeMovesIt)
{
    struct Case
    {
        const char *what;
        std::function<void(QWidget *)> act;
    };
    const Case cases[] = {
        {"a click on a row's Day cell",
         [](QWidget *editor) {
             auto *table = editor->findChild<QTableView *>("SleepTable");
             const QModelIndex day = DayCell(editor);
             ASSERT_TRUE(day.isValid()) << "the sleep table has no second row";
             const QPoint at = table->visualRect(day).center();
             const QPoint global = table->viewport()->mapToGlobal(at);
             ASSERT_TRUE(ClickOn(table->viewport(), at)) << LastClickReport();
             ASSERT_TRUE(test::RunPendingEvents());
             ASSERT_TRUE(WaitSettled(editor));
             // Under the pointer, where the planner clicked, is still the
             // cell clicked.
             EXPECT_EQ(table->indexAt(table->viewport()->mapFromGlobal(global)), day)
                 << "the pointer at " << global.x() << "," << global.y()
                 << " no longer stands over the cell clicked";
         }},
        {"a click on the caption of the work table",
         [](QWidget *editor) {
             auto *caption = editor->findChild<QLabel *>("lWork");
             ASSERT_TRUE(ClickOn(caption, QPoint(8, caption->height() / 2))) << LastClickReport();
         }},
        {"Add Interval", [](QWidget *editor) { ClickNamed(editor, "cmdNew"); }},
        {"a click on a row's Day cell, then Delete Interval",
         [](QWidget *editor) {
             auto *table = editor->findChild<QTableView *>("SleepTable");
             ASSERT_TRUE(ClickOn(table->viewport(), table->visualRect(DayCell(editor)).center()))
                 << LastClickReport();
             ClickNamed(editor, "cmdDelete");
         }},
    };
    const bool shown = p.whenShown(
        "SleepWizard", [this] { ChooseFromMenuBar(p.main(), "mEdit", "mnuSleepTable"); },
        [&](QWidget *editor) {
            // The editor is closed however the steps end.
            [&] {
                const std::optional<QRect> bar = FrameTitleBar(editor);
                ASSERT_TRUE(bar.has_value()) << "no title bar";
                // Its frame's left edge to 1300: some 600 pixels of it past
                // the screen's right edge at 1600.
                const QPoint grip(bar->left() + 60, bar->center().y());
                ASSERT_TRUE(DragOnScreen(grip, grip + QPoint(1300 - bar->left(), 0)));
                ASSERT_TRUE(WaitSettled(editor));
                const std::optional<QRect> put = FrameOnScreen(editor);
                ASSERT_TRUE(put.has_value());
                const QRect screen = editor->screen()->geometry();
                ASSERT_GT(put->right(), screen.right() + 100) << rectText(*put);
                for (const Case &c : cases) {
                    SCOPED_TRACE(c.what);
                    ASSERT_NO_FATAL_FAILURE(c.act(editor));
                    ASSERT_TRUE(test::RunPendingEvents());
                    ASSERT_TRUE(WaitSettled(editor));
                    const std::optional<QRect> frame = FrameOnScreen(editor);
                    ASSERT_TRUE(frame.has_value());
                    EXPECT_EQ(frame->topLeft(), put->topLeft())
                        << "moved from " << rectText(*put) << " to " << rectText(*frame);
                }
            }();
            static_cast<QDialog *>(editor)->reject();
        },
        20000);
    ASSERT_TRUE(shown) << "the interval editor did not open";
}

} // namespace
} // namespace quav::desktop
