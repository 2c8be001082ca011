#include "core/MenuState.h"

#include <gtest/gtest.h>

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
        {"another window", frame(ActiveWindow::Other, 2), keep, keep, keep, keep, true, keep},
        {"no active window", frame(ActiveWindow::None, 1), keep, keep, keep, keep, false, keep},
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
        {0, false, 0, true, true, false, keep}, // 0 reads as 168 hours
        {21, true, 0, true, true, true, keep},
        {20, std::nullopt, 5000, true, false, keep, true},
        {168, false, 1, false, true, false, false}, // the table view has no event button
    };
    for (const Case &c : cases) {
        FrameSnapshot f = frame(ActiveWindow::Schedule, 1);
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
        CursorSnapshot cursor;
        std::optional<bool> deleteSleep, deleteWork, event;
    };
    const std::optional<bool> keep;
    const Case cases[] = {
        {{false, true, true, 9000}, keep, keep, keep},
        {{true, true, false, 4320}, true, false, false},
        {{true, false, true, 4321}, false, true, true},
    };
    for (const Case &c : cases) {
        const MenuState m = CursorMenuState(c.cursor);
        EXPECT_EQ(visible(m, "mnuDeleteSleep"), c.deleteSleep);
        EXPECT_EQ(visible(m, "mnuChangeSleep"), c.deleteSleep);
        EXPECT_EQ(visible(m, "mnuDeleteWork"), c.deleteWork);
        EXPECT_EQ(enabled(m, "mEvent"), c.event);
        EXPECT_EQ(enabled(m, "mModifyEvent"), c.event);
        EXPECT_EQ(button(m, S::Events), c.event);
    }
}

} // namespace
} // namespace quav
