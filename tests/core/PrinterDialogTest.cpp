// The one printer dialog and the end of a print job: the PDF file proposed
// beside the printers, a cancel that is silent, and every other failure
// reported with its reason, never dropped.

#include "core/PrinterDialog.h"

#include "platform/RecordingCanvas.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quav {
namespace {

class Job : public platform::PrintJob
{
public:
    enum class End { Done, Refused, RefusedWithReason, Throws };
    explicit Job(End end = End::Done) : m_end(end) {}
    platform::Canvas &canvas() override { return m_page; }
    void newPage() override {}
    bool finish() override
    {
        if (m_end == End::Throws)
            throw std::runtime_error("paper jam");
        return m_end == End::Done;
    }
    std::string failure() const override
    {
        return m_end == End::RefusedWithReason
                   ? "the file /plans/x.pdf could not be written: disk full"
                   : std::string();
    }

private:
    End m_end;
    platform::RecordingCanvas m_page{12240, 15840, true, 2.4, 2.4};
};

// PDF files that are never written: the paths asked for, and a failure for
// a path in a folder named "missing".
class PdfFiles : public platform::PdfJobs
{
public:
    std::vector<std::string> opened;
    std::shared_ptr<platform::PrintJob> open(const std::string &path, std::string &failure) override
    {
        if (path.find("/missing/") != std::string::npos) {
            failure = "the file " + path + " could not be written: No such file or directory";
            return nullptr;
        }
        opened.push_back(path);
        return std::make_shared<Job>();
    }
};

TEST(PrinterDialog, TheProposedPdfFileIsNamedAfterTheScheduleAndThePrintout)
{
    test::TestPlatform ui;
    AppState app{ui};
    app.CurrentDirectory = "/home/planner/current/";
    const std::string longTitle(300, 'x');
    struct Case
    {
        std::string fileSpec;
        const char *printout;
        std::string expected;
    };
    const Case cases[] = {
        {"/plans/night_shifts.qsc", "timeline", "/plans/night_shifts-timeline.pdf"},
        {"/plans/night_shifts.qxm", "table", "/plans/night_shifts-table.pdf"},
        // A new schedule's file has no extension yet; a title keeps its inner dots.
        {"/plans/Night shift", "graph", "/plans/Night shift-graph.pdf"},
        {"/plans/crew.v2.qsc", "graph", "/plans/crew.v2-graph.pdf"},
        // No schedule: the current directory and the printout alone.
        {"", "parameters", "/home/planner/current/parameters.pdf"},
        // A file name without a folder lies in the current directory.
        {"week.qsc", "events", "/home/planner/current/week-events.pdf"},
        // Names that would leave the folder or hide the file stay inside it.
        {"/plans/...qsc", "timeline", "/plans/timeline.pdf"},
        {"/plans/.hidden.qsc", "timeline", "/plans/hidden-timeline.pdf"},
        {"/plans/..", "timeline", "/plans/timeline.pdf"},
        {"/plans/a\\..\\..\\b.qsc", "graph", "/plans/a_.._.._b-graph.pdf"},
        {"/plans/tab\there\n.qsc", "graph", "/plans/tab_here_-graph.pdf"},
        {"/plans/ spaced .qsc", "graph", "/plans/spaced-graph.pdf"},
        // A title longer than a file name may be is cut, never inside a character.
        {"/plans/" + longTitle + ".qsc", "graph", "/plans/" + std::string(200, 'x') + "-graph.pdf"},
        {"/plans/\xC3\xA9t\xC3\xA9.qsc", "graph", "/plans/\xC3\xA9t\xC3\xA9-graph.pdf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProposedPdfPath(app, Printout(c.printout, c.fileSpec)), c.expected) << c.fileSpec;

    // A two-byte character at the cut is left out whole.
    std::string accented(199, 'x');
    accented += "\xC3\xA9\xC3\xA9";
    EXPECT_EQ(ProposedPdfPath(app, Printout("graph", "/plans/" + accented + ".qsc")),
              "/plans/" + std::string(199, 'x') + "-graph.pdf");
}

TEST(PrinterDialog, CancelIsSilentAndAnOutputThatWouldNotOpenIsReported)
{
    test::TestPlatform ui;
    AppState app{ui};
    const Printout timeline("timeline", "/plans/night_shifts.qsc");
    ui.expectPrinter({false, 1, nullptr});
    EXPECT_FALSE(ShowPrinter(app, timeline).accepted);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, "Select Printer");
    EXPECT_EQ(ui.prompts[0].pdfPath, "/plans/night_shifts-timeline.pdf");

    ui.expectPrinter({true, 1, nullptr});
    ui.expectMessage("A nonCancel Error Occured - the printer could not be started");
    EXPECT_FALSE(ShowPrinter(app, timeline).accepted);

    // A PDF file in a folder that is gone: the reason after the dash.
    auto files = std::make_shared<PdfFiles>();
    ui.pdfJobs = files;
    ui.expectPrintToPdf("/missing/x.pdf");
    ui.expectMessage("A nonCancel Error Occured - the file /missing/x.pdf could not be written: "
                     "No such file or directory");
    EXPECT_FALSE(ShowPrinter(app, timeline).accepted);

    // The PDF file chosen, with its copies and pages; pending events run once.
    ui.expectPrintToPdf("/plans/night_shifts-table.pdf", 2, 3, 4);
    const int pumps = ui.eventPumps;
    const platform::PrinterChoice choice =
        ShowPrinter(app, Printout("table", "/plans/night_shifts.qsc", "Print Tabular Mode table",
                                  platform::PageRange{1, 5}));
    EXPECT_TRUE(choice.accepted);
    ASSERT_NE(choice.job, nullptr);
    EXPECT_EQ(choice.output, platform::PrintOutput::PdfFile);
    EXPECT_EQ(choice.copies, 2);
    EXPECT_EQ(choice.fromPage, 3);
    EXPECT_EQ(choice.toPage, 4);
    EXPECT_EQ(files->opened, std::vector<std::string>{"/plans/night_shifts-table.pdf"});
    EXPECT_EQ(ui.eventPumps, pumps + 1);
    EXPECT_EQ(ui.prompts.back().text, "Print Tabular Mode table");
    EXPECT_EQ(ui.prompts.back().pages.last, 5);
}

TEST(PrinterDialog, TheDefaultPrinterOrTheDialogWhenThereIsNone)
{
    test::TestPlatform ui;
    AppState app{ui};
    const Printout list("event-list", "/plans/night_shifts.qsc");
    auto job = std::make_shared<Job>();
    ui.defaultPrinterJob = job;
    platform::PrinterChoice choice = DefaultPrinter(app, list);
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.job, job);
    EXPECT_TRUE(ui.prompts.empty());

    // No printer on the desktop: the dialog, with its PDF file.
    ui.defaultPrinterJob = nullptr;
    ui.pdfJobs = std::make_shared<PdfFiles>();
    ui.expectPrintToPdf("/plans/night_shifts-event-list.pdf");
    choice = DefaultPrinter(app, list);
    EXPECT_TRUE(choice.accepted);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].pdfPath, "/plans/night_shifts-event-list.pdf");
}

TEST(PrinterDialog, AJobThatCannotFinishIsReported)
{
    test::TestPlatform ui;
    AppState app{ui};
    Job done(Job::End::Done);
    EXPECT_TRUE(EndPrintJob(app, done));
    Job refused(Job::End::Refused);
    ui.expectMessage("A nonCancel Error Occured - the print job could not be finished");
    EXPECT_FALSE(EndPrintJob(app, refused));
    Job full(Job::End::RefusedWithReason);
    ui.expectMessage("A nonCancel Error Occured - the file /plans/x.pdf could not be written: "
                     "disk full");
    EXPECT_FALSE(EndPrintJob(app, full));
    Job jammed(Job::End::Throws);
    ui.expectMessage("A nonCancel Error Occured - paper jam");
    EXPECT_FALSE(EndPrintJob(app, jammed));
}

// Each copy begins on a page of its own; a dialog that asked for no copies
// still gets one.
TEST(PrinterDialog, EveryCopyBeginsOnAPageOfItsOwn)
{
    class Pages : public Job
    {
    public:
        std::string log;
        void newPage() override { log += "|"; }
    };
    struct Case
    {
        int copies;
        const char *log;
    };
    for (const Case &c : {Case{0, "c"}, Case{1, "c"}, Case{3, "c|c|c"}}) {
        SCOPED_TRACE(c.copies);
        Pages job;
        PrintCopies(job, c.copies, [&job] { job.log += "c"; });
        EXPECT_EQ(job.log, c.log);
    }
}

} // namespace
} // namespace quav
