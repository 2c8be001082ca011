#include "frame/ScheduleCommands.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "frame/Main.h"
#include "frame/SchedProperties.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>

namespace quav::ScheduleCommands {

namespace {

// Runs `call` on the active schedule window; nothing when another kind of
// window (or none) is active.
void onActive(Main &main, const std::function<void(Schedule &)> &call)
{
    if (Schedule *doc = main.activeScheduleWindow())
        call(*doc);
}

} // namespace

void mnuDeleteSleep_Click(Main &main)
{
    onActive(main, [](Schedule &doc) { doc.mnuSlpEdits(0); });
}

void mnuChangeSleep_Click(Main &main)
{
    onActive(main, [](Schedule &doc) { doc.mnuSlpEdits(1); });
}

void mnuDeleteWork_Click(Main &main)
{
    onActive(main, [](Schedule &doc) { doc.mnuWrkEdits(); });
}

void mnuRefresh_Click(Main &main)
{
    onActive(main, [](Schedule &doc) {
        doc.DisChanged = true;
        doc.view().DrawSched();
    });
}

void mEditSchedProperties_Click(Main &main)
{
    onActive(main, [&main](Schedule &doc) {
        doc.GetProperties();
        SchedProperties::showModal(
            main.app(), [&main] { return main.activeScheduleWindow(); }, &main);
    });
}

void Install(Main &main)
{
    const std::pair<const char *, void (*)(Main &)> handlers[] = {
        {"mnuDeleteSleep", mnuDeleteSleep_Click},
        {"mnuChangeSleep", mnuChangeSleep_Click},
        {"mnuDeleteWork", mnuDeleteWork_Click},
        {"mnuRefresh", mnuRefresh_Click},
        {"mEditSchedProperties", mEditSchedProperties_Click},
    };
    // The event items belong to the event commands and Summary Data Tables to
    // the statistics commands; they are bound there.
    for (const auto &[name, handler] : handlers)
        main.actions().bind(name, [&main, handler = handler] { handler(main); });
}

} // namespace quav::ScheduleCommands
