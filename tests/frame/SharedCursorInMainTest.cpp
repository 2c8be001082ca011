// One cursor for all schedule windows, in the real main window: whatever
// moves it (a file opened, a schedule made with New, a recording imported,
// an event defined elsewhere, a waypoint moved, events deleted) brings every
// open window in line, as a key or click does. Each window's red line,
// caption, event and sleep state read the minute its commands act on, and
// so do the menus whichever window comes to the front.

#include "frame/SharedCursorFixture.h"
#include "support/core/FrankfurtPlan.h"

namespace quav {
namespace {

constexpr std::int32_t Day(int day, int hour)
{
    return FirstMinute + (day - 1) * 1440 + hour * 60;
}

// 03:00 of the second day, where the first schedule sleeps and the second
// does not.
constexpr std::int32_t Start = Day(2, 3);

struct SharedCursorCase
{
    const char *path;
    void (*act)(struct SharedCursorInMain &);
    std::int32_t minute; // where the cursor is afterwards
    const char *time;    // the time the captions read there
};

void PrintTo(const SharedCursorCase &c, std::ostream *os)
{
    *os << c.path;
}

struct SharedCursorInMain : SharedCursorFixture, ::testing::WithParamInterface<SharedCursorCase>
{
    Schedule *first = nullptr;
    Schedule *second = nullptr;

    void SetUp() override
    {
        SharedCursorFixture::SetUp();
        // A page holds a week and its lead-in: every line stands at its
        // minute.
        app.DisplaySpanHours = 10 * 24;
        first = newSchedule("first", "7");
        second = newSchedule("second", "7");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (std::int32_t m = Day(2, 1); m < Day(2, 6); ++m)
            first->Status[m] = static_cast<std::int16_t>(first->Status[m] | Flag::Asleep);
        backTo(first);
        // A click on the first window's graph at 03:00 of day 2.
        first->MoveSharedCursor(Start);
        ASSERT_NO_FATAL_FAILURE(expectInLine("before"));
    }
};

TEST_P(SharedCursorInMain, EveryWindowShowsTheMinuteItsCommandsActOn)
{
    const SharedCursorCase &c = GetParam();
    c.act(*this);
    expectEveryWindowAt(c.minute, c.time);
}

const SharedCursorCase Cases[] = {
    {"File > Open",
     [](SharedCursorInMain &t) {
         const std::string path = t.dir.file("work/plan.qxm");
         test::writeFile(path, test::FrankfurtBriefingPlan);
         t.app.PendingOpenFile = path;
         t.commands().mOpen_Click();
         ASSERT_EQ(t.windows().size(), 3u);
         t.activate(t.windows().back());
     },
     FirstMinute, "00:00"},
    {"File > New", [](SharedCursorInMain &t) { ASSERT_NE(t.newSchedule("third", "3"), nullptr); },
     Start, "03:00"},
    {"a recording imported",
     [](SharedCursorInMain &t) {
         const std::string file = t.dir.file("work/night.ebe");
         test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
         test::answerModal("cmdImportOK");
         t.main->dropFile(file);
         ASSERT_EQ(t.windows().size(), 3u);
         t.activate(t.windows().back());
     },
     Start, "03:00"},
    {"an event defined at another time",
     [](SharedCursorInMain &t) { t.trigger("mEvent", 0, "12:00"); }, Day(2, 12), "12:00"},
    {"a waypoint moved by Edit event properties",
     [](SharedCursorInMain &t) {
         t.addEvent(t.first, Start, EventKind::Waypoint);
         t.first->ShowSharedCursor();
         t.trigger("mEditEventProperties", 0, "15:00");
     },
     Day(2, 15), "15:00"},
    {"every event deleted with Ctrl+Alt+E",
     [](SharedCursorInMain &t) {
         t.addEvent(t.first, Day(3, 6), EventKind::Critical);
         t.addEvent(t.first, Day(4, 6), EventKind::Critical);
         t.ui.expectMessage("Delete All Events", platform::Answer::Yes);
         t.ui.expectMessage("Are you sure you want to delete this event?", platform::Answer::Yes);
         t.ui.expectMessage("Are you sure you want to delete this event?", platform::Answer::Yes);
         t.windowOf(t.first)->KeyDown('E', 6);
         QApplication::processEvents();
         ASSERT_EQ(t.first->Header.EventCount, 0);
     },
     Day(3, 6), "06:00"},
};

INSTANTIATE_TEST_SUITE_P(Paths, SharedCursorInMain, ::testing::ValuesIn(Cases));

} // namespace
} // namespace quav
