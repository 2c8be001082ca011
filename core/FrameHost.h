#pragma once

// What the schedule files ask of the main window: the recent-file list, the
// statistics window that follows a renamed schedule, and the state of the
// menus. The main window implements it and sets AppState::frame; without a
// main window (tests, batch work) the pointer is nullptr and callers go on
// without these window updates.

#include <string>

namespace quav {

class FrameHost
{
public:
    virtual ~FrameHost() = default;

    // Puts a path first among the recent files of the File menu (at most
    // five; an older entry of the same path, compared without letter case,
    // is dropped) and refreshes the menu.
    virtual void AddPrevFile(const std::string &path) = 0;
    // The first open statistics window whose schedule name equals oldName
    // takes newName and the caption "Statistics: " + newName; nothing
    // happens when none matches.
    virtual void SetStatCaption(const std::string &newName, const std::string &oldName) = 0;
    // Enables and disables the menus and toolbar buttons for the active
    // child window.
    virtual void ConfigureMenus() = 0;
    // A schedule window is closing: the next menu configuration counts one
    // schedule window less.
    virtual void SetClosingSchedule() = 0;
    // Shows or hides the View menu's Import Information item.
    virtual void ShowImportInfoItem(bool visible) = 0;
};

} // namespace quav
