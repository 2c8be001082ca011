/*
 * Turns menu commands and schedule changes into calls on the tables functions, which work on the
 * statistics windows of the MDI area. A schedule's window is addressed by id, except in the
 * KillStatForm overload that takes a name.
 */
#include "frame/StatsCommands.h"

#include "frame/commands/ActionRegistry.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "frame/FileCommands.h"
#include "tables/StatsWindows.h"

#include <QMdiArea>

namespace quav {

void StatsCommands::UpdateGrids(const StatsHandOver &schedule)
{
    tables::UpdateStats(m_app, m_area, schedule);
}

void StatsCommands::install(commands::ActionRegistry &actions)
{
    actions.bind("mIntStats", [this] { mIntStats_Click(); });
    // Each lambda copies i, so mnuCG_0 to mnuCG_2 keep their own index.
    for (int i = 0; i < 3; ++i)
        actions.bind(QString("mnuCG_%1").arg(i), [this, i] { mnuCG_Click(i); });
}

void StatsCommands::mIntStats_Click()
{
    Schedule *doc = m_frame.activeScheduleWindow();
    if (!doc)
        return;
    // Reloading comes first because it also creates a missing window, which the next call then
    // shows.
    doc->UpdateGrids();
    tables::ShowStatsOf(m_area, doc->id());
}

void StatsCommands::mnuCG_Click(int index)
{
    tables::CopyGridItem(m_app, m_area, index);
}

void StatsCommands::mCopy_Click(const QWidget &stats)
{
    // The window in front is the one asked, whichever window was activated
    // or right-clicked last.
    m_app.StatsScheduleName = stats.property("SchedName").toString().toStdString();
    // The copy call takes no window, so both fields are set before it; a widget without these
    // properties leaves an empty name and id 0.
    m_app.StatsWindowId = stats.property("windowId").toULongLong();
    mnuCG_Click(0);
    PublicStuff::PlayCopySound(m_app);
}

void StatsCommands::KillStatForm(const std::string &name)
{
    tables::KillStatForm(m_area, name);
}

void StatsCommands::KillStatForm(const Schedule &schedule)
{
    tables::KillStatFormOf(m_area, schedule.id());
}

void StatsCommands::SetStatCaption(const Schedule &schedule)
{
    tables::FollowSchedule(m_area, schedule.id(), Trim(schedule.Header.Name.text()),
                           schedule.FileSpec);
}

} // namespace quav
