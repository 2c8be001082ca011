#pragma once

// The one printer dialog that the printouts go through: titled "Select
// Printer"; after it closes, pending window events run once. A cancel is
// silent; any other failure of the dialog is reported.

#include "platform/Platform.h"

namespace quav {

struct AppState;

// The printer and number of copies chosen; `accepted` false when the
// planner cancelled or the dialog failed.
platform::PrinterChoice ShowPrinter(AppState &app);

// Ends a print job; a job the printer did not take is reported. False then.
bool EndPrintJob(AppState &app, platform::PrintJob &job);

} // namespace quav
