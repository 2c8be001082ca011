/*
 * Sends F1 to windows, dialogs and the controls inside them, and checks which help topic opens. No
 * test calls the key handler directly: the fixture keeps one alive, and it reports the topics it
 * opens to the scripted platform's list, which pressF1 empties before each key and returns after
 * it. Because the whole list is compared, a missing topic, a wrong one and one opened twice from a
 * single press all fail. The remaining tests cover topics that differ within a window, topics
 * taken from a parent, and keys that must open nothing.
 */
#include "frame/HelpKey.h"
#include "core/AppState.h"
#include "core/DisplayOptionsStore.h"
#include "core/Schedule.h"
#include "editors/AutoSlp.h"
#include "editors/EventForm.h"
#include "editors/EventTable.h"
#include "editors/ScheduleGrid.h"
#include "editors/SleepWizard.h"
#include "frame/About.h"
#include "frame/DisplayOptions.h"
#include "frame/HelpTopics.h"
#include "frame/HelpWindow.h"
#include "frame/Import.h"
#include "frame/ModelParams.h"
#include "frame/Password.h"
#include "frame/SQ.h"
#include "frame/SchedProperties.h"
#include "frame/Splash.h"
#include "frame/frmLocation.h"
#include "support/core/TestPlatform.h"
#include "tables/MinuteTableView.h"
#include "tables/Stats.h"
#include "tables/Timeline.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quav;
using quav::test::TestPlatform;

namespace {

// Stands in for the main window when the display options dialog is built: no schedules are open or
// active, and requests to redraw or adjust are dropped.
struct NoDisplayWindows : DisplayOptionsHost
{
    std::vector<Schedule *> scheduleWindows() override { return {}; }
    Schedule *activeSchedule() override { return nullptr; }
    void ReDrawSchedules() override {}
    void AdjustPEp(std::int32_t) override {}
    void SelectTimeBase(Schedule &, int) override {}
};

struct NoAutoSleepWindows : AutoSlp::Windows
{
    Schedule *activeSchedule() override { return nullptr; }
    std::vector<Schedule *> openSchedules() override { return {}; }
};

struct HelpKeyFixture : ::testing::Test
{
    // Declaration order matters: the platform must be built before the application state and the
    // key handler that receive it, and members are destroyed in reverse order.
    TestPlatform ui;
    AppState app{ui};
    help::HelpKey helpKey{ui};
    NoAutoSleepWindows autoSleepWindows;

    // F1 typed into `target` as the window system delivers it; the topics
    // the key opened.
    std::vector<int> pressF1(QWidget *target)
    {
        // Without this, topics from an earlier press would stay in the list, and a second press in
        // the same test would return two entries instead of one.
        ui.helpTopics.clear();
        QTest::keyClick(target, Qt::Key_F1);
        return ui.helpTopics;
    }
};

} // namespace

// Every window and dialog answers F1, from the window itself and from a
// control inside it, with its own topic.
TEST_F(HelpKeyFixture, F1OpensTheTopicOfTheWindowItIsPressedIn)
{
    struct Case
    {
        const char *window;
        // Called only when the loop reaches the row, so the windows are not all built up front;
        // the caller owns the result.
        std::function<QWidget *()> make;
        const char *control; // object name of a control inside; empty: none
        int topic;
    };
    const Case cases[] = {
        {"Define an event", [&] { return new EventForm(app, 0); }, "EventTime", help::Events},
        {"Event Table", [&] { return new EventTable(app); }, "EventGrid", help::Events},
        {"Edit Sleep and Work Intervals", [&] { return new editors::SleepWizard(app); }, "lstOut",
         help::IntervalTables},
        {"Auto Sleep Options", [&] { return new AutoSlp(app, autoSleepWindows); }, "cmdOK",
         help::AutoSleepOptions},
        {"schedule grid", [&] { return new editors::ScheduleGrid(app); }, "SchGrid",
         help::ScheduleGrid},
        {"Graphical Display Options",
         [&] { return new DisplayOptions(app, std::make_unique<NoDisplayWindows>()); }, "GMin",
         help::DisplayOptions},
        {"Select Location", [&] { return new frmLocation(app); }, "LLList", help::Locations},
        {"schedule window", [&] { return new view::ScheduleWindow(app); }, "Display",
         help::ScheduleWindow},
        {"Model Parameters", [&] { return new ModelParams(app); }, "", help::ModelParameters},
        {"Schedule Properties", [&] { return new SchedProperties(app, [] { return nullptr; }); },
         "cmdSchedOK", help::ScheduleProperties},
        {"Statistics", [&] { return new tables::Stats(app); }, "StatTabs", help::Statistics},
        {"Mission Timeline", [&] { return new Timeline(app); }, "MissionTitle", help::Printing},
        {"Import Schedule Info", [&] { return new Import(app); }, "chkZulu", help::ImportData},
        {"sleep environment", [&] { return new SQ(app); }, "cmdOK", help::ScheduleWindow},
        {"Enter Password", [&] { return new Password(app); }, "tPassword", help::ModelParameters},
        {"About", [&] { return new About("3.3.01"); }, "Picture", help::Contents},
        {"Splash", [&] { return new Splash("3.3.01"); }, "Picture", help::Contents},
        {"help window", [&] { return new HelpWindow("."); }, "HelpBrowser", help::Contents},
    };
    // Each window is destroyed at the end of its pass, before the next row builds its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> window(c.make());
        EXPECT_EQ(pressF1(window.get()), std::vector<int>{c.topic});
        // Tests the first character, so the empty name in the Model Parameters row skips the
        // control check and only the window itself gets F1.
        if (*c.control) {
            auto *control = window->findChild<QWidget *>(c.control);
            // A control that is not found ends the whole test, leaving later rows unchecked,
            // whereas a wrong topic is recorded and the loop goes on.
            ASSERT_NE(control, nullptr) << c.control;
            EXPECT_EQ(pressF1(control), std::vector<int>{c.topic});
        }
    }
}

// The minute table inside a schedule window has its own page; the graph
// beside it keeps the window's.
TEST_F(HelpKeyFixture, TheMinuteTableOpensItsOwnPage)
{
    view::ScheduleWindow window(app);
    window.setMinuteTable(std::make_unique<tables::MinuteTableView>(app, window.doc()));
    // The table's grid and list are built when the table is first shown.
    window.ShowTableView(true);
    auto *grid = window.findChild<QWidget *>("EpochGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(pressF1(grid), std::vector<int>{help::TableView});
    auto *list = window.findChild<QWidget *>("eList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pressF1(list), std::vector<int>{help::TableView});
    // The table is still switched on here, so this shows that its topic does not spread to the
    // rest of the window.
    EXPECT_EQ(pressF1(window.findChild<QWidget *>("Display")),
              std::vector<int>{help::ScheduleWindow});
}

// A message box takes the topic of the dialog it stands over; a window that
// names none opens the contents.
TEST_F(HelpKeyFixture, UnmarkedWindowsTakeTheTopicAboveThem)
{
    EventTable table(app);
    // The box is never shown; being a child of the table is enough for it to get the Events topic.
    auto *box = new QMessageBox(&table);
    EXPECT_EQ(pressF1(box), std::vector<int>{help::Events});
    // Deleting the box removes it from its parent, so the table does not delete it again.
    delete box;

    // With no parent and no topic of its own, this widget falls through to the contents.
    QWidget plain;
    EXPECT_EQ(pressF1(&plain), std::vector<int>{help::Contents});
}

// Only plain F1 opens help, once per press; other keys go on to the window.
TEST_F(HelpKeyFixture, OnlyPlainF1OpensHelp)
{
    EventTable table(app);
    auto *grid = table.findChild<QWidget *>("EventGrid");
    ASSERT_NE(grid, nullptr);
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        // These presses bypass pressF1, so the list is emptied by hand to tie a failure to the
        // modifier printed with it.
        ui.helpTopics.clear();
        QTest::keyClick(grid, Qt::Key_F1, modifier);
        EXPECT_TRUE(ui.helpTopics.empty()) << modifier;
    }
    ui.helpTopics.clear();
    // An unmodified key other than F1, sent to the same grid, must leave the list empty too.
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(ui.helpTopics.empty());
}
