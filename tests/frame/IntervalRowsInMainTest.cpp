// The interval editor over two real schedule windows: the one editor of the
// program opens on the row of the schedule it is opened over, never on the
// row another schedule's editor was left on.

#include "frame/MainWindowFixture.h"

#include "support/gui/HighlightedRow.h"

#include "editors/SleepWizard.h"
#include "frame/IntervalCommands.h"

#include <QTableView>
#include <QTest>

namespace quav {
namespace {

using editors::SleepWizard;

// What the editor shows as it opens: its active table, the row painted as
// selected there (0 none), and whether the row editor lies over it.
struct Opening
{
    int table = -1;
    int row = 0;
    bool rowEditor = false;
    bool operator==(const Opening &) const = default;
};

void PrintTo(const Opening &o, std::ostream *os)
{
    *os << "table " << o.table << ", row " << o.row << ", row editor " << o.rowEditor;
}

struct IntervalRowsInMain : MainWithStatisticsFixture
{
    void SetUp() override
    {
        MainWithStatisticsFixture::SetUp();
        (new IntervalCommands(app, *main))->install(editors.get());
    }

    // Edit > Edit Sleep and Work Intervals over the window in front; what
    // it opens on; then a click on the date of sleep row `pick` (0 none),
    // and Cancel.
    Opening openAndCancel(int pick = 0)
    {
        Opening seen;
        QTimer::singleShot(0, main.get(), [this, &seen, pick] {
            auto *w = qobject_cast<SleepWizard *>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "the interval editor is not up";
                test::closeModalDialogs();
                return;
            }
            seen.table = w->store().ActiveTableNum;
            seen.row = test::HighlightedRow(seen.table == 1 ? *w->WorkTable : *w->SleepTable);
            seen.rowEditor = w->fEdit->isVisible();
            if (pick > 0) {
                QTableView *t = w->SleepTable;
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                                  t->visualRect(t->model()->index(pick - 1, 1)).center());
                EXPECT_EQ(test::HighlightedRow(*t), pick);
            }
            w->cmdCancel->click();
        });
        main->item("mnuSleepTable")->trigger();
        test::RunPendingEvents();
        return seen;
    }
};

TEST_F(IntervalRowsInMain, EachScheduleOpensOnItsOwnRow)
{
    Schedule *n = newSchedule("north", "7");
    Schedule *q = newSchedule("quebec", "7");
    ASSERT_TRUE(n && q);
    // N naps every early afternoon and Q every evening; the cursor on N's
    // fifth sleep interval, where Q is awake and off work.
    const auto nap = [](Schedule *doc, int fromHour, int toHour) {
        for (int day = 0; day < 7; ++day)
            for (std::int32_t m = FirstMinute + day * 1440 + fromHour * 60;
                 m < FirstMinute + day * 1440 + toHour * 60; ++m)
                doc->Status[m] = static_cast<std::int16_t>(doc->Status[m] | Flag::Asleep);
    };
    nap(n, 13, 15);
    nap(q, 17, 18);
    n->CopyArrays();
    n->GetIntervals();
    ASSERT_GE(app.SleepIntervals.upper(), 7);
    const IntervalRecord night = app.SleepIntervals[5];
    for (std::int32_t m = night.StartMinute - 60; m <= night.EndMinute + 60; ++m)
        ASSERT_EQ(q->Status[m] & (Flag::Asleep | Flag::Work), 0) << m;
    app.CursorMinute = night.StartMinute + 60;

    backTo(n);
    EXPECT_EQ(openAndCancel(), (Opening{0, 5, true})) << "N's editor on its fifth interval";

    // Q's editor: no row of N's, though Q has a fifth row too. Q's second
    // row picked before Cancel.
    backTo(q);
    EXPECT_EQ(openAndCancel(2), (Opening{0, 0, false})) << "Q's editor";

    // N, its cursor now where it has no interval either: its own last row.
    app.CursorMinute = night.EndMinute + 30;
    backTo(n);
    EXPECT_EQ(openAndCancel(), (Opening{0, 5, true})) << "N's editor again";
    backTo(q);
    EXPECT_EQ(openAndCancel(), (Opening{0, 2, true})) << "Q's editor again";
}

} // namespace
} // namespace quav
