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
    if (!choice.accepted || !choice.job)
        return {};
    app.ui.processEvents();
    return choice;
}

} // namespace quav
