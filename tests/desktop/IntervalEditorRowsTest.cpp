// The interval editor of two schedule windows on a desktop: opened over one
// with the cursor on its fifth sleep interval, it opens there; left with
// Cancel and opened over the other, whose cursor is on no interval, it opens
// on no row, and Delete Interval removes none. Opened over the first again,
// it is back on that one's row. Everything is chosen with the X server's
// pointer.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/GraphMarkers.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"
#include "editors/SleepWizard.h"
#include "frame/Main.h"
#include "support/gui/HighlightedRow.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace quav::desktop {
namespace {

// 03:00 on the second day of the week: the night from 23:00 before it is
// the fifth sleep interval (after three nights of the lead-in and the night
// into the first day).
constexpr std::int32_t SecondNight = FirstMinute + 1440 + 3 * 60;

// What the editor shows: the row painted as selected in its sleep table (0
// none), whether the row editor lies over a row, and the number of rows.
struct Shown
{
    int row = -1;
    bool rowEditor = false;
    int rows = 0;
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << "row " << s.row << ", row editor " << s.rowEditor << ", " << s.rows << " rows";
}

class IntervalEditorRows : public StartedOnDesktop
{
protected:
    static Shown shownIn(QWidget *dialog)
    {
        auto *table = dialog->findChild<QTableView *>("SleepTable");
        return {test::HighlightedRow(*table), dialog->findChild<QWidget *>("fEdit")->isVisible(),
                table->model()->rowCount()};
    }

    // Edit > Edit Sleep and Work Intervals chosen with the pointer; `act`
    // runs while the editor is up, which is then left with Cancel.
    void withEditor(const std::function<void(QWidget *)> &act)
    {
        const bool shown = p.whenShown(
            "SleepWizard", [this] { ChooseFromMenuBar(p.main(), "mEdit", "mnuSleepTable"); },
            [&](QWidget *dialog) {
                act(dialog);
                ClickNamed(dialog, "cmdCancel");
                if (!WaitUntil([dialog] { return !dialog->isVisible(); }, 5000)) {
                    ADD_FAILURE() << "Cancel did not close the editor";
                    dialog->close();
                }
            });
        ASSERT_TRUE(shown) << "the interval editor did not come";
    }

    // A click on the graph at `minute`, which puts the cursor there.
    void clickAt(view::ScheduleWindow *w, std::int32_t minute)
    {
        QWidget *display = w->Display();
        const int x = MinuteX(w, minute);
        ASSERT_TRUE(x >= 0 && x < display->width()) << "minute " << minute << " is off the page";
        ASSERT_TRUE(ClickOn(display, QPoint(x, display->height() / 2))) << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return std::abs(p.app.CursorMinute - minute) < 30; }, 5000))
            << "the cursor is at minute " << p.app.CursorMinute;
        ASSERT_TRUE(test::RunPendingEvents());
    }
};

TEST_F(IntervalEditorRows, AnotherSchedulesEditorOpensOnNoRow)
{
    view::ScheduleWindow *north = p.openFromFileMenu(p.writeWeek("north.qsc"));
    ASSERT_NE(north, nullptr);
    // The other week is awake from 01:00 to 07:00 on its second day.
    view::ScheduleWindow *quebec = p.openFromFileMenu(p.writeWeek("quebec.qsc", [](Schedule &s) {
        for (std::int32_t m = FirstMinute + 1440 + 60; m < FirstMinute + 1440 + 7 * 60; ++m)
            s.Status[m] = static_cast<std::int16_t>(s.Status[m] & ~Flag::Asleep);
    }));
    ASSERT_NE(quebec, nullptr);
    ASSERT_NO_FATAL_FAILURE(sideBySide(north, quebec));

    ASSERT_NO_FATAL_FAILURE(titleBarClick(north));
    ASSERT_NO_FATAL_FAILURE(clickAt(north, SecondNight));
    Shown atNorth;
    ASSERT_NO_FATAL_FAILURE(withEditor([&](QWidget *dialog) { atNorth = shownIn(dialog); }));
    EXPECT_EQ(atNorth.row, 5) << "north's editor";
    EXPECT_TRUE(atNorth.rowEditor) << "north's editor";

    // The cursor stays where the other week is awake.
    ASSERT_NO_FATAL_FAILURE(titleBarClick(quebec));
    ASSERT_EQ(quebec->doc().Status[p.app.CursorMinute] & Flag::Asleep, 0);
    Shown atQuebec, afterDelete;
    ASSERT_NO_FATAL_FAILURE(withEditor([&](QWidget *dialog) {
        atQuebec = shownIn(dialog);
        ClickNamed(dialog, "cmdDelete");
        test::RunPendingEvents();
        afterDelete = shownIn(dialog);
    }));
    EXPECT_EQ(atQuebec, (Shown{0, false, atNorth.rows})) << "quebec's editor";
    EXPECT_EQ(afterDelete, atQuebec) << "Delete Interval with no row";

    ASSERT_NO_FATAL_FAILURE(titleBarClick(north));
    Shown again;
    ASSERT_NO_FATAL_FAILURE(withEditor([&](QWidget *dialog) { again = shownIn(dialog); }));
    EXPECT_EQ(again, atNorth) << "north's editor again";
}

// Duplicate Interval copies the last row: each opening offers it only while
// that row is highlighted, whatever an opening over another schedule left.
TEST_F(IntervalEditorRows, DuplicateIsOfferedOnlyWhileTheLastRowIsHighlighted)
{
    view::ScheduleWindow *north = p.openFromFileMenu(p.writeWeek("north.qsc"));
    ASSERT_NE(north, nullptr);
    view::ScheduleWindow *south = p.openFromFileMenu(p.writeWeek("south.qsc"));
    ASSERT_NE(south, nullptr);
    ASSERT_NO_FATAL_FAILURE(sideBySide(north, south));
    ASSERT_NO_FATAL_FAILURE(titleBarClick(north));
    // 19:00 of the first day: neither week sleeps or works then.
    ASSERT_NO_FATAL_FAILURE(clickAt(north, FirstMinute + 19 * 60));
    for (view::ScheduleWindow *w : {north, south})
        ASSERT_EQ(w->doc().Status[p.app.CursorMinute] & (Flag::Asleep | Flag::Work), 0);

    const auto duplicate = [](QWidget *dialog) {
        return dialog->findChild<QWidget *>("cmdDuplicate")->isEnabled();
    };
    bool onNoRow = true, onLastRow = false, atSouth = true;
    int rows = 0;
    ASSERT_NO_FATAL_FAILURE(withEditor([&](QWidget *dialog) {
        rows = shownIn(dialog).rows;
        ASSERT_EQ(shownIn(dialog).row, 0);
        onNoRow = duplicate(dialog);
        // The last night picked with the pointer.
        auto *table = dialog->findChild<QTableView *>("SleepTable");
        const QModelIndex last = table->model()->index(rows - 1, 1);
        table->scrollTo(last);
        ASSERT_TRUE(test::RunPendingEvents());
        ASSERT_TRUE(ClickOn(table->viewport(), table->visualRect(last).center()))
            << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return shownIn(dialog).row == rows; }, 5000))
            << "the last row is not highlighted";
        onLastRow = duplicate(dialog);
    }));
    ASSERT_NO_FATAL_FAILURE(titleBarClick(south));
    ASSERT_NO_FATAL_FAILURE(withEditor([&](QWidget *dialog) {
        EXPECT_EQ(shownIn(dialog).row, 0);
        atSouth = duplicate(dialog);
    }));
    EXPECT_FALSE(onNoRow) << "north's editor on no row";
    EXPECT_TRUE(onLastRow) << "north's editor, the last of " << rows << " rows highlighted";
    EXPECT_FALSE(atSouth) << "south's editor on no row";
}

} // namespace
} // namespace quav::desktop
