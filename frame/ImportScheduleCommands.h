#pragma once

// File > Import Data > "Events" and "Work Intervals": the events or the work
// of another schedule file merged into the active schedule window.

#include <cstdint>

namespace quav {

class FileCommandsHost;

// Index 0 events, 1 work intervals. Closes the splash first; does nothing
// when no schedule window is active.
void mnuImportScheduleComponents_Click(FileCommandsHost &host, std::int16_t index);

} // namespace quav
