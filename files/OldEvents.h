#pragma once

// Events of schedule files older than version 6 in today's record form.

#include "core/AppState.h"
#include "core/Records.h"
#include "files/BinaryScheduleFile.h"

namespace quav::files {

// The event's zone and location code come from the location tables (the
// lookup works on AppState::CurrentLocation); a place they do not know gets
// the zone of its longitude.
EventRecord ConvertOldEvent(AppState &app, const OldEventRecord &old);

} // namespace quav::files
