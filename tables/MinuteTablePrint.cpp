/*
 * Prints the minute table on the pages picked in a printer dialog. PrintEpochGrid counts the
 * pages, shows the dialog, has Measure size the columns once on the job's canvas, and calls
 * PrintPage for the chosen pages, copy by copy. PrintPage finds its rows from the page number
 * alone, so a range can start anywhere. The header row counts as grid row 0, which puts data row n
 * at grid row n + 1. The clipboard is touched only after the print job has ended successfully.
 */
#include "tables/MinuteTablePrint.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/MinuteTableRows.h"
#include "core/PrinterDialog.h"
#include "tables/GridPrinting.h"

#include <algorithm>
#include <exception>
#include <numeric>

namespace quav::tables {

namespace {

constexpr double Inch = 1440;
constexpr double Left = 0.75 * Inch;
constexpr double Top = 1.0 * Inch;
constexpr double GridWidth = 4.0 * Inch;
// Seventy rows of this height fill nine inches, so a full grid page ends level with ListBottom.
constexpr double RowHeight = 9.0 / 70.0 * Inch;
constexpr double ListLeft = 5.0 * Inch;
constexpr double ListWidth = 3.0 * Inch;
constexpr double ListBottom = Top + 9.0 * Inch;
constexpr platform::Rgb GridLine = platform::rgb(128, 128, 128);

struct PageSetup
{
    std::vector<double> widths; // twips, summing to GridWidth
    platform::Font cellFont;
};

// Column widths as on screen (the widest text and four blanks, never below
// the first width a fill gives), scaled together to four inches; the font
// shrinks with them and fits the row height.
PageSetup Measure(platform::Canvas &canvas, const MinuteTableRows &rows)
{
    PageSetup setup;
    platform::Font font;
    font.size = 8;
    canvas.font = font;
    const std::vector<std::vector<std::string>> candidates = rows.widthCandidates();
    const MinuteTableLayout &l = rows.layout();
    for (int c = 0; c < rows.columns(); ++c) {
        double w = canvas.textWidth(c == 0 ? "XXXX" : c == l.LatLonCol ? "XXXXXXXXXXXX" : "XXXXXX");
        for (const std::string &t : candidates[static_cast<std::size_t>(c)])
            w = std::max(w, canvas.textWidth(t + "    "));
        setup.widths.push_back(w);
    }
    const double total = std::accumulate(setup.widths.begin(), setup.widths.end(), 0.0);
    // Columns adding up to 7200 twips give 5760 / 7200 = 0.8. Narrow columns give a scale above 1
    // and are widened.
    const double scale = total > 0 ? GridWidth / total : 1.0;
    for (double &w : setup.widths)
        w *= scale;
    // A row is about 185.1 twips high; 80 percent of that, over 20 twips a point and a line
    // spacing of 1.2, allows about 6.17 points. At a scale of 0.8 the font would be 6.4 points, so
    // this limit decides.
    const double fitsRow = (RowHeight * 0.8) / (20 * 1.2); // points whose line fits a row
    setup.cellFont = font;
    setup.cellFont.size = std::min(font.size * scale, fitsRow);
    return setup;
}

void PrintPage(platform::Canvas &canvas, const MinuteTableRows &rows, const PageSetup &setup,
               const std::string &name, int page)
{
    canvas.currentX = Left;
    if (page == 1) {
        canvas.font = platform::Font{"Arial", 12, true, false};
        canvas.currentY = 0.7 * Inch;
        canvas.print(Trim(name));
    } else {
        canvas.font = platform::Font{"Arial", 8, false, false};
        canvas.currentY = 0.8 * Inch;
        canvas.print(Trim(name) + "  " + " page" + " " + std::to_string(page));
    }

    canvas.font = setup.cellFont;
    const int first = MinuteRowsPerPage * (page - 1);
    // The header adds one grid row. With 100 data rows, page 2 runs from grid row 70 to min(140,
    // 101) - 1 = 100, which is data rows 69 to 99.
    const int last = std::min(first + MinuteRowsPerPage, rows.rows() + 1) - 1;
    // Half the height the text leaves free; zero when the line is taller than the row, so the
    // padding never turns negative.
    const double padding = std::max(0.0, (RowHeight - canvas.textHeight("X")) / 2);
    for (int g = first; g <= last; ++g) {
        const double y = Top + (g - first) * RowHeight;
        double x = Left;
        for (int c = 0; c < rows.columns(); ++c) {
            const double w = setup.widths[static_cast<std::size_t>(c)];
            GridCellLook look;
            look.rule = GridLine;
            look.padding = padding;
            std::string text;
            if (g == 0) {
                text = rows.header(c);
            } else {
                text = rows.cell(g - 1, c);
                look.fill = rows.cellColour(g - 1, c);
            }
            DrawGridCell(canvas, x, y, w, RowHeight, text, look);
            x += w;
        }
    }

    if (page != 1)
        return;
    // The header list beside the rows: the lines that fit its box.
    canvas.font = platform::Font{"Arial", 6, false, false};
    const double lineHeight = canvas.textHeight("X");
    double y = Top;
    for (const std::string &line : rows.listLines()) {
        if (y + lineHeight > ListBottom)
            break;
        canvas.currentX = ListLeft;
        canvas.currentY = y;
        canvas.foreColor = 0;
        if (!line.empty())
            canvas.print(line);
        // An empty line is not printed but still takes its height, which keeps the list's spacing.
        y += lineHeight;
    }
    (void)ListWidth;
}

} // namespace

// Rounds up: 69 data rows and the header fill one page, 70 need a second, and a table without rows
// still gets one page for its header.
int MinuteTablePages(const MinuteTableRows &rows)
{
    return (rows.rows() + 1 + MinuteRowsPerPage - 1) / MinuteRowsPerPage;
}

void PrintEpochGrid(AppState &app, const MinuteTableRows &rows, const std::string &scheduleName,
                    const std::string &fileSpec, const platform::Picture &listPicture)
{
    const int pages = MinuteTablePages(rows);
    Printout printout{"table", fileSpec, "Print Tabular Mode table", platform::PageRange{1, pages}};
    const platform::PrinterChoice choice = ShowPrinter(app, printout);
    if (!choice.accepted)
        return;
    int from = 1;
    int to = pages;
    if (choice.fromPage > 0 || choice.toPage > 0) {
        from = choice.fromPage;
        to = choice.toPage;
    }
    platform::PrintJob &job = *choice.job;
    try {
        platform::Canvas &canvas = job.canvas();
        const PageSetup setup = Measure(canvas, rows);
        bool begun = false;
        bool listPrinted = false;
        for (int copy = 0; copy < std::max(1, choice.copies); ++copy) {
            for (int n = std::max(1, from); n <= std::min(to, pages); ++n) {
                // The first page drawn uses the page the job already has. Later ones start a new
                // page first, also between two copies, so no blank page leads or trails.
                if (begun)
                    job.newPage();
                begun = true;
                PrintPage(canvas, rows, setup, scheduleName, n);
                listPrinted = listPrinted || n == 1;
            }
        }
        canvas.font = platform::Font{"Arial", 8, false, false};
        if (!EndPrintJob(app, job))
            return;
        if (listPrinted) {
            app.ui.clipboardClear();
            app.ui.clipboardSetPicture(listPicture);
        }
    } catch (const std::exception &e) {
        job.abandon();
        app.ui.message(std::string("PrintEpochGrid error: ") + e.what());
    }
}

} // namespace quav::tables
