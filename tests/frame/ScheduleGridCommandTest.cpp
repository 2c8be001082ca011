// Edit > Schedule Grid in the real main window: the time-base refusal, the
// converter warning, and where the edited minutes go after OK.

#include "MainWindowFixture.h"

#include "core/Records.h"
#include "editors/ScheduleGrid.h"
#include "frame/ScheduleGridCommand.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/ModalDialogs.h"

#include <QTableView>

namespace quav {
namespace {

using platform::Answer;

struct GridCommandFixture : MainWindowFixture
{
    ScheduleGridCommand *command = nullptr;
    std::unique_ptr<QtEditorsHost> editors;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        command = ScheduleGridCommand::Install(*main, editors.get());
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        editors.reset();
    }

    // Runs the command; `inside` acts on the shown grid, then leaves it.
    void runGrid(std::function<void(editors::ScheduleGrid &)> inside)
    {
        QTimer::singleShot(0, [this, inside] {
            auto *grid = qobject_cast<editors::ScheduleGrid *>(QApplication::activeModalWidget());
            if (!grid) {
                ADD_FAILURE() << "the schedule grid is not up";
                test::closeModalDialogs();
                return;
            }
            inside(*grid);
        });
        command->mnuScheduleGrid_Click();
    }
    static void paintWork(editors::ScheduleGrid &g, int row, int column)
    {
        const QTableView *v = g.SchGrid;
        const QPoint at(v->columnViewportPosition(column) + 2, v->rowViewportPosition(row) + 2);
        g.gridMouseMove(at, Qt::NoButton);
        g.gridMouseDown(at, Qt::LeftButton);
        g.gridMouseMove(at, Qt::LeftButton);
        g.gridMouseUp(at, Qt::LeftButton);
        g.cmdWork_Click();
    }
};

TEST_F(GridCommandFixture, LocalTimeBaseOpensNothing)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    app.TimeBase = 1;
    ui.expectMessage("Timebase must be \"Base\" or \"Zulu\" to use this function");
    command->mnuScheduleGrid_Click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// One file open in two windows: only the window the grid was opened on takes
// the minutes; OK without a change (and without a time-base switch) leaves it
// unchanged, so closing it asks nothing.
TEST_F(GridCommandFixture, MinutesGoBackToTheEditedWindowOnly)
{
    Schedule *first = newSchedule("night", "2");
    Schedule *second = newSchedule("night", "2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(main->activeScheduleWindow(), second);
    first->SchChanged = second->SchChanged = false;

    const auto before = second->Status;
    runGrid([](editors::ScheduleGrid &g) { g.cmdOK_Click(); });
    EXPECT_TRUE(second->Status == before);
    EXPECT_FALSE(second->SchChanged) << "OK without a change marked the edited schedule";
    EXPECT_FALSE(first->SchChanged);

    second->SchChanged = false;
    ui.expectMessage("15-minute resolution", Answer::Yes);
    runGrid([](editors::ScheduleGrid &g) {
        paintWork(g, 0, 41); // 10:00 on the first day
        g.cmdOK_Click();
    });
    EXPECT_TRUE(second->Status[FirstMinute + 600] & Flag::Work);
    EXPECT_FALSE(first->Status[FirstMinute + 600] & Flag::Work);
    EXPECT_TRUE(second->SchChanged);
    EXPECT_FALSE(first->SchChanged);
}

TEST_F(GridCommandFixture, CancelLeavesTheScheduleAndTimeBase)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    doc->SchChanged = false;
    const auto before = doc->Status;
    runGrid([](editors::ScheduleGrid &g) {
        paintWork(g, 1, 1);
        g.TB_Click(1);
        g.cmdCancel_Click();
    });
    EXPECT_TRUE(doc->Status == before);
    EXPECT_FALSE(doc->SchChanged);
    EXPECT_EQ(app.TimeBase, 0);
}

TEST_F(GridCommandFixture, ATimeBaseSwitchRedrawsTheOthersUnmarked)
{
    Schedule *other = newSchedule("day", "1");
    Schedule *edited = newSchedule("night", "2");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(edited, nullptr);
    other->SchChanged = edited->SchChanged = false;
    other->DisChanged = false;
    ui.expectMessage("15-minute resolution", Answer::Yes);
    runGrid([](editors::ScheduleGrid &g) {
        g.TB_Click(1);
        g.cmdOK_Click();
    });
    EXPECT_EQ(app.TimeBase, 2);
    EXPECT_FALSE(other->SchChanged) << "its schedule did not change";
    EXPECT_TRUE(edited->SchChanged);
}

TEST_F(GridCommandFixture, ConverterScheduleIsWarnedAbout)
{
    Schedule *doc = newSchedule("night", "1");
    ASSERT_NE(doc, nullptr);
    // Its own flag warns, not the one the window in front published last.
    doc->XTW = true;
    app.FromConverter = false;
    ui.expectMessage("you can only edit sleep periods in the grid editor");
    runGrid([](editors::ScheduleGrid &g) { g.cmdCancel_Click(); });
}

// The grid as the command opens it, maximised and at the size it has where
// no window manager maximises it: every day's row in view (a week fits the
// screen), the scale's labels apart from each other, every control whole.
TEST_F(GridCommandFixture, OpensShowingItsDaysWithAReadableScale)
{
    Schedule *doc = newSchedule("week", "7");
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> faults;
    auto look = [&faults](editors::ScheduleGrid &g, const char *when) {
        const QTableView *v = g.SchGrid;
        const int rows = v->model()->rowCount();
        EXPECT_EQ(rows, 7);
        EXPECT_GE(v->viewport()->height(), rows * v->rowHeight(0)) << when;
        // Labels are centred on ticks 12 columns apart.
        const QFontMetrics fm(g.font());
        int widest = 0;
        for (const std::string &label : g.scaleLabels())
            widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(label)));
        EXPECT_GT(12 * v->columnWidth(1), widest) << when << ": the scale labels overlap";
        EXPECT_LE(v->geometry().right(), g.width()) << when;
        for (std::string &f : test::AuditLayout(g, QString("schedule grid ") + when))
            faults.push_back(f);
    };
    runGrid([&](editors::ScheduleGrid &g) {
        QApplication::processEvents();
        look(g, "as opened");
        g.setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        look(g, "not maximised");
        g.cmdCancel_Click();
    });
    EXPECT_TRUE(faults.empty()) << test::Describe(faults);
}

} // namespace
} // namespace quav
