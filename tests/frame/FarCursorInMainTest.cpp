// The cursor moved further than a page, in the real main window with three
// schedules at different zooms and pages: every window turns as many pages
// as the cursor needs, so its red line stands at the cursor (at its last
// minute for a shorter schedule), and its caption, event panel, sleep state
// and menus read that minute. The sleep commands of the window in front act
// on the run under its line.

#include "frame/ScheduleCommands.h"
#include "frame/SharedCursorFixture.h"
#include "support/core/FrankfurtPlan.h"
#include "support/gui/ShownDialogs.h"
#include "view/ScheduleHooks.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace quav {
namespace {

using test::closeWith;
using test::dialogUp;
using test::in;

constexpr std::int32_t Day(int day, int hour)
{
    return FirstMinute + (day - 1) * 1440 + hour * 60;
}

// Noon of the first day, awake in every schedule.
constexpr std::int32_t Start = Day(1, 12);

// Every schedule sleeps each night from 23:00 to 07:00 in a fair place,
// lead-in included, up to its last minute.
constexpr std::int16_t Fair = 8;
constexpr std::int16_t Good = 4;

struct Night
{
    std::int32_t first = 0, last = 0;
};

// The night that holds minute m, as the schedules are laid out: from 23:00
// of the day before to 06:59.
Night nightOf(std::int32_t m)
{
    const std::int32_t day = static_cast<std::int32_t>(
        std::floor((m - FirstMinute + 60) / 1440.0)); // 0 for the night into day 1
    return {FirstMinute + day * 1440 - 60, FirstMinute + day * 1440 + 419};
}

struct FarCase
{
    const char *path;
    void (*act)(struct ThreeSchedules &);
    std::int32_t minute; // where the cursor is afterwards
    const char *time;    // the time the captions read there
};

void PrintTo(const FarCase &c, std::ostream *os)
{
    *os << c.path;
}

struct ThreeSchedules : SharedCursorFixture
{
    Schedule *two = nullptr;    // 14 days at a day a page
    Schedule *one = nullptr;    // 7 days at two days a page
    Schedule *short_ = nullptr; // 2 days, whole on its page

    void SetUp() override
    {
        SharedCursorFixture::SetUp();
        ScheduleCommands::Install(*main);
        app.DisplaySpanHours = 24;
        two = newSchedule("fortnight", "14");
        app.DisplaySpanHours = 48;
        one = newSchedule("week", "7");
        app.DisplaySpanHours = 168;
        short_ = newSchedule("weekend", "2");
        ASSERT_NE(two, nullptr);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(short_, nullptr);
        for (Schedule *doc : {two, one, short_}) {
            for (std::int32_t m = 1; m <= doc->MaxE; ++m) {
                const Night n = nightOf(m);
                const bool asleep = m >= n.first && m <= n.last;
                doc->Status[m] =
                    static_cast<std::int16_t>((doc->Status[m] & ~(Flag::Asleep | Flag::EnvMask)) |
                                              (asleep ? Flag::Asleep | Fair : 0));
            }
        }
        ASSERT_EQ(windowOf(two)->geometry().PrintSpan, 1440);
        ASSERT_EQ(windowOf(one)->geometry().PrintSpan, 2880);
        ASSERT_GE(windowOf(short_)->geometry().PrintSpan, short_->MaxE);
        backTo(two);
        two->MoveSharedCursor(Start);
        ASSERT_NO_FATAL_FAILURE(expectInLine("before"));
    }
    // The fortnight's scroll bar dragged to hour 300 (day 10 at noon): the
    // week follows the shared scroll to the same hour, past its own end;
    // the weekend stays on its one page.
    void scrollFar()
    {
        windowOf(two)->HScroll1()->setValue(300);
        QApplication::processEvents();
        ASSERT_EQ(windowOf(two)->geometry().Dep1, 18001);
        ASSERT_EQ(windowOf(one)->geometry().Dep1, 18001);
    }

    // The sleep commands of each window in front: a new environment for the
    // night under its line, then that night deleted; the nights beside it
    // stay as they were.
    void expectSleepCommandsActUnderTheLine()
    {
        for (Schedule *doc : {two, one, short_}) {
            SCOPED_TRACE(doc->SchedName);
            const std::int32_t m = std::min(app.CursorMinute, doc->MaxE);
            if (!(doc->Status[m] & Flag::Asleep))
                continue;
            backTo(doc);
            // The schedule's last minute itself is never changed.
            const Night n = nightOf(m);
            const std::int32_t last = std::min(n.last, doc->MaxE - 1);
            const std::int32_t before = n.first - 1440; // the night before
            const bool beforeAsleep = before >= 1 && (doc->Status[before] & Flag::Asleep);

            QTimer::singleShot(0, [] {
                QWidget *sq = dialogUp("SQ");
                if (!sq)
                    return;
                if (auto *good = in<QRadioButton>(sq, "optSQ_1"))
                    good->setChecked(true);
                closeWith(sq, "cmdOK");
            });
            doc->SchChanged = false;
            main->item("mnuChangeSleep")->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(doc->SchChanged);
            for (std::int32_t k = n.first; k <= last; ++k)
                ASSERT_EQ(doc->Status[k] & (Flag::Asleep | Flag::EnvMask), Flag::Asleep | Good)
                    << "minute " << k;
            EXPECT_FALSE(doc->Status[n.first - 1] & Flag::Asleep);
            if (beforeAsleep)
                EXPECT_EQ(doc->Status[before] & Flag::EnvMask, Fair);

            ui.expectMessage("Are you sure you want to delete this sleep interval?",
                             platform::Answer::Yes);
            main->item("mnuDeleteSleep")->trigger();
            QApplication::processEvents();
            for (std::int32_t k = n.first; k <= last; ++k)
                ASSERT_FALSE(doc->Status[k] & Flag::Asleep) << "minute " << k;
            if (beforeAsleep)
                EXPECT_TRUE(doc->Status[before] & Flag::Asleep);
            if (last + 1 < doc->MaxE)
                EXPECT_FALSE(doc->Status[last + 1] & Flag::Asleep);
            EXPECT_TRUE(ui.allAnswered());
        }
    }
};

struct FarCursorInMain : ThreeSchedules, ::testing::WithParamInterface<FarCase>
{};

TEST_P(FarCursorInMain, EveryWindowShowsAndActsOnTheCursorMinute)
{
    const FarCase &c = GetParam();
    c.act(*this);
    expectEveryWindowAt(c.minute, c.time);
    if (HasFatalFailure())
        return;
    expectSleepCommandsActUnderTheLine();
}

const FarCase Cases[] = {
    {"a click in the weekend while the others show day 10",
     [](ThreeSchedules &t) {
         t.scrollFar();
         view::ScheduleWindow *w = t.windowOf(t.short_);
         t.backTo(t.short_);
         const double x = Day(2, 3) * w->geometry().XInc;
         const double y = w->geometry().PlotTop + 10;
         w->DisplayMouseDown(Qt::LeftButton, 0, x, y);
         w->DisplayMouseUp(Qt::LeftButton, 0, x, y);
     },
     Day(2, 3), "03:00"},
    {"E to an event eleven days ahead",
     [](ThreeSchedules &t) {
         t.addEvent(t.two, Day(1, 2), EventKind::Critical);
         t.addEvent(t.two, Day(12, 3), EventKind::Critical);
         t.windowOf(t.two)->KeyDown('E', 0);
     },
     Day(12, 3), "03:00"},
    {"Shift+E to an event eleven days back",
     [](ThreeSchedules &t) {
         t.addEvent(t.two, Day(1, 2), EventKind::Critical);
         t.addEvent(t.two, Day(12, 3), EventKind::Critical);
         t.scrollFar();
         t.two->MoveSharedCursor(Day(12, 2));
         t.windowOf(t.two)->KeyDown('E', 1);
     },
     Day(1, 2), "02:00"},
    {"Define Event at day 10", [](ThreeSchedules &t) { t.trigger("mEvent", 10, "03:00"); },
     Day(10, 3), "03:00"},
    {"Define Event in the weekend while the cursor stands beyond its end",
     [](ThreeSchedules &t) {
         t.two->MoveSharedCursor(Day(5, 3));
         t.backTo(t.short_);
         t.trigger("mEvent", 0, nullptr);
         ASSERT_EQ(t.short_->Header.EventCount, 1);
     },
     Day(2, 23) + 59, "23:59"},
    {"a waypoint moved to day 11 by Edit event properties",
     [](ThreeSchedules &t) {
         t.addEvent(t.two, Start, EventKind::Waypoint);
         t.two->ShowSharedCursor();
         t.trigger("mEditEventProperties", 11, "04:00");
     },
     Day(11, 4), "04:00"},
    {"File > Open while the others show day 10",
     [](ThreeSchedules &t) {
         t.scrollFar();
         t.two->MoveSharedCursor(Day(10, 14));
         const std::string path = t.dir.file("work/plan.qxm");
         test::writeFile(path, test::FrankfurtBriefingPlan);
         t.app.PendingOpenFile = path;
         t.commands().mOpen_Click();
         ASSERT_EQ(t.windows().size(), 4u);
         t.activate(t.windows().back());
     },
     FirstMinute, "00:00"},
};

INSTANTIATE_TEST_SUITE_P(Paths, FarCursorInMain, ::testing::ValuesIn(Cases));

// Counts the cursor placings of a window: each one hides the dashboard until
// the cursor rests.
class CountingHooks : public view::ScheduleHooks
{
public:
    using ScheduleHooks::ScheduleHooks;
    int hidden = 0;
    void SetDashboardVisible(bool visible) override
    {
        if (!visible)
            ++hidden;
        ScheduleHooks::SetDashboardVisible(visible);
    }
};

// Opening a schedule moves the cursor once: every open window is placed at
// the new schedule's first minute once. A file that cannot be read leaves
// the cursor, and every window, where they were.
TEST_F(ThreeSchedules, OpenPlacesEveryWindowOnceAndAFailedOpenNone)
{
    std::vector<CountingHooks *> counts;
    for (Schedule *doc : {two, one, short_}) {
        auto hooks = std::make_unique<CountingHooks>(*windowOf(doc));
        counts.push_back(hooks.get());
        windowOf(doc)->setHooks(std::move(hooks));
    }
    two->MoveSharedCursor(Day(3, 5));
    for (CountingHooks *c : counts)
        c->hidden = 0;

    const std::string broken = dir.file("work/broken.qxm");
    test::writeFile(broken, std::string(test::FrankfurtBriefingPlan).substr(0, 300));
    app.PendingOpenFile = broken;
    ui.expectMessage("broken.qxm");
    commands().mOpen_Click();
    QApplication::processEvents();
    EXPECT_TRUE(ui.allAnswered());
    ASSERT_EQ(windows().size(), 3u);
    EXPECT_EQ(app.CursorMinute, Day(3, 5));
    for (CountingHooks *c : counts)
        EXPECT_EQ(c->hidden, 0);
    expectInLine("after a failed open");

    const std::string path = dir.file("work/plan.qxm");
    test::writeFile(path, test::FrankfurtBriefingPlan);
    app.PendingOpenFile = path;
    commands().mOpen_Click();
    QApplication::processEvents();
    ASSERT_EQ(windows().size(), 4u);
    EXPECT_EQ(app.CursorMinute, FirstMinute);
    for (CountingHooks *c : counts)
        EXPECT_EQ(c->hidden, 1);
    expectInLine("after the open");
}

} // namespace
} // namespace quav
