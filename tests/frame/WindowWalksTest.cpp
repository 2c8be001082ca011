// The main window's walks over the open schedule windows: with stand-in
// views that record what each walk asks of them, and with two real windows
// that scroll and move their cursor in step.

#include "frame/MainWindowFixture.h"
#include "frame/StandInWindows.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>

namespace quav {
namespace {

class RecordingView : public ScheduleView
{
public:
    // Starts at -2 because -1 is a real result, the emptied selector; a view that was never asked
    // therefore matches no expectation.
    int selected = -2;
    int draws = 0;
    int fills = 0;
    int peps = 0;
    std::vector<std::string> captions;
    int scrollMax = 0;
    std::pair<int, int> shared{-1, -1};
    std::vector<std::pair<std::int32_t, int>> intervals;
    std::vector<int> stats;
    bool dashboard = false;

    void SelectTimeBase(int index) override { selected = index; }
    void DrawSched() override { ++draws; }
    void FillTable() override { ++fills; }
    void ShowPEp() override { ++peps; }
    void SetCaption(const std::string &text) override { captions.push_back(text); }
    // An input rather than a record: the test sets the maximum this window claims before the walk
    // asks for it.
    int ScrollMax() const override { return scrollMax; }
    void TakeSharedScroll(int max, int value) override { shared = {max, value}; }
    void SetStatInterval(std::int32_t minute, int mode) override
    {
        intervals.emplace_back(minute, mode);
    }
    void DoStats(int mode) override { stats.push_back(mode); }
    void SetDashboardVisible(bool visible) override { dashboard = visible; }
};

class RecordingWindow : public QWidget
{
public:
    explicit RecordingWindow(AppState &app) : doc(app, &view) { setObjectName("Schedule"); }
    // Must stay declared before doc: doc is given its address on construction, and view is then
    // also destroyed after doc.
    RecordingView view;
    Schedule doc;
};

struct WalksWithStandIns : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<Main> main;
    // Borrowed pointers in order of opening; they are not to be used once TearDown has reset main.
    std::vector<RecordingWindow *> windows;

    void SetUp() override
    {
        main = std::make_unique<Main>(app, nullptr, test::standIns<RecordingWindow>(app));
        for (int i = 0; i < 3; ++i) {
            Schedule &doc = main->createScheduleWindow();
            main->showScheduleWindow(doc);
            // Relies on showScheduleWindow making the new window active. Otherwise activeChild
            // would give an earlier window and two indexes would share one view.
            windows.push_back(dynamic_cast<RecordingWindow *>(main->activeChild()));
        }
    }
    void TearDown() override
    {
        // Main holds references into this fixture's state, so it goes first, and events still
        // queued run while app and ui exist.
        main.reset();
        QApplication::processEvents();
    }
    RecordingView &view(int i) { return windows[static_cast<std::size_t>(i)]->view; }
};

TEST_F(WalksWithStandIns, ReDrawSchedulesShowsTheTimeBaseInEverySelector)
{
    // Base, Local and Zulu have entries; Mission empties every selector.
    for (int timeBase : {0, 1, 2, 3}) {
        // Each round adds one draw and one fill: time base 0 leaves the counts at 1, time base 3
        // at 4.
        app.TimeBase = static_cast<std::int16_t>(timeBase);
        main->ReDrawSchedules();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view(i).selected, timeBase == 3 ? -1 : timeBase) << timeBase;
            EXPECT_EQ(view(i).draws, timeBase + 1);
            EXPECT_EQ(view(i).fills, timeBase + 1);
            EXPECT_TRUE(windows[static_cast<std::size_t>(i)]->doc.DisChanged);
        }
    }
    // The emptied selectors do not write back: the time base stays 3 although each view was given
    // -1.
    EXPECT_EQ(app.TimeBase, 3);
    main->FixTB();
    // Four redraws came before, so 5 means FixTB drew once more. The single caption shows that
    // those redraws set none.
    EXPECT_EQ(view(2).draws, 5);
    EXPECT_EQ(view(2).captions, std::vector<std::string>{""});
}

TEST_F(WalksWithStandIns, AdjustScrollGivesEveryWindowTheLargestMaximum)
{
    // Maxima 100 and 340 and a window that fits one page (0).
    view(0).scrollMax = 100;
    view(1).scrollMax = 340;
    view(2).scrollMax = 0;
    // The value is handed on with the maximum, so even the window whose own maximum is 0 gets 340
    // and 96.
    app.ScrollValue = 96;
    main->AdjustScroll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view(i).shared, std::make_pair(340, 96)) << i;
}

TEST_F(WalksWithStandIns, StatisticsIntervalModes)
{
    // Each call stores the minute with its mode and then runs the statistics in that mode, so
    // three calls leave three entries in both lists, in call order.
    main->AdjustStatInterval(5000, 0);
    main->AdjustStatInterval(5060, 1);
    main->AdjustStatInterval(6000, 2);
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::pair<std::int32_t, int>> expect{{5000, 0}, {5060, 1}, {6000, 2}};
        EXPECT_EQ(view(i).intervals, expect);
        EXPECT_EQ(view(i).stats, (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(WalksWithStandIns, DashboardSwitchedTwiceAndCursorWalk)
{
    main->ToggleDashboard();
    EXPECT_TRUE(app.DashOn);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(view(i).dashboard);
        EXPECT_EQ(view(i).peps, 1);
    }
    main->ToggleDashboard();
    EXPECT_FALSE(app.DashOn);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view(i).dashboard);
    main->AdjustPEp(app.CursorMinute);
    // One from the first switch; the second switch and AdjustPEp bring the other two.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view(i).peps, 3);
}

TEST_F(WalksWithStandIns, KillStatFormHidesAndKeepsCounting)
{
    EXPECT_EQ(main->nStatforms(), 0);
    main->KillStatForm("week"); // none: nothing happens
    auto *stats = new QWidget;
    stats->setObjectName("Stats");
    // KillStatForm finds the window by this property, compared case by case: "Week" leaves it
    // shown, "week" hides it.
    stats->setProperty("SchedName", "week");
    QMdiSubWindow *sub = main->mdiArea->addSubWindow(stats);
    sub->show();
    main->KillStatForm("Week"); // exact case only
    EXPECT_FALSE(sub->isHidden());
    main->KillStatForm("week");
    EXPECT_TRUE(sub->isHidden());
    // The window is hidden, not removed from the area, so it still counts.
    EXPECT_EQ(main->nStatforms(), 1);
}

TEST_F(WalksWithStandIns, EventMenusFollowTheCursor)
{
    // The window in front (opened last) has an event at the cursor: Modify
    // Event stands in for Define Event, and the Events button offers it.
    app.CursorMinute = 6000;
    // AdjustPEp runs after each change of EventNumber, so the checks see the menus it leaves. A 0
    // means no event at the cursor.
    windows[2]->doc.EventNumber = 1;
    main->AdjustPEp(app.CursorMinute);
    EXPECT_TRUE(main->item("mModifyEvent")->isVisible());
    EXPECT_FALSE(main->item("mEvent")->isVisible());
    EXPECT_TRUE(main->button(14)->isEnabled());
    // Only a window behind it has one: that one has no say.
    windows[2]->doc.EventNumber = 0;
    windows[0]->doc.EventNumber = 1;
    main->AdjustPEp(app.CursorMinute);
    EXPECT_FALSE(main->item("mModifyEvent")->isVisible());
    EXPECT_TRUE(main->item("mEvent")->isVisible());
    EXPECT_TRUE(main->DefineEventEnabled());
}

struct WalksWithRealWindows : MainWindowFixture
{};

TEST_F(WalksWithRealWindows, TwoWindowsScrollAndMoveTheirCursorInStep)
{
    Schedule *week = newSchedule("week", "7");
    Schedule *month = newSchedule("month", "30");
    ASSERT_NE(week, nullptr);
    ASSERT_NE(month, nullptr);
    view::ScheduleWindow *a = windowOf(week);
    view::ScheduleWindow *b = windowOf(month);
    QApplication::processEvents();
    // A week a page: maxima (14400 - 10080) / 60 = 72 and (47520 - 10080) / 60 = 624.
    main->AdjustScroll();
    EXPECT_EQ(a->HScroll1()->maximum(), 624);
    EXPECT_EQ(b->HScroll1()->maximum(), 624);
    // The week's own maximum is 72, and a scroll bar clamps its value, so 100 is reachable only
    // because AdjustScroll widened the range to 624.
    a->HScroll1()->setValue(100);
    EXPECT_EQ(b->HScroll1()->value(), 100);
    // One scroll step is 60 minutes: 100 * 60 + 1 = 6001, the same in both windows.
    EXPECT_EQ(b->geometry().Dep1, 6001);
    EXPECT_EQ(a->geometry().Dep1, 6001);
    EXPECT_EQ(app.ScrollValue, 100);
    // The cursor: a key in one window moves the line in both.
    app.CursorMinute = 6500;
    main->AdjustPEp(app.CursorMinute);
    // Key 39 moves the cursor on by one minute, 6500 to 6501.
    a->KeyDown(39, 0);
    EXPECT_EQ(app.CursorMinute, 6501);
    // Each window scales the shared minute by its own XInc, so the positions may differ while the
    // minute agrees.
    EXPECT_DOUBLE_EQ(a->CursorX, 6501 * a->geometry().XInc);
    EXPECT_DOUBLE_EQ(b->CursorX, 6501 * b->geometry().XInc);
    // The selector walks every window.
    b->cboAdjustClick(2);
    EXPECT_EQ(app.TimeBase, 2);
    EXPECT_EQ(a->cboAdjust()->currentIndex(), 2);
}

} // namespace
} // namespace quav
