// Edit > Change Sleep Environment opens the sleep environment picker where
// the planner is looking: at the cursor line of the schedule window, its top
// level with that window's top; near the main window's right edge it keeps
// ten pixels inside that edge. The planner puts the cursor on a night with a
// click on the graph and chooses the command from the menu bar, through the
// X server; what is checked is the picker's frame as the window manager
// shows it.

#include "core/Schedule.h"
#include "desktop/GraphMarkers.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"
#include "support/gui/ModalDialogs.h"

#include <QMdiSubWindow>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace quav::desktop {
namespace {

using SleepEnvironmentPickerPlace = WeekOnDesktop;

TEST_F(SleepEnvironmentPickerPlace, OpensAtTheCursorLineBelowTheWindowsTop)
{
    // The week's window over the whole area, its page as wide as it can be.
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    sub->showMaximized();
    ASSERT_TRUE(p.settle(w));
    QWidget *display = w->Display();
    // 03:00 of each night of the week, and where its column lies on the page.
    struct Night
    {
        std::int32_t minute;
        int x;
    };
    std::optional<Night> middle, right;
    for (int day = 0; day < 7; ++day) {
        const std::int32_t minute = FirstMinute + day * 1440 + 3 * 60;
        const int x = MinuteX(w, minute);
        if (x < 0 || x >= display->width())
            continue;
        if (!middle ||
            std::abs(x - display->width() / 3) < std::abs(middle->x - display->width() / 3))
            middle = Night{minute, x};
        if (!right || x > right->x)
            right = Night{minute, x};
    }
    ASSERT_TRUE(middle && right) << "no night on the page";
    const QRect mainFrame = *FrameOnScreen(&p.main());
    const int mainRight = mainFrame.x() + mainFrame.width();

    struct Case
    {
        const char *what;
        Night night;
        // The picker reaches past the main window's right edge less ten
        // pixels at the line: it is kept inside.
        bool keptInside;
    };
    const Case cases[] = {{"a night a third across the page", *middle, false},
                          {"the night furthest right on the page", *right, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ClickOn(display, QPoint(c.night.x, display->height() / 2)))
            << LastClickReport();
        ASSERT_TRUE(
            WaitUntil([&] { return std::abs(p.app.CursorMinute - c.night.minute) < 30; }, 5000))
            << "the cursor is at minute " << p.app.CursorMinute;
        ASSERT_TRUE(test::RunPendingEvents());
        ASSERT_NE(w->doc().Status[p.app.CursorMinute] & Flag::Asleep, 0);
        const int line = display->mapToGlobal(QPoint(MinuteX(w, p.app.CursorMinute), 0)).x();
        const int top = sub->mapToGlobal(QPoint(0, 0)).y();
        std::optional<QRect> frame;
        const bool shown = p.whenShown(
            "SQ", [this] { ChooseFromMenuBar(p.main(), "mEdit", "mnuChangeSleep"); },
            [&](QWidget *picker) {
                frame = FrameOnScreen(picker);
                test::closeModalDialogs();
            });
        ASSERT_TRUE(shown) << "the picker did not open";
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->top(), top) << rectText(*frame);
        if (c.keptInside) {
            ASSERT_GT(line + frame->width(), mainRight - 10) << "the line is not near the edge";
            // Its right edge ten pixels inside the main window's, as far as
            // the picker's side borders go.
            EXPECT_NEAR(frame->x() + frame->width(), mainRight - 10, 2) << rectText(*frame);
        } else {
            // At the line's column (the graph rounds the minute's place).
            EXPECT_NEAR(frame->x(), line, 1) << rectText(*frame) << ", line at " << line;
        }
    }
}

} // namespace
} // namespace quav::desktop
