// The one cursor of all schedule windows after a second file opens: the
// cursor put on the first week's second night with the pointer, then Ctrl+O
// opens another week, which sets the cursor to the first minute of the
// schedule. The first window, brought back with a click on its title bar,
// shows that minute too (its red line and its caption), and → moves on from
// there. Everything is done with the X server's pointer and keyboard.

#include "core/Schedule.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace quav::desktop {
namespace {

// 03:00 on the second day of the week.
constexpr std::int32_t SecondNight = FirstMinute + 1440 + 3 * 60;

class SharedCursor : public StartedOnDesktop
{
protected:
    // The minute the window's red line stands at, to the pixel.
    static bool lineAt(view::ScheduleWindow *w, std::int32_t minute)
    {
        return w->cursorLineVisible() && std::abs(MinuteX(w, minute) - lineX(w)) <= 1;
    }
    static int lineX(view::ScheduleWindow *w)
    {
        return static_cast<int>(std::floor((w->CursorX + w->placement().displayLeft) / w->tppX()));
    }
};

TEST_F(SharedCursor, AWindowBehindShowsTheCursorAFileOpenedElsewhereSet)
{
    view::ScheduleWindow *north = p.openFromFileMenu(p.writeWeek("north.qsc"));
    ASSERT_NE(north, nullptr);
    QWidget *display = north->Display();
    ASSERT_TRUE(ClickOn(display, QPoint(MinuteX(north, SecondNight), display->height() / 2)))
        << LastClickReport();
    ASSERT_TRUE(WaitUntil([&] { return std::abs(p.app.CursorMinute - SecondNight) < 30; }, 5000))
        << "the cursor is at minute " << p.app.CursorMinute;
    ASSERT_TRUE(lineAt(north, p.app.CursorMinute));

    // Ctrl+O, the other week picked in the (scripted) file dialog.
    p.ui.script.expectOpenFile({p.writeWeek("south.qsc")});
    ASSERT_TRUE(TypeKey(Qt::Key_O, Qt::ControlModifier));
    view::ScheduleWindow *south = p.waitForScheduleWindow(2);
    ASSERT_NE(south, nullptr);
    ASSERT_TRUE(p.settle(south));
    ASSERT_EQ(p.app.CursorMinute, FirstMinute);

    ASSERT_NO_FATAL_FAILURE(titleBarClick(north));
    for (view::ScheduleWindow *w : {north, south}) {
        SCOPED_TRACE(w->doc().SchedName);
        EXPECT_TRUE(lineAt(w, FirstMinute)) << "the line at x " << lineX(w) << ", minute "
                                            << FirstMinute << " at x " << MinuteX(w, FirstMinute);
        EXPECT_TRUE(w->windowTitle().contains(": 00:00 S")) << w->windowTitle().toStdString();
    }

    // → moves the cursor of every window one minute on from the minute shown.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == north->Display(); }, 5000))
        << "the graph has not the keyboard focus";
    ASSERT_TRUE(TypeKey(Qt::Key_Right));
    ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == FirstMinute + 1; }, 5000))
        << "the cursor is at minute " << p.app.CursorMinute;
    EXPECT_TRUE(north->windowTitle().contains(": 00:01 S")) << north->windowTitle().toStdString();
    EXPECT_TRUE(lineAt(north, FirstMinute + 1));
}

} // namespace
} // namespace quav::desktop
