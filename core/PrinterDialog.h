#pragma once

// The one printer dialog that every printout goes through. It offers the
// installed printers and a PDF file, proposed in the schedule's folder and
// named after the schedule and the printout; after it closes, pending window
// events run once. A cancel is silent; a printer or file that will not open,
// and a document the printer or file refuses at its end, are reported as
// "A nonCancel Error Occured - " and the reason.

#include "platform/Platform.h"

#include <functional>
#include <string>
#include <utility>

namespace quav {

struct AppState;

// A printout as the printer dialog sees it.
struct Printout
{
    Printout(std::string name, std::string fileSpec, std::string title = "Select Printer",
             platform::PageRange pages = {})
        : name(std::move(name))
        , fileSpec(std::move(fileSpec))
        , title(std::move(title))
        , pages(pages)
    {}

    // The short name that ends the proposed PDF file's name: "timeline".
    std::string name;
    // The file of the schedule printed; empty for a printout of no schedule.
    std::string fileSpec;
    // The dialog's title.
    std::string title;
    platform::PageRange pages;
};

// The PDF file proposed for a printout: in the schedule's folder, named
// after the schedule's file title and the printout
// ("/plans/night_shifts-timeline.pdf"); without a schedule, in the current
// directory and named after the printout alone. The name never leaves the
// folder, whatever the file title holds.
std::string ProposedPdfPath(const AppState &app, const Printout &printout);

// The printer or PDF file and the number of copies chosen; `accepted` false
// when the planner cancelled or the output could not be opened.
platform::PrinterChoice ShowPrinter(AppState &app, const Printout &printout);

// The desktop's default printer without a dialog; the printer dialog when
// the desktop has none.
platform::PrinterChoice DefaultPrinter(AppState &app, const Printout &printout);

// Ends a print job; a document the printer or the file refused is reported.
// False then.
bool EndPrintJob(AppState &app, platform::PrintJob &job);

// Prints the copies the printer dialog asked for, and one when it asked for
// none: `printCopy` runs once a copy, and every copy but the first begins on
// a new page, so each starts on a page of its own.
void PrintCopies(platform::PrintJob &job, int copies, const std::function<void()> &printCopy);

} // namespace quav
