#pragma once

// Events of schedule files older than version 6 in today's record form.

#include "core/AppState.h"
#include "core/Records.h"
#include "files/BinaryScheduleFile.h"

namespace quav::files {

// What the old record itself holds, in today's form: kind, minute,
// description, drug number as text, dose and position. A reader checks
// these before it looks the place up.
EventRecord OldEventFields(const OldEventRecord &old);

// The event's zone and location code from the location tables, looked up by
// its position; a place they do not know gets the zone of its longitude.
void LookUpOldEventPlace(AppState &app, EventRecord &event);

} // namespace quav::files
