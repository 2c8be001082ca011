// The interval tables as text (clipboard and .qin file) and on paper.

#include "core/SleepWizardStore.h"

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/PathText.h"
#include "core/PrinterDialog.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/AtomicFile.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quav {

namespace {

// Trimming drops the blank that leads the source number and the blank that setCell stores for ".".
// A row of 7 cells gets 6 tabs and one line end; a row without cells adds nothing.
void appendRow(std::string &out, const std::vector<std::string> &cells)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        out += Trim(cells[c]);
        out += c + 1 < cells.size() ? "\t" : "\r\n";
    }
}

// The source number goes out too, though printTable leaves it off. Its caption is empty, so the
// caption line ends in a tab and keeps as many fields as the data lines.
void appendTable(std::string &out, const IntervalGrid &g)
{
    appendRow(out, g.captions);
    for (const auto &row : g.cells)
        appendRow(out, row);
}

} // namespace

std::string SleepWizardStore::TitleText() const
{
    return m_doc ? Trim(m_doc->Header.Name.text()) : std::string();
}

// Without a schedule the store's own StartDate serves. The zone or daylight-saving shift of the
// table texts is not applied here.
std::string SleepWizardStore::DayZeroText() const
{
    const DateTime day0 = m_doc ? m_doc->Header.StartDate : StartDate;
    return FormatDateTime(day0, "ddd") + " " + FormatDateTime(day0, "Short Date");
}

std::string SleepWizardStore::ExportText() const
{
    std::string out = TitleText() + "\t Day 0 = " + DayZeroText() + "\r\n";
    out += "Sleep Intervals\r\n";
    appendTable(out, SleepTable);
    out += "\r\nWork Intervals\r\n";
    appendTable(out, WorkTable);
    return out;
}

void SleepWizardStore::OutputIntervals(int mode)
{
    switch (mode) {
    case 0:
        m_app.ui.clipboardClear();
        m_app.ui.clipboardSetText(ExportText());
        return;
    case 1: {
        // The file is in code page 1252, one byte per character (the degree
        // sign too); a character it has no byte for (in a name from a file)
        // is written as its nearest letter, and the user is told which.
        const std::string text = ExportText() + "\r\n";
        platform::FileDialogRequest request;
        request.title = "Save intervals to a file";
        const std::string title = TitleText();
        request.fileName = title.empty() ? std::string() : title + ".qin";
        request.filter = "QUAV Interval Files (*.qin)|*.qin";
        request.initialDir = PublicStuff::StartFolder(m_app);
        request.confirmOverwrite = true;
        const platform::FileDialogResult chosen = m_app.ui.saveFile(request);
        if (!chosen.accepted || chosen.paths.empty())
            return; // a cancel ends the export silently
        const std::string &path = chosen.paths.front();
        // Encoding stands inside the try, so a failure there is reported like a failed write.
        // Either one skips the letters notice and the change of current directory.
        try {
            files::WriteFileAtomically(path, EncodeLatin1252Nearest(text));
        } catch (const std::exception &e) {
            m_app.ui.message("Error writing file " + PathText(path) + "\r\n" + e.what(), "QUAV",
                             platform::Buttons::OK, platform::Icon::Exclamation);
            return;
        }
        // Without its schedule the wizard tells at every save.
        NearestLettersNotices once;
        (m_doc ? m_doc->NearestLetters : once)
            .AfterSave(m_app.ui, ".qin", path, LinesWrittenAs(text));
        PublicStuff::SetCurrentDirectory(m_app, path);
        return;
    }
    case 2: {
        const platform::PrinterChoice choice =
            ShowPrinter(m_app, {"intervals", m_doc ? m_doc->FileSpec : std::string()});
        if (!choice.accepted)
            return;
        // A copy count of 0 or less prints one copy. After an exception the job is abandoned
        // before the message opens, and the return keeps EndPrintJob from running on it.
        try {
            PrintTables(*choice.job, std::max(1, choice.copies));
        } catch (const std::exception &e) {
            choice.job->abandon();
            m_app.ui.message(std::string("The intervals could not be printed:\r\n") + e.what(),
                             "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
            return;
        }
        EndPrintJob(m_app, *choice.job);
        return;
    }
    default:
        return;
    }
}

void SleepWizardStore::PrintTables(platform::PrintJob &job, int copies) const
{
    PrintCopies(job, copies, [&] {
        platform::Canvas &c = job.canvas();
        // The size is set before "X" is measured, because row spacing and page capacity both come
        // from h.
        c.font.size = 10;
        const double h = c.textHeight("X");
        int page = 1; // every copy numbers its pages from 1
        c.currentX = 1440;
        c.currentY = 1440;
        c.print(TitleText() + ": Day 0 = " + DayZeroText());
        c.print("");
        printTable(job, SleepTable, "Sleep Intervals", h, page);
        printTable(job, WorkTable, "Work Intervals", h, page);
    });
}

void SleepWizardStore::printTable(platform::PrintJob &job, const IntervalGrid &g,
                                  const std::string &title, double h, int &page) const
{
    platform::Canvas &c = job.canvas();
    // The visible columns (the source number stays hidden, as on screen),
    // each as wide as its widest text and four blanks.
    const int shown = g.sourceColumn();
    // Each pass writes the start of the next column, hence one entry more than the columns. With a
    // widest text of 500 and blanks of 200, the second column starts at 1440 + 700 = 2140.
    std::vector<double> left(static_cast<std::size_t>(shown) + 1, 1440);
    for (int col = 0; col < shown; ++col) {
        double widest = c.textWidth(g.captions[col]);
        for (const auto &row : g.cells)
            widest = std::max(widest, c.textWidth(Trim(row[col])));
        left[col + 1] = left[col] + widest + c.textWidth("    ");
    }
    auto rowTexts = [&g](int i) -> const std::vector<std::string> & {
        return i == 0 ? g.captions : g.cells[static_cast<std::size_t>(i - 1)];
    };
    auto drawRow = [&](int i, double y) {
        const auto &texts = rowTexts(i);
        for (int col = 0; col < shown; ++col) {
            c.currentX = left[col];
            c.currentY = y;
            c.print(Trim(texts[col]));
        }
    };

    const int total = g.rows() + 1; // the caption row included
    // f is the first row not yet printed, r the rows left, n the rows for this page. With total 60
    // and room for 54, the first pass leaves f = 54 and r = 6; the second takes n = 6 and ends the
    // loop. The captions are row 0, so they appear only in the first batch.
    int f = 0;
    int r = total;
    int n = 0;
    bool freshPage = false;
    while (r != 0) {
        const int first = f;
        // The space above 10 * 1440 is cut to whole units of 1440, then divided by the row height
        // in that unit. At currentY 1440 and h 240 this gives 9 / (1/6) = 54 rows.
        const double whole = std::floor(10.0 - c.currentY / 1440.0);
        n = static_cast<int>(std::lround(whole / (h / 1440.0)));
        if (n < 0)
            n = 0;
        // A page takes at least one row, however tall a row is.
        if (n == 0 && freshPage)
            n = 1;
        if (n >= r) {
            n = r;
            r = 0;
        } else {
            f += n;
            r = total - f;
        }
        if (n > 0) {
            c.currentX = 1440;
            c.print(title);
            c.print("");
            const double top = c.currentY;
            for (int i = 0; i < n; ++i)
                drawRow(first + i, top + i * h);
            c.currentX = 1440;
            c.currentY = top;
        }
        freshPage = false;
        // If no row fitted, nothing was drawn above, so the table starts on the new page, title
        // included.
        if (r > 0) {
            job.newPage();
            c.currentX = 1440;
            c.currentY = 1440;
            ++page;
            c.print(TitleText() + "  " + " " + std::to_string(page) + " page");
            c.print("");
            freshPage = true;
        }
    }
    // The last pass adds no page, so currentY is still the top of its n rows; n + 1 leaves one
    // blank row before the next table.
    c.currentY += (n + 1) * h;
}

} // namespace quav
