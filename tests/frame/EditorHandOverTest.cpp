// The editors host's grid and interval-editor slots as the main window's
// commands use them, with scripted editors: what each editor is handed,
// which windows take the result, and how they are marked. Also the commands
// that walk the windows' views: the time-base pop-up, Recalculate over the
// minute table and Import Information.

#include "StandInWindows.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "core/TestEditors.h"
#include "frame/IntervalCommands.h"
#include "frame/Main.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/commands/ActionRegistry.h"
#include "support/core/TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

// A view that records what the commands ask of it.
class RecordingView : public ScheduleView
{
public:
    int draws = 0;
    int tableTakes = 0;
    int importInfos = 0;
    std::vector<int> selectorEntries;
    std::vector<bool> switches;
    bool table = false;
    void DrawSched() override { ++draws; }
    void SelectTimeBase(int index) override { selectorEntries.push_back(index); }
    bool TableView() const override { return table; }
    void ShowTableView(bool t) override
    {
        switches.push_back(t);
        table = t;
    }
    // Values typed into the window's minute table wait to be taken.
    bool typed = false;
    void TableToArray() override
    {
        if (typed)
            ++tableTakes;
        typed = false;
    }
    void ShowImportInfo() override { ++importInfos; }
};

class StandInWindow : public QWidget
{
public:
    explicit StandInWindow(AppState &app) : doc(app, &view) {}
    RecordingView view;
    Schedule doc;
};

RecordingView &viewOf(Schedule *doc)
{
    return static_cast<RecordingView &>(doc->view());
}

struct Frame
{
    test::TestPlatform ui;
    AppState app{ui};
    test::TestEditors editors{app};
    Main main{app, nullptr, test::standIns<StandInWindow>(app)};
    IntervalCommands *intervals = new IntervalCommands(app, main);

    Frame()
    {
        intervals->install(nullptr);
        ScheduleGridCommand::Install(main, nullptr);
        app.ModelParams.SetupTextBoxes();
        main.show();
    }

    // A two-day schedule window with one night's sleep, made active.
    Schedule *open(const std::string &name, std::int16_t zuluDelta = 0)
    {
        Schedule &s = main.createScheduleWindow();
        s.Header.Name = name;
        s.SchedName = name + "  "; // names come padded from files
        test::LayOutDays(s, 2);
        s.Header.ZuluDelta = zuluDelta;
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
        s.Header.Model = Schedule::BuiltInModel();
        for (std::int32_t m = FirstMinute + 1380; m < FirstMinute + 1860; ++m)
            s.Status[m] = Flag::Asleep;
        main.showScheduleWindow(s);
        QApplication::processEvents();
        s.SchChanged = false;
        s.DisChanged = false;
        return &s;
    }
    void activate(Schedule *doc)
    {
        for (QMdiSubWindow *sub : main.mdiArea->subWindowList())
            if (auto *w = dynamic_cast<StandInWindow *>(sub->widget()); w && &w->doc == doc)
                main.mdiArea->setActiveSubWindow(sub);
        QApplication::processEvents();
        ASSERT_EQ(main.activeScheduleWindow(), doc);
    }
    QWidget *activateStats()
    {
        auto *stats = new QWidget;
        stats->setObjectName("Stats");
        QMdiSubWindow *sub = main.mdiArea->addSubWindow(stats);
        sub->show();
        main.mdiArea->setActiveSubWindow(sub);
        QApplication::processEvents();
        return stats;
    }
    void run(const char *name) { ASSERT_TRUE(main.actions().run(name)) << name; }

    // The grid closes with OK; `edit` runs on the active copies first.
    void gridOK(std::function<void(AppState &)> edit = {})
    {
        editors.scheduleGrid = [edit](AppState &a, const GridHandOver &) {
            GridResult r;
            r.eTB = a.TimeBase;
            r.Canceled = false;
            if (edit)
                edit(a);
            return r;
        };
    }
};

TEST(EditorHandOver, LocalTimeBaseRefusesBothEditors)
{
    Frame f;
    f.open("Rotation");
    f.app.TimeBase = 1;
    for (const char *name : {"mnuScheduleGrid", "mnuSleepTable"}) {
        SCOPED_TRACE(name);
        f.ui.expectMessage("Timebase must be \"Base\" or \"Zulu\" to use this function");
        f.run(name);
    }
    EXPECT_TRUE(f.editors.gridHandOvers.empty());
    EXPECT_TRUE(f.editors.intervalCaptions.empty());
}

// What each editor is handed, per time base: the grid's preselected option
// (none under Mission) and the interval editor's caption.
TEST(EditorHandOver, WhatTheEditorsAreHanded)
{
    struct Case
    {
        std::int16_t timeBase;
        int gridOption;
        const char *times;
    } cases[] = {
        {0, 0, "Base"},
        {2, 1, "Zulu"},
        {3, -1, "Base"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeBase);
        Frame f;
        // -530 hundredths: five and a half hours west.
        Schedule *doc = f.open("Rotation", -530);
        f.app.TimeBase = c.timeBase;
        f.run("mnuScheduleGrid");
        ASSERT_EQ(f.editors.gridHandOvers.size(), 1u);
        const GridHandOver &h = f.editors.gridHandOvers[0];
        EXPECT_EQ(h.schedule, doc);
        EXPECT_EQ(h.TB, c.gridOption);
        EXPECT_EQ(h.Caption, "Rotation");
        EXPECT_EQ(h.nDays, 2);
        EXPECT_EQ(h.MaxE, 4320 + 2 * 1440);
        EXPECT_DOUBLE_EQ(h.Date0, DateSerial(2024, 1, 8));
        EXPECT_FLOAT_EQ(h.ZDelta, -5.3f);
        EXPECT_EQ(f.app.ActiveStatus[FirstMinute + 1400], Flag::Asleep)
            << "the active copies hold the minutes";
        EXPECT_FALSE(doc->SchChanged) << "a cancelled grid changes nothing";
        EXPECT_EQ(viewOf(doc).draws, 0);

        f.run("mnuSleepTable");
        ASSERT_EQ(f.editors.intervalCaptions.size(), 1u);
        EXPECT_EQ(f.editors.intervalCaptions[0],
                  std::string("Edit Sleep and Work Intervals: Rotation -- Times are ") + c.times +
                      " times");
    }
}

// OK on the grid without a change and without a time-base switch leaves
// every window as it was: closing the edited one then asks nothing.
TEST(EditorHandOver, GridOkWithoutChangeLeavesEveryWindowUnchanged)
{
    Frame f;
    Schedule *other = f.open("Day");
    Schedule *edited = f.open("Night");
    f.gridOK();
    f.run("mnuScheduleGrid");
    EXPECT_FALSE(edited->SchChanged) << "the same minutes were marked changed";
    EXPECT_FALSE(edited->DisChanged);
    EXPECT_EQ(viewOf(edited).draws, 0);
    EXPECT_FALSE(other->SchChanged);
    EXPECT_FALSE(other->RefreshRequested);
    EXPECT_EQ(viewOf(other).draws, 0);
}

// A switch to Zulu inside the grid redraws the other windows in the new time
// base; their schedules did not change, so they only ask for a refresh at
// their next activation and closing asks nothing about them.
TEST(EditorHandOver, ATimeBaseSwitchInTheGridRedrawsTheOthersUnmarked)
{
    Frame f;
    Schedule *other = f.open("Day");
    Schedule *edited = f.open("Night");
    f.gridOK([](AppState &a) { a.TimeBase = 2; });
    f.run("mnuScheduleGrid");
    EXPECT_EQ(f.app.TimeBase, 2);
    EXPECT_EQ(viewOf(other).draws, 1);
    EXPECT_FALSE(other->SchChanged);
    EXPECT_TRUE(other->RefreshRequested);
    EXPECT_TRUE(edited->SchChanged);
    EXPECT_FALSE(edited->RefreshRequested);
}

// One file open in two windows: the minutes painted in the grid go into the
// window it was opened on only.
TEST(EditorHandOver, TwoWindowsOfOneName)
{
    Frame f;
    Schedule *first = f.open("Night");
    Schedule *second = f.open("Night");
    f.activate(first);
    const std::int32_t ten = FirstMinute + 600; // 10:00 on the first day
    f.gridOK([ten](AppState &a) {
        for (std::int32_t m = ten; m < ten + 60; ++m)
            a.ActiveStatus[m] = Flag::Work;
    });
    f.run("mnuScheduleGrid");
    EXPECT_EQ(first->Status[ten] & Flag::Work, Flag::Work);
    EXPECT_TRUE(first->SchChanged);
    EXPECT_EQ(second->Status[ten] & Flag::Work, 0);
    EXPECT_FALSE(second->SchChanged);
    EXPECT_FALSE(second->RefreshRequested);
    EXPECT_EQ(viewOf(second).draws, 0);
}

// The interval editor's OK with its own time-base switch redraws every
// window; Cancel redraws nothing.
TEST(EditorHandOver, IntervalEditorResult)
{
    Frame f;
    Schedule *other = f.open("Day");
    Schedule *edited = f.open("Night");
    f.run("mnuSleepTable");
    EXPECT_EQ(viewOf(other).draws + viewOf(edited).draws, 0);
    f.editors.intervalEditor = [](Schedule &, const std::string &) {
        IntervalEditorResult r;
        r.Canceled = false;
        r.TimeBaseChanged = true;
        return r;
    };
    f.run("mnuSleepTable");
    EXPECT_EQ(viewOf(other).draws, 1);
    EXPECT_GE(viewOf(edited).draws, 1);
}

// The time-base pop-up: item index to code (Base 0, Zulu 2, Local 1,
// Mission 3), the axis caption, and one redraw walk unless the time base
// stays as it is.
TEST(TimeBasePopup, SetsTheTimeBaseOfEveryWindow)
{
    struct Case
    {
        const char *item;
        std::int16_t code;
        const char *caption;
        int selector; // what each window's selector shows (-1 none)
    } cases[] = {
        {"mnuChangeTB_1", 2, "Zulu", 2},
        {"mnuChangeTB_2", 1, "Local", 1},
        {"mnuChangeTB_3", 3, "Mission", -1},
        {"mnuChangeTB_0", 0, "Base", 0},
    };
    Frame f;
    Schedule *a = f.open("Day");
    Schedule *b = f.open("Night");
    int draws = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        f.run(c.item);
        ++draws;
        EXPECT_EQ(f.app.TimeBase, c.code);
        EXPECT_EQ(f.app.TimeBaseCaption, c.caption);
        for (Schedule *doc : {a, b}) {
            EXPECT_EQ(viewOf(doc).draws, draws);
            EXPECT_EQ(viewOf(doc).selectorEntries.back(), c.selector);
        }
    }
    f.run("mnuChangeTB_0");
    EXPECT_EQ(viewOf(a).draws, draws) << "the time base in force redraws nothing";
}

// Recalculate first takes the values typed into the minute table, in the
// table view or just leaving it.
TEST(Recalculate, TakesTheMinuteTableFirst)
{
    Frame f;
    Schedule *doc = f.open("Night");
    f.run("mRecalc");
    EXPECT_EQ(viewOf(doc).tableTakes, 0) << "nothing was typed";
    for (bool table : {true, false}) {
        viewOf(doc).table = table;
        viewOf(doc).typed = true;
        doc->SchChanged = true;
        f.run("mRecalc");
        EXPECT_FALSE(viewOf(doc).typed) << "table view " << table;
    }
    EXPECT_EQ(viewOf(doc).tableTakes, 2);
}

// Each command on the active schedule does nothing while a statistics window
// is active (Recalculate only disables its button; with no schedule open it
// beeps).
TEST(ScheduleOnlyCommands, DoNothingWithAStatisticsWindowActive)
{
    Frame f;
    Schedule *doc = f.open("Night");
    viewOf(doc).table = true;
    f.activateStats();
    ASSERT_EQ(f.main.activeScheduleWindow(), nullptr);
    for (const char *name : {"mnuScheduleGrid", "mnuSleepTable", "mRecalc", "mImportInfo"}) {
        SCOPED_TRACE(name);
        f.run(name);
    }
    EXPECT_TRUE(f.editors.gridHandOvers.empty());
    EXPECT_TRUE(f.editors.intervalCaptions.empty());
    EXPECT_EQ(viewOf(doc).tableTakes, 0);
    EXPECT_EQ(viewOf(doc).importInfos, 0);
    EXPECT_EQ(viewOf(doc).draws, 0);
    EXPECT_FALSE(doc->SchChanged);
    EXPECT_EQ(f.ui.beeps, 0);
    EXPECT_FALSE(f.main.button(15)->isEnabled());

    f.activate(doc);
    f.run("mImportInfo");
    EXPECT_EQ(viewOf(doc).importInfos, 1);
}

} // namespace
} // namespace quav
