#include "core/PrinterDialog.h"

#include "core/AppState.h"

#include <exception>

namespace quav {

platform::PrinterChoice ShowPrinter(AppState &app)
{
    platform::PrinterChoice choice;
    try {
        choice = app.ui.choosePrinter("Select Printer");
    } catch (const std::exception &e) {
        app.ui.message(std::string("A nonCancel Error Occured - ") + e.what());
        return {};
    }
    if (!choice.accepted)
        return {};
    if (!choice.job) {
        // Confirmed, but no printer to print on: say so rather than drop it.
        app.ui.message("A nonCancel Error Occured - the printer could not be started");
        return {};
    }
    app.ui.processEvents();
    return choice;
}

bool EndPrintJob(AppState &app, platform::PrintJob &job)
{
    bool done = false;
    try {
        done = job.finish();
    } catch (const std::exception &e) {
        app.ui.message(std::string("A nonCancel Error Occured - ") + e.what());
        return false;
    }
    if (!done)
        app.ui.message("A nonCancel Error Occured - the print job could not be finished");
    return done;
}

} // namespace quav
