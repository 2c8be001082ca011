#include "core/MenuState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quav {
namespace {

using S = ToolbarSlot;

std::optional<bool> enabled(const MenuState &m, const std::string &name)
{
    const auto it = m.enabled.find(name);
    return it == m.enabled.end() ? std::nullopt : std::optional<bool>(it->second);
}

std::optional<bool> visible(const MenuState &m, const std::string &name)
{
    const auto it = m.visible.find(name);
    return it == m.visible.end() ? std::nullopt : std::optional<bool>(it->second);
}

std::optional<bool> button(const MenuState &m, ToolbarSlot slot)
{
    const auto it = m.buttons.find(slot);
    return it == m.buttons.end() ? std::nullopt : std::optional<bool>(it->second);
}

FrameSnapshot frame(ActiveWindow active, int schedules, int stats = 0)
{
    FrameSnapshot f;
    f.active = active;
    f.scheduleWindows = schedules;
    f.statisticsWindows = stats;
    return f;
}

// The items that follow the cursor, as a state sets them: the sleep items
// (Delete Sleep Interval and Change Sleep Environment go together), the work
// item, Define Event and ModifyEvent shown, both armed alike, ModifyEvent's
// two items armed alike, and the Events button. Empty: left as they are.
struct CursorItems
{
    std::optional<bool> sleepItems, workItem, defineShown, modifyShown, armed, eventItemsArmed,
        eventsButton;
    bool operator==(const CursorItems &) const = default;
};

void PrintTo(const CursorItems &c, std::ostream *os)
{
    *os << "sleep " << ::testing::PrintToString(c.sleepItems) << ", work "
        << ::testing::PrintToString(c.workItem) << ", define shown "
        << ::testing::PrintToString(c.defineShown) << ", modify shown "
        << ::testing::PrintToString(c.modifyShown) << ", armed "
        << ::testing::PrintToString(c.armed) << ", event items "
        << ::testing::PrintToString(c.eventItemsArmed) << ", Events button "
        << ::testing::PrintToString(c.eventsButton);
}

CursorItems cursorItems(const MenuState &m)
{
    EXPECT_EQ(visible(m, "mnuChangeSleep"), visible(m, "mnuDeleteSleep"));
    EXPECT_EQ(enabled(m, "mModifyEvent"), enabled(m, "mEvent"));
    EXPECT_EQ(enabled(m, "mDeleteEvent"), enabled(m, "mEditEventProperties"));
    return {visible(m, "mnuDeleteSleep"), visible(m, "mnuDeleteWork"),
            visible(m, "mEvent"),         visible(m, "mModifyEvent"),
            enabled(m, "mEvent"),         enabled(m, "mEditEventProperties"),
            button(m, S::Events)};
}

// A cursor move sets exactly the cursor items, to the values that
// configuring the menus for the same snapshot gives them.
void expectCursorMoveAgrees(const FrameSnapshot &f, const MenuState &configured)
{
    const MenuState moved = CursorMenuState(f);
    for (const auto &[name, on] : moved.enabled)
        EXPECT_EQ(enabled(configured, name), on) << name;
    for (const auto &[name, on] : moved.visible)
        EXPECT_EQ(visible(configured, name), on) << name;
    for (const auto &[slot, on] : moved.buttons)
        EXPECT_EQ(button(configured, slot), on) << static_cast<int>(slot);
    EXPECT_EQ(moved.enabled.size(), 4u);
    EXPECT_EQ(moved.visible.size(), 5u);
    EXPECT_EQ(moved.buttons.size(), 1u);
}

TEST(MenuState, DocumentCommandsFollowTheActiveWindowKind)
{
    struct Case
    {
        const char *what;
        FrameSnapshot frame;
        std::optional<bool> save, copyButton, view, edit, window, importInfoVisible;
    };
    const std::optional<bool> keep;
    FrameSnapshot closingLast = frame(ActiveWindow::Schedule, 1);
    closingLast.closingSchedule = true;
    FrameSnapshot imported = frame(ActiveWindow::Schedule, 2);
    imported.imported = true;
    FrameSnapshot notImported = frame(ActiveWindow::Schedule, 2);
    notImported.imported = false;
    FrameSnapshot statsOverImported = frame(ActiveWindow::Statistics, 1, 1);
    statsOverImported.imported = true;
    const Case cases[] = {
        {"nothing open", frame(ActiveWindow::None, 0), false, false, true, true, false, false},
        {"a schedule", frame(ActiveWindow::Schedule, 1), true, true, true, true, false, keep},
        {"the splash over a schedule", frame(ActiveWindow::Splash, 1), true, true, true, true,
         false, keep},
        {"the last schedule closing", closingLast, false, false, true, true, false, false},
        {"statistics", frame(ActiveWindow::Statistics, 1, 1), false, true, false, keep, true, keep},
        {"statistics without a schedule", frame(ActiveWindow::Statistics, 0, 1), false, false, true,
         true, false, false},
        // Schedules open, none of them in front: nothing to save or copy.
        {"another window", frame(ActiveWindow::Other, 2), false, false, false, keep, true, keep},
        {"no active window", frame(ActiveWindow::None, 1), false, false, false, keep, false, keep},
        {"an imported schedule", imported, true, true, true, true, true, true},
        {"a schedule not imported", notImported, true, true, true, true, true, false},
        {"statistics", statsOverImported, false, true, false, keep, true, keep},
    };
    for (const Case &c : cases) {
        const MenuState m = ConfigureMenuState(c.frame);
        EXPECT_EQ(enabled(m, "mSave"), c.save) << c.what;
        EXPECT_EQ(button(m, S::Copy), c.copyButton) << c.what;
        EXPECT_EQ(enabled(m, "mView"), c.view) << c.what;
        EXPECT_EQ(enabled(m, "mEdit"), c.edit) << c.what;
        EXPECT_EQ(enabled(m, "mWindow"), c.window) << c.what;
        EXPECT_EQ(visible(m, "mImportInfo"), c.importInfoVisible) << c.what;
    }
}

TEST(MenuState, ClosingScheduleCountsOneWindowLess)
{
    FrameSnapshot f = frame(ActiveWindow::Schedule, 2);
    EXPECT_EQ(ConfigureMenuState(f).scheduleWindows, 2);
    f.closingSchedule = true;
    EXPECT_EQ(ConfigureMenuState(f).scheduleWindows, 1);
    f.scheduleWindows = 0;
    EXPECT_EQ(ConfigureMenuState(f).scheduleWindows, 0);
}

TEST(MenuState, ZoomRecalculateAndEventButtonsOfAScheduleWindow)
{
    struct Case
    {
        std::int32_t span;
        std::optional<bool> recalcNeeded;
        std::int32_t cursor;
        bool graphical;
        std::optional<bool> zoomIn, recalc, events;
    };
    const std::optional<bool> keep;
    const Case cases[] = {
        {0, false, 0, true, true, false, false}, // 0 reads as 168 hours; no cursor yet
        {21, true, 0, true, true, true, false},
        {20, std::nullopt, 5000, true, false, keep, true},
        {168, false, 1, false, true, false, false}, // the table view has no event button
    };
    for (const Case &c : cases) {
        FrameSnapshot f = frame(ActiveWindow::Schedule, 1);
        f.front = FrontSchedule{};
        f.displaySpanHours = c.span;
        f.recalcNeeded = c.recalcNeeded;
        f.cursorMinute = c.cursor;
        f.graphicalView = c.graphical;
        const MenuState m = ConfigureMenuState(f);
        EXPECT_EQ(button(m, S::ZoomIn), c.zoomIn) << c.span;
        EXPECT_EQ(button(m, S::ZoomOut), true) << c.span;
        EXPECT_EQ(button(m, S::Recalc), c.recalc) << c.span;
        // The menu entry and the button are armed alike.
        EXPECT_EQ(enabled(m, "mRecalc"), c.recalc) << c.span;
        EXPECT_EQ(button(m, S::Events), c.events) << c.span;
        EXPECT_EQ(visible(m, "mnuDeleteWork"), false);
    }
}

TEST(MenuState, CursorItems)
{
    struct Case
    {
        bool scheduleActive, sleeping, working;
        std::int32_t cursorMinute;
        std::optional<bool> deleteSleep, deleteWork, event;
    };
    const std::optional<bool> keep;
    const Case cases[] = {
        // Another window in front: nothing of the cursor is offered.
        {false, true, true, 9000, false, false, false},
        {true, true, false, 4320, true, false, false},
        {true, false, true, 4321, false, true, true},
    };
    for (const Case &c : cases) {
        FrameSnapshot f = frame(c.scheduleActive ? ActiveWindow::Schedule : ActiveWindow::Other, 1);
        f.cursorMinute = c.cursorMinute;
        if (c.scheduleActive)
            f.front = FrontSchedule{c.sleeping, c.working, false};
        const MenuState m = CursorMenuState(f);
        EXPECT_EQ(visible(m, "mnuDeleteSleep"), c.deleteSleep);
        EXPECT_EQ(visible(m, "mnuChangeSleep"), c.deleteSleep);
        EXPECT_EQ(visible(m, "mnuDeleteWork"), c.deleteWork);
        EXPECT_EQ(enabled(m, "mEvent"), c.event);
        EXPECT_EQ(enabled(m, "mModifyEvent"), c.event);
        EXPECT_EQ(button(m, S::Events), c.event);
        // With an event at the cursor it is the same.
        if (c.scheduleActive)
            f.front->eventAtCursor = true;
        const MenuState onEvent = CursorMenuState(f);
        EXPECT_EQ(enabled(onEvent, "mEvent"), c.event);
        EXPECT_EQ(enabled(onEvent, "mModifyEvent"), c.event);
        EXPECT_EQ(button(onEvent, S::Events), c.event);
    }
}

// The whole state of the sleep, work and event items and of the Events
// button, for the cursor of the schedule window in front: the same whether
// the menus are configured for a new window in front or after a cursor move.
TEST(MenuState, TheWindowInFrontDecidesTheCursorItems)
{
    struct Case
    {
        const char *what;
        std::int32_t cursor;
        bool graphical;
        FrontSchedule front; // sleeping, working, event at the cursor
        bool sleepItems, workItem;
        bool defineShown, modifyShown;
        // Define Event and ModifyEvent alike; the one hidden keeps it for
        // when it is shown again.
        bool armed;
        bool eventItemsArmed, eventsButton;
    };
    // After the cursor: the graphical view; the window's sleeping, working
    // and event at the cursor; then the sleep items, the work item, Define
    // Event shown, ModifyEvent shown, both armed, the event items armed and
    // the Events button.
    constexpr bool y = true, n = false;
    // clang-format off
    const Case cases[] = {
        // Home: minute 1, a night of the lead-in.
        {"minute 1, asleep",                   1,    y, {y, n, n}, y, n, y, n, n, n, n},
        {"the lead-in's last minute, at work", 4320, y, {n, y, n}, n, y, y, n, n, n, n},
        {"the schedule's first minute",        4321, y, {n, n, n}, n, n, y, n, y, n, y},
        {"an event at the cursor",             6000, y, {n, n, y}, n, n, n, y, y, y, y},
        {"an event, asleep and at work",       6000, y, {y, y, y}, y, y, n, y, y, y, y},
        {"an event in the table view",         6000, n, {n, n, y}, n, n, n, y, y, y, n},
        {"no event in the table view",         6000, n, {n, n, n}, n, n, y, n, y, n, n},
        // An event a file put into the lead-in: offered, not armed.
        {"an event in the lead-in",            2000, y, {n, n, y}, n, n, n, y, n, y, n},
        {"no cursor placed yet",               0,    y, {n, n, n}, n, n, y, n, n, n, n},
    };
    // clang-format on
    for (const Case &c : cases) {
        for (int windows : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + ", windows " + std::to_string(windows));
            FrameSnapshot f = frame(ActiveWindow::Schedule, windows);
            f.cursorMinute = c.cursor;
            f.graphicalView = c.graphical;
            f.front = c.front;
            f.recalcNeeded = false;
            f.imported = false;
            const MenuState m = ConfigureMenuState(f);
            EXPECT_EQ(cursorItems(m),
                      (CursorItems{c.sleepItems, c.workItem, c.defineShown, c.modifyShown, c.armed,
                                   c.eventItemsArmed, c.eventsButton}));
            // The Events menu itself (with its Event Table) stays open to
            // every schedule.
            EXPECT_EQ(enabled(m, "mEvents"), true);
            expectCursorMoveAgrees(f, m);
        }
    }
}

// Every kind of window that can be in front. Only the cursor of a schedule
// window in front offers the sleep, work and event items; with anything else
// in front (even where a schedule window's cursor lies on sleep, work and an
// event, as it does in every case here) they are hidden or greyed, and so are
// the commands that act on the schedule window in front only. A cursor move
// sets the cursor items to the same values.
TEST(MenuState, TheKindOfWindowInFrontDecidesWhatIsOffered)
{
    struct Case
    {
        const char *what;
        ActiveWindow active;
        int schedules, statistics;
        bool closing;
        // The sleep items and the work item shown; ModifyEvent shown (else
        // Define Event); both armed; its two items armed; the Events button.
        bool sleepItems, workItem, modifyShown, armed, eventItemsArmed, eventsButton;
        // Save, Copy, the imports of a schedule's parts, Summary Data Tables
        // (Ctrl+T) and the recalculate button.
        std::optional<bool> save, copy, importParts, summaryTables, recalcButton;
    };
    constexpr bool y = true, n = false;
    const std::optional<bool> keep;
    using A = ActiveWindow;
    // clang-format off
    const Case cases[] = {
        {"a schedule window",                  A::Schedule,   1, 0, n, y, y, y, y, y, y, y, y, y, y, n},
        {"a schedule window, another closing", A::Schedule,   2, 1, y, y, y, y, y, y, y, y, y, y, y, n},
        {"the last schedule window closing",   A::Schedule,   1, 0, y, n, n, n, n, n, n, n, n, n, n, n},
        {"a statistics window",                A::Statistics, 1, 1, n, n, n, n, n, n, n, n, y, n, n, n},
        {"statistics, no schedule open",       A::Statistics, 0, 1, n, n, n, n, n, n, n, n, n, n, n, n},
        {"the splash over a schedule",         A::Splash,     1, 0, n, n, n, n, n, n, n, y, y, y, y, keep},
        {"another kind of window",             A::Other,      2, 0, n, n, n, n, n, n, n, n, n, n, n, n},
        {"none in front, a schedule open",     A::None,       1, 1, n, n, n, n, n, n, n, n, n, n, n, n},
        {"nothing open",                       A::None,       0, 0, n, n, n, n, n, n, n, n, n, n, n, n},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrameSnapshot f = frame(c.active, c.schedules, c.statistics);
        f.closingSchedule = c.closing;
        f.cursorMinute = 6000;
        f.graphicalView = true;
        f.front = FrontSchedule{true, true, true};
        if (c.active == A::Schedule) {
            f.recalcNeeded = false;
            f.imported = false;
        }
        const MenuState m = ConfigureMenuState(f);
        EXPECT_EQ(cursorItems(m),
                  (CursorItems{c.sleepItems, c.workItem, !c.modifyShown, c.modifyShown, c.armed,
                               c.eventItemsArmed, c.eventsButton}));
        EXPECT_EQ(enabled(m, "mSave"), c.save);
        EXPECT_EQ(enabled(m, "mCopy"), c.copy);
        EXPECT_EQ(button(m, S::Copy), c.copy);
        EXPECT_EQ(enabled(m, "mnuImportScheduleComponents_0"), c.importParts);
        EXPECT_EQ(enabled(m, "mnuImportScheduleComponents_1"), c.importParts);
        EXPECT_EQ(enabled(m, "mIntStats"), c.summaryTables);
        EXPECT_EQ(button(m, S::Recalc), c.recalcButton);
        expectCursorMoveAgrees(f, m);
    }
}

// Whatever another kind of window in front greyed or hid, a schedule window
// coming to the front takes back: here one whose cursor lies on sleep, work
// and an event past the lead-in, imported, with a run pending, where every
// command has something to act on.
TEST(MenuState, AScheduleWindowInFrontTakesBackWhatAnyOtherKindTookAway)
{
    FrameSnapshot schedule = frame(ActiveWindow::Schedule, 2, 1);
    schedule.cursorMinute = 6000;
    schedule.graphicalView = true;
    schedule.front = FrontSchedule{true, true, true};
    schedule.recalcNeeded = true;
    schedule.imported = true;
    const MenuState back = ConfigureMenuState(schedule);

    FrameSnapshot closing = frame(ActiveWindow::Schedule, 1);
    closing.closingSchedule = true;
    const FrameSnapshot others[] = {
        frame(ActiveWindow::Statistics, 2, 1), frame(ActiveWindow::Statistics, 0, 1),
        frame(ActiveWindow::Other, 2, 1),      frame(ActiveWindow::None, 2, 1),
        frame(ActiveWindow::None, 0),          closing,
    };
    for (const FrameSnapshot &other : others) {
        SCOPED_TRACE(static_cast<int>(other.active) * 10 + other.scheduleWindows);
        const MenuState away = ConfigureMenuState(other);
        for (const auto &[name, on] : away.enabled)
            if (!on && name != "mWindow")
                EXPECT_EQ(enabled(back, name), true) << name;
        for (const auto &[name, on] : away.visible)
            if (!on)
                EXPECT_EQ(visible(back, name), true) << name;
        for (const auto &[slot, on] : away.buttons)
            if (!on)
                EXPECT_EQ(button(back, slot), true) << static_cast<int>(slot);
    }
}

} // namespace
} // namespace quav
