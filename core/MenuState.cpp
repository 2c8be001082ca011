#include "core/MenuState.h"

#include "core/Records.h"

#include <algorithm>
#include <initializer_list>

namespace quav {

namespace {

void set(std::map<std::string, bool> &into, std::initializer_list<const char *> names, bool on)
{
    for (const char *n : names)
        into[n] = on;
}

void set(std::map<ToolbarSlot, bool> &into, std::initializer_list<ToolbarSlot> slots, bool on)
{
    for (ToolbarSlot s : slots)
        into[s] = on;
}

template <typename Key> void merge(std::map<Key, bool> &into, const std::map<Key, bool> &from)
{
    for (const auto &[key, on] : from)
        into[key] = on;
}

// The open schedule windows once a closing one is gone.
int openSchedules(const FrameSnapshot &frame)
{
    return std::max(0, frame.scheduleWindows - (frame.closingSchedule ? 1 : 0));
}

// Zoom in stops at 20 hours; halving 21 would go below.
constexpr std::int32_t SmallestZoomableSpan = 21;
constexpr std::int32_t DefaultSpanHours = 168;

} // namespace

MenuState ConfigureMenuState(const FrameSnapshot &frame)
{
    using S = ToolbarSlot;
    MenuState state;
    const int count = openSchedules(frame);
    state.scheduleWindows = count;

    const bool noSchedule = count < 1;
    const bool statisticsActive = !noSchedule && frame.active == ActiveWindow::Statistics;
    const bool scheduleActive = noSchedule || frame.active == ActiveWindow::Schedule ||
                                frame.active == ActiveWindow::Splash;
    // Schedules are open, but what is in front is a window of another kind,
    // or nothing is: the schedule commands have no window to act on, as with
    // a statistics window in front, and neither has Copy.
    const bool otherActive = !noSchedule && !statisticsActive && !scheduleActive;

    if (statisticsActive || otherActive) {
        set(state.enabled,
            {"mView", "mnuDisplay", "mnuRefresh", "mModel", "mEditSchedProperties", "mnuSleepTable",
             "mnuScheduleGrid", "mRecalc", "mSave", "mSaveAs", "mEvents", "mPrint", "mASCII"},
            false);
        set(state.buttons,
            {S::Save, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals, S::Grid,
             S::AutoSleep, S::ZoomIn, S::ZoomOut},
            false);
        // These act on the schedule window in front only. The imports of a
        // schedule's parts sit in the File menu, which stays open; the
        // statistics and the import information keep their keys when the
        // View menu is greyed, and the recalculate button is no menu item.
        set(state.enabled,
            {"mnuImportScheduleComponents_0", "mnuImportScheduleComponents_1", "mIntStats",
             "mImportInfo"},
            false);
        state.buttons[S::Recalc] = false;
        // Copy copies the statistics window in front; another window, or
        // none, gives it nothing to copy.
        state.buttons[S::Copy] = statisticsActive;
        state.enabled["mCopy"] = statisticsActive;
    } else if (scheduleActive) {
        set(state.enabled, {"mEdit", "mView", "mModel"}, true);
        if (noSchedule) {
            set(state.enabled,
                {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                 "mnuSleepTable", "mnuScheduleGrid", "mnuRefresh", "mnuImportScheduleComponents_0",
                 "mnuImportScheduleComponents_1", "mCopy", "mIntStats", "mSave", "mSaveAs",
                 "mEvents", "mPrint", "mASCII"},
                false);
            set(state.buttons,
                {S::Save, S::Copy, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals,
                 S::Grid, S::AutoSleep, S::Recalc, S::ZoomIn, S::ZoomOut},
                false);
            state.enabled["mRecalc"] = false;
            state.visible["mImportInfo"] = false;
        } else {
            set(state.enabled,
                {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                 "mnuSleepTable", "mnuRefresh", "mCopy", "mEvents", "mnuScheduleGrid", "mImport",
                 "mnuImportScheduleComponents_0", "mnuImportScheduleComponents_1", "mIntStats",
                 "mImportInfo", "mSave", "mSaveAs", "mPrint", "mASCII"},
                true);
            set(state.buttons,
                {S::Save, S::Copy, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals,
                 S::Grid, S::AutoSleep, S::ZoomOut},
                true);
            const std::int32_t span =
                frame.displaySpanHours == 0 ? DefaultSpanHours : frame.displaySpanHours;
            state.buttons[S::ZoomIn] = span >= SmallestZoomableSpan;
            // The recalculate button and menu entry follow the active window
            // alike (leaving the window stops only the reminder); the splash
            // in front leaves them as they are.
            if (frame.recalcNeeded) {
                state.buttons[S::Recalc] = *frame.recalcNeeded;
                state.enabled["mRecalc"] = *frame.recalcNeeded;
            }
            // Import Information is offered for an imported schedule from the
            // moment its window is in front, changed or not.
            if (frame.imported)
                state.visible["mImportInfo"] = *frame.imported;
        }
    }
    state.enabled["mWindow"] = frame.scheduleWindows + frame.statisticsWindows >= 2;
    // The items that follow the cursor of the schedule window in front are
    // set there alone, so that they read the same after a cursor move, a
    // change of the window in front, or any other reason to configure the
    // menus again.
    const MenuState cursor = CursorMenuState(frame);
    merge(state.enabled, cursor.enabled);
    merge(state.visible, cursor.visible);
    merge(state.buttons, cursor.buttons);
    return state;
}

MenuState CursorMenuState(const FrameSnapshot &frame)
{
    MenuState state;
    state.scheduleWindows = openSchedules(frame);
    // Without a schedule window in front no cursor is there to act on: the
    // items read as for a cursor on nothing, and none of them is armed.
    const bool inFront =
        frame.active == ActiveWindow::Schedule && frame.front && state.scheduleWindows >= 1;
    const FrontSchedule front = inFront ? *frame.front : FrontSchedule{};
    set(state.visible, {"mnuDeleteSleep", "mnuChangeSleep"}, front.sleeping);
    state.visible["mnuDeleteWork"] = front.working;
    // Define Event and ModifyEvent stand in for each other by whether an
    // event lies at the cursor; the three lead-in days carry no events, so
    // both are armed only past them. The one hidden keeps its arming for
    // when it is shown again; meanwhile the menu offers it nowhere, and its
    // key (which asks whether it is offered) does nothing.
    const bool inSchedule = inFront && frame.cursorMinute > LeadIn;
    state.visible["mEvent"] = !front.eventAtCursor;
    state.visible["mModifyEvent"] = front.eventAtCursor;
    set(state.enabled, {"mEvent", "mModifyEvent"}, inSchedule);
    // ModifyEvent's items (a right click on the event panel offers them
    // too) act on the event at the cursor of this window: greyed without one.
    set(state.enabled, {"mEditEventProperties", "mDeleteEvent"}, front.eventAtCursor);
    // The button pops up the Events menu over the graph; the table view has
    // no use for it.
    state.buttons[ToolbarSlot::Events] = inSchedule && frame.graphicalView;
    return state;
}

} // namespace quav
