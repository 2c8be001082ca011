// The page follows the cursor however far a key moves it: the week zoomed in
// twice (42 hours a page), Home puts the cursor at the lead-in's first
// minute, then E jumps to the first waypoint, on day 3 at 08:00, three pages
// on. The page shows that minute: the red line stands there, the caption
// reads it, the event panel describes the waypoint and the Edit menu offers
// to change it, not to define one. → then moves the line one minute, as the
// caption. Everything is done with the X server's pointer and keyboard.

#include "core/Schedule.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"
#include "view/EventPanel.h"

#include <QApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

namespace quav::desktop {
namespace {

// 08:00 on the third day of the week, the first waypoint.
constexpr std::int32_t FirstWaypoint = FirstMinute + 2 * 1440 + 8 * 60;

class FarEventKey : public WeekClickedOnDesktop
{
protected:
    // The minute the window's red line stands at, to the pixel, on the
    // part of the page the window shows.
    bool lineAt(std::int32_t minute)
    {
        const int x = lineX();
        return w->cursorLineVisible() && std::abs(MinuteX(w, minute) - x) <= 1 && x >= 0 &&
               x < w->fDisplay()->width();
    }
    int lineX()
    {
        return static_cast<int>(std::floor((w->CursorX + w->placement().displayLeft) / w->tppX()));
    }
    void zoomIn()
    {
        QWidget *button = p.main().Toolbar->widgetForAction(p.main().button(17));
        const std::int32_t span = p.app.DisplaySpanHours;
        ASSERT_TRUE(ClickOn(button, button->rect().center())) << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return p.app.DisplaySpanHours == span / 2; }, 5000));
        ASSERT_TRUE(p.settle(w));
    }
};

TEST_F(FarEventKey, ThePageShowsTheEventTheKeyJumpedTo)
{
    ASSERT_NO_FATAL_FAILURE(zoomIn());
    ASSERT_NO_FATAL_FAILURE(zoomIn());
    ASSERT_EQ(p.app.DisplaySpanHours, 42);
    ASSERT_NO_FATAL_FAILURE(clickGraph(w));

    ASSERT_TRUE(TypeKey(Qt::Key_Home));
    ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == 1; }, 5000))
        << "the cursor is at minute " << p.app.CursorMinute;
    ASSERT_TRUE(TypeKey(Qt::Key_E));
    ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == FirstWaypoint; }, 5000))
        << "the cursor is at minute " << p.app.CursorMinute;
    ASSERT_TRUE(test::RunPendingEvents());

    EXPECT_TRUE(lineAt(FirstWaypoint))
        << "the line at x " << lineX() << ", the waypoint at x " << MinuteX(w, FirstWaypoint);
    EXPECT_TRUE(w->windowTitle().contains(": 08:00")) << w->windowTitle().toStdString();
    EXPECT_EQ(w->doc().EventNumber, 1);
    EXPECT_TRUE(w->EventProperties()->isVisible()) << "no panel for the waypoint at the line";
    EXPECT_TRUE(p.main().item("mModifyEvent")->isVisible());
    EXPECT_FALSE(p.main().item("mEvent")->isVisible());

    // → moves the line with the caption, one minute.
    ASSERT_TRUE(TypeKey(Qt::Key_Right));
    ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == FirstWaypoint + 1; }, 5000))
        << "the cursor is at minute " << p.app.CursorMinute;
    ASSERT_TRUE(test::RunPendingEvents());
    EXPECT_TRUE(lineAt(FirstWaypoint + 1))
        << "the line at x " << lineX() << ", the minute at x " << MinuteX(w, FirstWaypoint + 1);
    EXPECT_TRUE(w->windowTitle().contains(": 08:01")) << w->windowTitle().toStdString();
    EXPECT_FALSE(p.main().item("mModifyEvent")->isVisible());
    EXPECT_TRUE(p.main().item("mEvent")->isVisible());
}

} // namespace
} // namespace quav::desktop
