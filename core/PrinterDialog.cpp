/*
 * Wraps the platform's printing calls so that failures reach the user as a message and the caller
 * as a plain result. ShowPrinter and DefaultPrinter both send a Request carrying the proposed PDF
 * path and pass the answer through Opened, so an accepted choice they return has a job. The caller
 * then draws through PrintCopies and closes the job with EndPrintJob.
 */
#include "core/PrinterDialog.h"

#include "core/AppState.h"
#include "core/PublicStuff.h"
#include "core/Utf8Text.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace quav {

namespace {

constexpr std::size_t LongestTitle = 200; // bytes; a file name holds 255

// A file name part made safe: no folder separators or control characters,
// no leading dots or blanks (no hidden file, no "." or ".."), no trailing
// blanks, and not longer than a file name may be.
std::string SafeNamePart(const std::string &text)
{
    std::string out = PublicStuff::WithoutSeparators(text);
    const auto first = out.find_first_not_of(". ");
    out = first == std::string::npos ? std::string() : out.substr(first);
    // The cut is made before the trailing blanks are removed, because it can itself leave a blank
    // at the end.
    out.resize(LeftCharactersWithin(out, LongestTitle).size());
    const auto last = out.find_last_not_of(' ');
    out.resize(last == std::string::npos ? 0 : last + 1);
    return out;
}

void Report(AppState &app, const std::string &reason)
{
    app.ui.message("A nonCancel Error Occured - " + reason);
}

platform::PrintDialogRequest Request(const AppState &app, const Printout &printout)
{
    platform::PrintDialogRequest request;
    request.title = printout.title;
    request.pages = printout.pages;
    request.pdfPath = ProposedPdfPath(app, printout);
    return request;
}

// A choice with a job, after a report when the output would not open.
platform::PrinterChoice Opened(AppState &app, platform::PrinterChoice choice)
{
    if (!choice.accepted)
        return {};
    // Accepted without a job means the output did not open; the caller gets an empty choice, just
    // as after a cancel.
    if (!choice.job) {
        Report(app, choice.failure.empty() ? "the printer could not be started" : choice.failure);
        return {};
    }
    return choice;
}

} // namespace

std::string ProposedPdfPath(const AppState &app, const Printout &printout)
{
    std::string folder;
    std::string title;
    const auto slash = printout.fileSpec.rfind('/');
    if (slash != std::string::npos)
        folder = printout.fileSpec.substr(0, slash + 1);
    else
        folder = app.CurrentDirectory;
    // With neither a folder in the file's path nor a current directory set, the process's working
    // folder is used; if that cannot be read, the result is a bare file name.
    if (folder.empty()) {
        std::error_code error;
        folder = std::filesystem::current_path(error).string();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
    }
    if (!printout.fileSpec.empty()) {
        std::string name =
            slash == std::string::npos ? printout.fileSpec : printout.fileSpec.substr(slash + 1);
        // Only the last extension goes: "night.v2.qsc" gives "night.v2". A dot in first place
        // starts no extension here, so ".qsc" is not cut to nothing.
        const auto dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name.resize(dot);
        title = SafeNamePart(name);
    }
    const std::string what = SafeNamePart(printout.name);
    std::string file = title;
    if (!title.empty() && !what.empty())
        file += '-';
    file += what;
    if (file.empty())
        file = "quav";
    return folder + file + ".pdf";
}

platform::PrinterChoice ShowPrinter(AppState &app, const Printout &printout)
{
    platform::PrinterChoice choice;
    try {
        choice = app.ui.choosePrinter(Request(app, printout));
    } catch (const std::exception &e) {
        Report(app, e.what());
        return {};
    }
    choice = Opened(app, std::move(choice));
    if (choice.accepted)
        app.ui.processEvents();
    return choice;
}

platform::PrinterChoice DefaultPrinter(AppState &app, const Printout &printout)
{
    platform::PrinterChoice choice;
    try {
        choice = app.ui.defaultPrinter(Request(app, printout));
    } catch (const std::exception &e) {
        Report(app, e.what());
        return {};
    }
    // A default printer that was accepted but would not open does not lead to the dialog; Opened
    // reports it below.
    if (!choice.accepted)
        return ShowPrinter(app, printout); // the desktop has no printer
    return Opened(app, std::move(choice));
}

bool EndPrintJob(AppState &app, platform::PrintJob &job)
{
    bool done = false;
    try {
        done = job.finish();
    } catch (const std::exception &e) {
        // Returns at once, so a job that threw is reported once and not asked for its failure
        // text.
        Report(app, e.what());
        return false;
    }
    if (!done) {
        const std::string why = job.failure();
        Report(app, why.empty() ? "the print job could not be finished" : why);
    }
    return done;
}

void PrintCopies(platform::PrintJob &job, int copies, const std::function<void()> &printCopy)
{
    // Zero or a negative count still prints one copy. Three copies call newPage twice, which
    // leaves no empty page after the last.
    for (int copy = 1; copy <= std::max(1, copies); ++copy) {
        if (copy > 1)
            job.newPage();
        printCopy();
    }
}

} // namespace quav
