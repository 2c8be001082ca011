// A 40-day and a 7-day schedule open in the real main window, a week a
// page: the shared scroll bar reaches the 40-day schedule's last page, the
// 7-day window's own graph ends after its first page. Whatever the 7-day
// window's keys and pointer do, they take the cursor no further than its
// own last minute and start from the minute its red line shows, so the
// line moves with every key after them; the 40-day window follows the
// shared cursor.

#include "frame/SharedCursorFixture.h"
#include "view/GraphKeyMap.h"

#include <QScrollBar>

namespace quav {
namespace {

using view::Key::End;
using view::Key::PageDown;
using view::Key::PageUp;

// The 7-day schedule's last minute and its last page's first minute.
constexpr std::int32_t WeekEnd = FirstMinute + 7 * 1440 - 1;
constexpr std::int32_t WeekLastPage = FirstMinute;
// The 40-day schedule's last page begins at hour 864.
constexpr std::int32_t FortyLastPage = 864 * 60 + 1;

struct ShorterCase
{
    const char *path;
    void (*act)(struct ShorterScheduleCursor &);
    std::int32_t minute; // where the cursor is afterwards
};

void PrintTo(const ShorterCase &c, std::ostream *os)
{
    *os << c.path;
}

struct ShorterScheduleCursor : SharedCursorFixture, ::testing::WithParamInterface<ShorterCase>
{
    Schedule *forty = nullptr;
    Schedule *week = nullptr;

    void SetUp() override
    {
        SharedCursorFixture::SetUp();
        app.DisplaySpanHours = 168;
        forty = newSchedule("forty", "40");
        week = newSchedule("week", "7");
        ASSERT_NE(forty, nullptr);
        ASSERT_NE(week, nullptr);
        // A scroll of the 40-day window gives every scroll bar its range.
        scrollForty(80);
        scrollForty(72);
        ASSERT_EQ(bar(week)->maximum(), 864);
        backTo(week);
        week->MoveSharedCursor(FirstMinute + 600);
        ASSERT_NO_FATAL_FAILURE(expectInLine("before"));
    }

    QScrollBar *bar(Schedule *doc) { return windowOf(doc)->HScroll1(); }
    // The 40-day window's scroll bar dragged to hour h; the 7-day window
    // follows the shared scroll, past its own end when h is beyond it.
    void scrollForty(int h)
    {
        bar(forty)->setValue(h);
        QApplication::processEvents();
    }
    void key(Schedule *doc, int code, int shift = 0)
    {
        backTo(doc);
        windowOf(doc)->KeyDown(code, shift);
        QApplication::processEvents();
    }
    // End in the 40-day window: the cursor on its last page, beyond the
    // 7-day schedule's end.
    void cursorBeyondTheWeek()
    {
        key(forty, End);
        ASSERT_EQ(app.CursorMinute, FortyLastPage);
    }
    // A press of the left button at minute m of the 7-day window's surface
    // (on its page, wherever that lies), and its release or a move with it.
    void pointerAt(std::int32_t m, bool drag)
    {
        backTo(week);
        view::ScheduleWindow *w = windowOf(week);
        const double x = m * w->geometry().XInc;
        const double y = w->geometry().PlotTop + 300;
        if (drag) {
            // A drag goes on from a press that turned no page.
            w->PageTurned = false;
            w->DisplayMouseMove(Qt::LeftButton, 0, x, y);
        } else {
            w->DisplayMouseDown(Qt::LeftButton, 0, x, y);
            w->DisplayMouseUp(Qt::LeftButton, 0, x, y);
        }
        QApplication::processEvents();
    }
};

TEST_P(ShorterScheduleCursor, KeysAndPointerKeepTheCursorWhereTheShorterWindowShowsIt)
{
    const ShorterCase &c = GetParam();
    c.act(*this);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(app.CursorMinute, c.minute);
    expectInLine("after");
    // The next key pressed in the 7-day window moves its line: Shift+H to
    // the hour before the minute the line shows.
    const std::int32_t shown = std::min(c.minute, WeekEnd);
    key(week, 'H', 1);
    EXPECT_EQ(app.CursorMinute, (shown - 2) / 60 * 60 + 1);
    expectInLine("after Shift+H");
}

const ShorterCase Cases[] = {
    {"End in the 7-day window", [](ShorterScheduleCursor &t) { t.key(t.week, End); }, WeekLastPage},
    {"PgDn on the 7-day window's last page",
     [](ShorterScheduleCursor &t) { t.key(t.week, PageDown); }, WeekLastPage},
    {"PgDn while the 7-day window shows a page past its end",
     [](ShorterScheduleCursor &t) {
         t.scrollForty(500);
         t.key(t.week, PageDown);
     },
     WeekLastPage},
    {"PgUp while the 7-day window shows a page past its end",
     [](ShorterScheduleCursor &t) {
         t.scrollForty(500);
         t.key(t.week, PageUp);
     },
     WeekLastPage},
    {"a click on the 7-day window's page past its end",
     [](ShorterScheduleCursor &t) {
         t.scrollForty(500);
         t.pointerAt(500 * 60 + 300, false);
     },
     WeekEnd},
    {"a drag on the 7-day window's page past its end",
     [](ShorterScheduleCursor &t) {
         t.scrollForty(500);
         t.pointerAt(500 * 60 + 300, true);
     },
     WeekEnd},
    {"J in the 7-day window with the cursor beyond its end",
     [](ShorterScheduleCursor &t) {
         t.cursorBeyondTheWeek();
         t.key(t.week, 'J');
         EXPECT_EQ(t.bar(t.week)->value(), 72) << "the 7-day window's own last page";
     },
     FortyLastPage},
    {"Shift+H in the 7-day window with the cursor beyond its end",
     [](ShorterScheduleCursor &t) {
         t.cursorBeyondTheWeek();
         t.key(t.week, 'H', 1);
     },
     WeekEnd - 59},
    {"End in the 40-day window: the 7-day window shows its last minute",
     [](ShorterScheduleCursor &t) {
         t.cursorBeyondTheWeek();
         EXPECT_EQ(t.windowOf(t.week)->geometry().Dep1, WeekLastPage)
             << "the 7-day window's last page, flush with its end";
     },
     FortyLastPage},
};

INSTANTIATE_TEST_SUITE_P(Paths, ShorterScheduleCursor, ::testing::ValuesIn(Cases));

} // namespace
} // namespace quav
