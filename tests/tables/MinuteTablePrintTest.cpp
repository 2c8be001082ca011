// The minute table on paper: pages of 70 grid rows drawn from the table's
// rows, titles, the header list on page 1, page ranges, copies and failures.

#include "core/ModelTestSchedule.h"

#include "core/MinuteTableRows.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/gui/PdfPrint.h"
#include "tables/MinuteTablePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quav {
namespace {

using platform::RecordingCanvas;

// Keeps the drawing of all pages in one list of operations and notes where each page begins, so a
// test can look at one page at a time. The first page needs no newPage() call, which is why
// pageStarts begins with 0 and its size is the number of pages even when nothing was drawn.
class RecordingJob : public platform::PrintJob
{
public:
    // 8.5 by 11 inches at 1440 units an inch, the scale the position checks below use.
    RecordingCanvas rec{12240, 15840, true, 2.4, 2.4}; // letter
    std::vector<std::size_t> pageStarts{0};
    bool finished = false;
    bool failOnNewPage = false;
    platform::Canvas &canvas() override { return rec; }
    void newPage() override
    {
        // Thrown before the page is noted, so a failed page leaves pageStarts as it was.
        if (failOnNewPage)
            throw std::runtime_error("Printer out of paper");
        pageStarts.push_back(rec.ops.size());
    }
    bool finish() override
    {
        finished = true;
        return true;
    }
    std::vector<RecordingCanvas::Op> page(std::size_t p) const
    {
        // A page ends where the next begins, the last one at the end of the list: with starts {0,
        // 500} and 900 operations, page 1 is operations 500 to 899. p must be below
        // pageStarts.size().
        const std::size_t end = p + 1 < pageStarts.size() ? pageStarts[p + 1] : rec.ops.size();
        return {rec.ops.begin() + static_cast<long>(pageStarts[p]),
                rec.ops.begin() + static_cast<long>(end)};
    }
    std::vector<std::string> texts(std::size_t p) const
    {
        std::vector<std::string> out;
        for (const RecordingCanvas::Op &op : page(p))
            if (op.kind == RecordingCanvas::Kind::Text)
                out.push_back(op.text);
        return out;
    }
    // Counts outlines only, one for each grid cell; filled backgrounds are a different kind and do
    // not count.
    std::size_t cells(std::size_t p) const
    {
        const std::vector<RecordingCanvas::Op> ops = page(p);
        return static_cast<std::size_t>(std::count_if(ops.begin(), ops.end(), [](const auto &op) {
            return op.kind == RecordingCanvas::Kind::Box;
        }));
    }
    bool empty() const { return rec.ops.empty(); }
};

// A filled minute table with the job that records its printing. The job is shared with the printer
// choice, so a test can set it up before print() and inspect it afterwards.
struct Printout : test::ModelTestSchedule
{
    MinuteTableRows rows;
    std::shared_ptr<RecordingJob> job = std::make_shared<RecordingJob>();
    // What the window hands over as the header list's picture.
    platform::Picture listPicture{2, 1, {0xFF102030u, 0xFF405060u}};

    // A table of `dataRows` rows of 30 minutes (six columns).
    explicit Printout(int dataRows) : ModelTestSchedule(3)
    {
        s.Header.Version = -1;
        s.Header.Name = "Night shift";
        // 4320 minutes precede the first row, then each row takes 30: 99 rows give 7290. The
        // arrays are sized anew from this value, and must be before Fill() reads them.
        s.MaxE = 4320 + dataRows * 30;
        s.Status.redim(1, s.MaxE);
        s.Effectiveness.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m)
            s.Effectiveness[m] = 80;
        rows.Fill(s, app, 30);
    }
    // With from and to left at 0 the whole table is printed. The printer's answer and any expected
    // message are queued first, because PrintEpochGrid asks for them while it runs.
    void print(int from = 0, int to = 0, int copies = 1, const char *message = nullptr)
    {
        platform::PrinterChoice choice;
        choice.accepted = true;
        choice.copies = copies;
        choice.job = job;
        choice.fromPage = from;
        choice.toPage = to;
        ui.expectPrinter(choice);
        if (message)
            ui.expectMessage(message);
        tables::PrintEpochGrid(app, rows, s.Header.Name.text(), "/plans/night_shift.qsc",
                               listPicture);
    }
    // Matches a whole drawn text, not a part of one.
    bool onPage(std::size_t p, const std::string &text) const
    {
        const std::vector<std::string> t = job->texts(p);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST(MinuteTablePrint, PagesOfSeventyGridRows)
{
    struct Case
    {
        int dataRows;
        std::size_t secondPageCells;
    };
    // The header row counts as a grid row: 99 data rows make 100, split 70 and 30, while 139 make
    // 140, which fill two pages exactly and must not start an empty third.
    for (const Case c : {Case{99, 30 * 6}, Case{139, 70 * 6}}) {
        SCOPED_TRACE(c.dataRows);
        Printout p(c.dataRows);
        EXPECT_EQ(tables::MinuteTablePages(p.rows), 2);
        p.print();
        ASSERT_EQ(p.ui.prompts.size(), 1u);
        EXPECT_EQ(p.ui.prompts[0].text, "Print Tabular Mode table");
        EXPECT_EQ(p.ui.prompts[0].pages.first, 1);
        EXPECT_EQ(p.ui.prompts[0].pages.last, 2);
        // Asserted, not expected, because the checks below read page 1 of the job by index.
        ASSERT_EQ(p.job->pageStarts.size(), 2u);
        EXPECT_TRUE(p.job->finished);
        // Page 1: the header row and 69 data rows; page 2 what remains.
        EXPECT_EQ(p.job->cells(0), 70u * 6);
        EXPECT_EQ(p.job->cells(1), c.secondPageCells);
        EXPECT_TRUE(p.onPage(0, "Date"));
        // The column captions are not repeated on later pages.
        EXPECT_FALSE(p.onPage(1, "Date"));
        EXPECT_TRUE(p.onPage(0, "10:00")); // data row 20
        EXPECT_TRUE(p.onPage(1, "10:30")); // data row 69, grid row 70
        // Titles: the name in 12 pt bold, then the name and the page number.
        EXPECT_EQ(p.job->texts(0).front(), "Night shift");
        const RecordingCanvas::Op *title = p.job->rec.findText("Night shift");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->font.bold);
        EXPECT_EQ(title->font.size, 12);
        // 0.75 inch across and 0.7 inch down, that is 1080 and 1008 units.
        EXPECT_DOUBLE_EQ(title->x1, 0.75 * 1440);
        EXPECT_DOUBLE_EQ(title->y1, 0.7 * 1440);
        EXPECT_EQ(p.job->texts(1).front(), "Night shift   page 2");
        // The header list on page 1 only, and its picture on the clipboard.
        EXPECT_TRUE(p.onPage(0, "Schedule name: Night shift"));
        EXPECT_FALSE(p.onPage(1, "Schedule name: Night shift"));
        EXPECT_EQ(p.ui.clipboardClears, 1);
        EXPECT_TRUE(p.ui.clipboard.empty());
        EXPECT_EQ(p.ui.clipboardPicture.width, 2);
        EXPECT_EQ(p.ui.clipboardPicture.pixels, p.listPicture.pixels);
        // The PDF file offered beside the printers.
        EXPECT_EQ(p.ui.prompts[0].pdfPath, "/plans/night_shift-table.pdf");
        // After printing, the canvas is back in the small regular font, so the bold title font did
        // not carry over to the rows.
        EXPECT_EQ(p.job->rec.font.size, 8);
        EXPECT_FALSE(p.job->rec.font.bold);
    }
}

TEST(MinuteTablePrint, RowsCarryTheirColoursAndFillFourInches)
{
    Printout p(10);
    p.print();
    const std::vector<RecordingCanvas::Op> ops = p.job->page(0);
    std::size_t yellow = 0;
    double right = 0;
    for (const RecordingCanvas::Op &op : ops) {
        if (op.kind == RecordingCanvas::Kind::FilledBox && op.color == MinuteTableRows::Yellow)
            ++yellow;
        if (op.kind == RecordingCanvas::Kind::Box) {
            right = std::max(right, op.x2);
            // Seventy rows share nine inches, about 185.14 units each, even when the table has
            // only eleven; the tolerance covers the fraction.
            EXPECT_NEAR(op.y2 - op.y1, 9.0 / 70 * 1440, 1e-6);
        }
    }
    // Ten fills for the ten data rows, which all hold effectiveness 80.
    EXPECT_EQ(yellow, 10u);
    // The left margin of 0.75 inch plus four inches of columns puts the right edge at 6840 units.
    EXPECT_NEAR(right, (0.75 + 4.0) * 1440, 1e-6);
}

TEST(MinuteTablePrint, PageRanges)
{
    // Page 2 alone: the small title, no header list, the clipboard as it was.
    Printout two(99);
    two.ui.clipboard = "kept";
    two.print(2, 2);
    ASSERT_EQ(two.job->pageStarts.size(), 1u);
    // The job knows only pages it was given, so its page 0 here is the table's page 2.
    EXPECT_EQ(two.job->texts(0).front(), "Night shift   page 2");
    EXPECT_FALSE(two.onPage(0, "Schedule name: Night shift"));
    // The clipboard is cleared and filled only along with the header list, so a range without page
    // 1 must leave the user's text there.
    EXPECT_EQ(two.ui.clipboard, "kept");
    EXPECT_EQ(two.ui.clipboardClears, 0);

    // A range after the last page, or backwards: nothing printed, the
    // document still ended.
    for (const auto &[from, to] : {std::pair{3, 4}, std::pair{2, 1}}) {
        Printout none(99);
        none.print(from, to);
        EXPECT_TRUE(none.job->empty());
        EXPECT_TRUE(none.job->finished);
    }

    // Copies are printed.
    Printout copies(99);
    copies.print(0, 0, 2);
    // Two copies of two pages, in the order 1, 2, 1, 2: index 2 is the first page of the second
    // copy.
    EXPECT_EQ(copies.job->pageStarts.size(), 4u);
    EXPECT_EQ(copies.job->texts(2).front(), "Night shift");
}

TEST(MinuteTablePrint, CancelAndFailure)
{
    Printout cancelled(99);
    // A default choice stands for a cancelled dialog: no job is handed over and no message is
    // expected.
    cancelled.ui.expectPrinter({});
    tables::PrintEpochGrid(cancelled.app, cancelled.rows, "Night shift", "", {});
    EXPECT_EQ(cancelled.ui.clipboardClears, 0);

    Printout failing(99);
    // Page 1 is drawn before the failure, which comes when page 2 is begun. The error must reach
    // the user as a message, and the job must still be finished.
    failing.job->failOnNewPage = true;
    failing.print(0, 0, 1, "PrintEpochGrid error: Printer out of paper");
    EXPECT_TRUE(failing.job->finished);
}

TEST(MinuteTablePrint, TwoMiddlePagesOfAMonthAtOneMinuteARowAsPdf)
{
    test::ModelTestSchedule m(30);
    m.s.Header.Version = -1;
    m.s.Header.Name = "Month";
    m.s.Effectiveness.redim(1, m.s.MaxE);
    MinuteTableRows rows;
    rows.Fill(m.s, m.app, 1);
    ASSERT_EQ(rows.rows(), 43200);
    // 43200 data rows and the header row make 43201 grid rows; 617 pages hold 43190, so the last
    // 11 need page 618.
    ASSERT_EQ(tables::MinuteTablePages(rows), 618);
    test::TempDir dir;
    const std::string path = dir.file("middle.pdf");
    m.ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    m.ui.expectPrintToPdf(path, 1, 309, 310);
    tables::PrintEpochGrid(m.app, rows, "Month", "", {});
    const std::string pdf = test::readFile(path);
    // Exactly the two pages asked for, not the whole table.
    EXPECT_EQ(test::PdfPageCount(pdf), 2u);
    const std::vector<std::string> texts = test::PdfTexts(pdf);
    // Page 309 starts at grid row 21560: day 15, 23:19.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Month   page 309"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Month   page 310"), texts.end());
    // 308 pages of 70 rows come before, and less the header row that leaves data row 21559: 14
    // days of 1440 minutes and 1399 more, which is 23:19.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "23:19"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Schedule name: Month"), texts.end());
}

} // namespace
} // namespace quav
