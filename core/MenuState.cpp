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

// Zoom in stops at 20 hours; halving 21 would go below.
constexpr std::int32_t SmallestZoomableSpan = 21;
constexpr std::int32_t DefaultSpanHours = 168;

} // namespace

MenuState ConfigureMenuState(const FrameSnapshot &frame)
{
    using S = ToolbarSlot;
    MenuState state;
    int count = frame.scheduleWindows;
    if (frame.closingSchedule)
        --count;
    state.scheduleWindows = std::max(0, count);

    const bool noSchedule = count < 1;
    const bool statisticsActive = !noSchedule && frame.active == ActiveWindow::Statistics;
    const bool scheduleActive = noSchedule || frame.active == ActiveWindow::Schedule ||
                                frame.active == ActiveWindow::Splash;

    if (statisticsActive) {
        set(state.enabled,
            {"mView", "mnuDisplay", "mnuRefresh", "mModel", "mEditSchedProperties", "mnuSleepTable",
             "mnuScheduleGrid", "mEvent", "mRecalc", "mSave", "mSaveAs", "mEvents", "mPrint",
             "mASCII"},
            false);
        set(state.buttons,
            {S::Save, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals, S::Grid,
             S::AutoSleep, S::Events, S::ZoomIn, S::ZoomOut},
            false);
        state.buttons[S::Copy] = true;
    } else if (scheduleActive) {
        set(state.enabled, {"mEdit", "mView", "mModel"}, true);
        if (noSchedule) {
            set(state.enabled,
                {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                 "mnuSleepTable", "mnuScheduleGrid", "mnuRefresh", "mnuImportScheduleComponents_0",
                 "mnuImportScheduleComponents_1", "mCopy", "mEvent", "mIntStats", "mSave",
                 "mSaveAs", "mEvents", "mPrint", "mASCII"},
                false);
            set(state.buttons,
                {S::Save, S::Copy, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals,
                 S::Grid, S::AutoSleep, S::Events, S::Recalc, S::ZoomIn, S::ZoomOut},
                false);
            state.enabled["mRecalc"] = false;
            state.visible["mImportInfo"] = false;
        } else {
            set(state.enabled,
                {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                 "mnuSleepTable", "mnuRefresh", "mCopy", "mEvent", "mEvents", "mnuScheduleGrid",
                 "mImport", "mnuImportScheduleComponents_0", "mnuImportScheduleComponents_1",
                 "mIntStats", "mSave", "mSaveAs", "mPrint", "mASCII"},
                true);
            set(state.buttons,
                {S::Save, S::Copy, S::Print, S::Statistics, S::Properties, S::Display, S::Intervals,
                 S::Grid, S::AutoSleep, S::ZoomOut},
                true);
            const std::int32_t span =
                frame.displaySpanHours == 0 ? DefaultSpanHours : frame.displaySpanHours;
            state.buttons[S::ZoomIn] = span >= SmallestZoomableSpan;
            // The recalculate button and menu entry follow the active window
            // alike (leaving the window stops only the reminder); a window of
            // another kind (or none active) leaves it as it is.
            if (frame.recalcNeeded) {
                state.buttons[S::Recalc] = *frame.recalcNeeded;
                state.enabled["mRecalc"] = *frame.recalcNeeded;
            }
            if (frame.cursorMinute > 0)
                state.buttons[S::Events] = frame.graphicalView;
            // Import Information is offered for an imported schedule from the
            // moment its window is in front, changed or not.
            if (frame.imported)
                state.visible["mImportInfo"] = *frame.imported;
            set(state.visible, {"mnuDeleteSleep", "mnuChangeSleep", "mnuDeleteWork"}, false);
        }
    }
    state.enabled["mWindow"] = frame.scheduleWindows + frame.statisticsWindows >= 2;
    return state;
}

MenuState CursorMenuState(const CursorSnapshot &cursor)
{
    MenuState state;
    if (!cursor.scheduleActive)
        return state;
    set(state.visible, {"mnuDeleteSleep", "mnuChangeSleep"}, cursor.sleeping);
    state.visible["mnuDeleteWork"] = cursor.working;
    // The three lead-in days carry no events.
    const bool inSchedule = cursor.cursorMinute > LeadIn;
    state.buttons[ToolbarSlot::Events] = inSchedule;
    set(state.enabled, {"mEvent", "mModifyEvent"}, inSchedule);
    return state;
}

} // namespace quav
