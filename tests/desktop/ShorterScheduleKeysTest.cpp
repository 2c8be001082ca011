// A 40-day and a 7-day schedule open side by side, a week a page, the 40-day
// window paged once so that the shared scroll bar reaches its last page. End
// in the 7-day window takes the cursor to the first minute of that window's
// own last page, and every key pressed there afterwards moves the red line
// the user sees; End in the 40-day window puts the cursor beyond the 7-day
// schedule's end, its line at its last minute, and the keys of the 7-day
// window go on from that line. Everything is typed and clicked through the
// X server, on the large screen and on two monitors.

#include "core/Schedule.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quav::desktop {
namespace {

// The 7-day schedule's last minute, the first minute of its last page and
// of the 40-day schedule's last page (hour 864).
constexpr std::int32_t WeekEnd = FirstMinute + 7 * 1440 - 1;
constexpr std::int32_t WeekLastPage = FirstMinute;
constexpr std::int32_t FortyLastPage = 864 * 60 + 1;

template <class Screen> class ShorterSchedule : public StartedOn<Screen>
{
protected:
    view::ScheduleWindow *forty = nullptr;
    view::ScheduleWindow *week = nullptr;

    void SetUp() override
    {
        StartedOn<Screen>::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
            return;
        DesktopProgram &p = this->p;
        forty = p.newFromFileMenu("forty", "40");
        ASSERT_NE(forty, nullptr);
        week = p.newFromFileMenu("week", "7");
        ASSERT_NE(week, nullptr);
        ASSERT_NO_FATAL_FAILURE(this->sideBySide(forty, week));
        ASSERT_EQ(forty->geometry().PrintSpan, 168 * 60);
        // PgDn and Home in the 40-day window: every scroll bar takes its
        // range.
        ASSERT_NO_FATAL_FAILURE(this->clickGraph(forty));
        ASSERT_TRUE(TypeKey(Qt::Key_PageDown));
        ASSERT_TRUE(TypeKey(Qt::Key_Home));
        ASSERT_TRUE(WaitUntil([&] { return week->HScroll1()->maximum() == 864; }, 5000))
            << "the 7-day window's scroll bar reaches hour " << week->HScroll1()->maximum();
    }

    // The column of the 7-day window's graph where its red line stands, and
    // where it would show minute m.
    int lineX() const
    {
        return static_cast<int>(
            std::floor((week->CursorX + week->placement().displayLeft) / week->tppX()));
    }

    // A key typed into the window in front: the cursor goes to `minute`, and
    // the 7-day window's line stands there, on its page.
    void typeAndSee(const char *what, Qt::Key key, Qt::KeyboardModifiers mods, std::int32_t minute)
    {
        SCOPED_TRACE(what);
        DesktopProgram &p = this->p;
        ASSERT_TRUE(TypeKey(key, mods));
        ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == minute; }, 5000))
            << "the cursor is at minute " << p.app.CursorMinute << ", not " << minute;
        ASSERT_TRUE(test::RunPendingEvents());
        const view::GraphGeometry &g = week->geometry();
        const std::int32_t shown = std::min(minute, WeekEnd);
        EXPECT_LE(g.Dep1, shown);
        EXPECT_LT(shown, g.Dep1 + g.PrintSpan) << "the 7-day window's page does not hold it";
        EXPECT_TRUE(week->cursorLineVisible());
        // The last minute's line stands a pixel inside the graph's end.
        EXPECT_LE(std::abs(lineX() - MinuteX(week, shown)), 2)
            << "the line at x " << lineX() << ", minute " << shown << " at x "
            << MinuteX(week, shown);
    }

    void keysGoWhereTheLineShows()
    {
        DesktopProgram &p = this->p;
        ASSERT_NO_FATAL_FAILURE(this->clickGraph(week));
        typeAndSee("End in the 7-day window", Qt::Key_End, Qt::NoModifier, WeekLastPage);
        typeAndSee("then Right", Qt::Key_Right, Qt::NoModifier, WeekLastPage + 1);
        typeAndSee("then Shift+H", Qt::Key_H, Qt::ShiftModifier, WeekLastPage);
        typeAndSee("Shift+H once more, onto the page before", Qt::Key_H, Qt::ShiftModifier,
                   WeekLastPage - 60);
        typeAndSee("then PgDn", Qt::Key_PageDown, Qt::NoModifier, WeekLastPage);
        typeAndSee("End once more", Qt::Key_End, Qt::NoModifier, WeekLastPage);

        // End in the 40-day window: the cursor lies beyond the 7-day
        // schedule, whose line stands at its last minute.
        ASSERT_NO_FATAL_FAILURE(this->titleBarClick(forty));
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::focusWidget() == forty->Display(); }, 5000))
            << "the 40-day graph has not the keyboard focus";
        typeAndSee("End in the 40-day window", Qt::Key_End, Qt::NoModifier, FortyLastPage);
        EXPECT_EQ(week->geometry().Dep1, WeekLastPage) << "the 7-day window's last page";

        // The 7-day window's keys go on from its line.
        ASSERT_NO_FATAL_FAILURE(this->titleBarClick(week));
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == week->Display(); }, 5000))
            << "the 7-day graph has not the keyboard focus";
        ASSERT_EQ(p.app.CursorMinute, FortyLastPage);
        typeAndSee("Left in the 7-day window", Qt::Key_Left, Qt::NoModifier, WeekEnd - 1);
        typeAndSee("then Shift+H", Qt::Key_H, Qt::ShiftModifier, WeekEnd - 59);
        typeAndSee("then Right", Qt::Key_Right, Qt::NoModifier, WeekEnd - 58);
    }
};

using ShorterScheduleKeys = ShorterSchedule<DesktopTest>;
using TwoMonitorsShorterScheduleKeys = ShorterSchedule<TwoMonitorsTest>;

TEST_F(ShorterScheduleKeys, EndInTheShorterWindowKeepsTheKeysMovingItsLine)
{
    keysGoWhereTheLineShows();
}

TEST_F(TwoMonitorsShorterScheduleKeys, EndInTheShorterWindowKeepsTheKeysMovingItsLine)
{
    keysGoWhereTheLineShows();
}

} // namespace
} // namespace quav::desktop
