/*
 * Closes the splash before asking for the active schedule, then hands the index on unchanged to
 * its document.
 */
#include "frame/ImportScheduleCommands.h"

#include "core/Schedule.h"
#include "frame/FileCommands.h"

namespace quav {

void mnuImportScheduleComponents_Click(FileCommandsHost &host, std::int16_t index)
{
    host.unloadSplash();
    if (Schedule *doc = host.activeScheduleWindow())
        doc->ImportScheduleComponents(index);
}

} // namespace quav
