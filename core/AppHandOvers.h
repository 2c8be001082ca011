#pragma once

// Files handed from one command to the next (the command line, a drop, the
// recent-file list, the imports): one part of the application state.

#include <string>

namespace quav {

struct PendingHandOvers
{
    // A path handed to the next Open without a dialog: PendingFile from the
    // command line or a dropped file (the imports consume it when Open hands
    // the file over), PendingOpenFile from the recent-file list.
    std::string PendingFile;
    std::string PendingOpenFile;

    // Imports
    bool BatchImportActive = false;
    std::string PendingTextImport;
    bool PendingZolImport = false;
    // The import options dialog's "Smooth data during input": not kept in
    // the settings file, checked at every start.
    bool ImportSmooth = true;
};

} // namespace quav
