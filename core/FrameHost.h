#pragma once

// What the schedule files ask of the main window: the recent-file list, the
// statistics window that follows a renamed schedule, and the state of the
// menus. The main window implements it and sets AppState::frame; without a
// main window (tests, batch work) the pointer is nullptr and callers go on
// without these window updates.

#include <cstdint>
#include <string>

namespace quav {

class Schedule;

class FrameHost
{
public:
    virtual ~FrameHost() = default;

    // Puts a path first among the recent files of the File menu (at most
    // five; an older entry of the same path, compared without letter case,
    // is dropped) and refreshes the menu.
    virtual void AddPrevFile(const std::string &path) = 0;
    // The statistics window of the schedule, whatever name it carried,
    // takes the schedule's present name (its header's, trimmed) and file,
    // and its caption "Statistics: " + that name: called where a schedule
    // is renamed (Save As, the activation that names it after its file).
    // Nothing happens when the schedule has none.
    virtual void SetStatCaption(const Schedule &schedule) = 0;
    // Hides the statistics window of a schedule whose window closes; it stays
    // loaded, but belongs to no schedule until one of its name asks for it.
    // Nothing happens when the schedule has none.
    virtual void KillStatForm(const Schedule &schedule) = 0;
    // Enables, disables, shows and hides the menus and toolbar buttons for
    // the child window in front and, for a schedule window, its cursor.
    virtual void ConfigureMenus() = 0;
    // A schedule window is closing: the next menu configuration counts one
    // schedule window less.
    virtual void SetClosingSchedule() = 0;
    // Shows or hides the View menu's Import Information item.
    virtual void ShowImportInfoItem(bool visible) = 0;

    // ---- keeping the open schedule windows in step --------------------------
    // Each has a do-nothing default, so stand-ins need not provide them.
    // Every schedule window moves its cursor to CursorMinute.
    virtual void AdjustPEp(std::int32_t minute) {}
    // Every schedule window takes the largest scroll maximum and ScrollValue.
    virtual void AdjustScroll() {}
    // Every schedule window takes the statistics interval start (mode 0) or
    // end (mode 1) and shows it.
    virtual void AdjustStatInterval(std::int32_t minute, int mode) {}
    // Every schedule window shows the time base in force and is redrawn.
    virtual void ReDrawSchedules() {}
    // Every schedule window is redrawn and its caption renewed.
    virtual void FixTB() {}
    // DashOn is switched and every dashboard follows.
    virtual void ToggleDashboard() {}
    // The sleep, work and event items and the Events button follow the
    // cursor of the schedule window in front (whichever window asks: one
    // behind it leaves them as the window in front has them).
    virtual void SetVisible() {}
    // Define Event is enabled in the main window.
    virtual bool DefineEventEnabled() const { return true; }
    // Main-window commands the graph's keys and clicks reach.
    enum class Command { Exit, Open, Save, SaveAs, Copy };
    virtual void RunCommand(Command command) {}
};

} // namespace quav
