#pragma once

// The main window's commands for the statistics windows: View > "Summary
// Data &Tables" (toolbar button 7), the items of the CopyGrid pop-up menu,
// Edit > Copy with a statistics window active, renaming the window of a
// renamed schedule and hiding the window of a schedule that closes.

#include "frame/QtEditorsHost.h"

#include <string>

class QMdiArea;
class QWidget;

namespace quav {

namespace commands {
class ActionRegistry;
}

struct AppState;
class FileCommandsHost;
class Schedule;

class StatsCommands : public StatisticsWindows
{
public:
    StatsCommands(AppState &app, FileCommandsHost &frame, QMdiArea *area)
        : m_app(app)
        , m_frame(frame)
        , m_area(area)
    {}

    // Binds View > Summary Data Tables and the CopyGrid items (Edit > Copy is
    // bound with the output commands, which hand a statistics window here).
    void install(commands::ActionRegistry &actions);

    // With a schedule window active: reloads its statistics window (creating
    // it when missing) and shows and activates it, a hidden one too.
    void mIntStats_Click();
    // CopyGrid item: 0 clipboard, 1 file, 2 printer.
    void mnuCG_Click(int index);
    // Edit > Copy with the statistics window `stats` in front: its grid to
    // the clipboard and the copy sound.
    void mCopy_Click(const QWidget &stats);
    void KillStatForm(const std::string &name);
    // The window of this schedule, whatever name it carries (FrameHost).
    void KillStatForm(const Schedule &schedule);
    void SetStatCaption(const Schedule &schedule);
    // StatisticsWindows: finds or creates the window of the schedule and reloads it.
    void UpdateGrids(const StatsHandOver &schedule) override;

private:
    AppState &m_app;
    FileCommandsHost &m_frame;
    QMdiArea *m_area;
};

} // namespace quav
