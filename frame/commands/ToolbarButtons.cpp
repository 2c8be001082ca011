/*
 * Fills the toolbar from a fixed table, handing each row to the registry, which adds the button
 * and runs its command on a click.
 */
#include "frame/commands/ToolbarButtons.h"

#include "frame/commands/ActionRegistry.h"

#include <QToolBar>

namespace quav::commands {

namespace {

struct ButtonSpec
{
    ToolbarSlot slot;
    const char *tip;
    int image;
    // A bound command or the name of the menu the button pops up.
    const char *command;
};

// The last column must match a registry name exactly. mPrint, mEvents and mHelp name menus and so
// pop them up, while ZoomIn and ZoomOut are commands without a menu item; the pop-up's mZoomIn and
// mZoomOut are different names.
const ButtonSpec Buttons[] = {
    {ToolbarSlot::New, "New schedule", 1, "mNew"},
    {ToolbarSlot::Open, "Open schedule", 2, "mOpen"},
    {ToolbarSlot::Save, "Save schedule", 3, "mSave"},
    {ToolbarSlot::Copy, "Copy active window to clipboard", 4, "mCopy"},
    {ToolbarSlot::Print, "Print active window", 5, "mPrint"},
    {ToolbarSlot::Statistics, "Schedule statistics", 6, "mIntStats"},
    {ToolbarSlot::Properties, "Schedule properties", 7, "mEditSchedProperties"},
    {ToolbarSlot::Display, "Display options", 8, "mnuDisplay"},
    {ToolbarSlot::Intervals, "Sleep and Work interval tables", 9, "mnuSleepTable"},
    {ToolbarSlot::Grid, "Schedule Grid", 10, "mnuScheduleGrid"},
    {ToolbarSlot::AutoSleep, "Autosleep", 11, "mnuAutoSleep"},
    {ToolbarSlot::Events, "Events", 12, "mEvents"},
    {ToolbarSlot::Recalc, "Recalculate effectiveness", 13, "mRecalc"},
    {ToolbarSlot::ZoomIn, "Zoom in", 14, "ZoomIn"},
    {ToolbarSlot::ZoomOut, "Zoom out", 15, "ZoomOut"},
    {ToolbarSlot::Help, "Help", 16, "mHelp"},
    {ToolbarSlot::Exit, "Exit QUAV", 17, "mExit"},
};

} // namespace

void installToolbar(ActionRegistry &actions, QToolBar &toolbar)
{
    for (const ButtonSpec &b : Buttons)
        actions.addButton(toolbar, b.slot, b.tip, b.image, b.command);
    // The size is adjusted once, after the loop, so that it takes in all the buttons.
    toolbar.adjustSize();
}

} // namespace quav::commands
