// Every printout written to a PDF file through the command a planner uses,
// in the real main window, with the printer dialog answered "print to this
// PDF" at the file it proposes beside the printers, and read back as a
// reader of the file sees it: each page's text as pdftotext lays it out and
// the page count pdfinfo reports. Then copies and page ranges on PDF, and
// the failures: a printer that will not start and a PDF file that cannot be
// written are reported on every print path, a cancel is silent.

#include "frame/MainWindowFixture.h"

#include "editors/EventTable.h"
#include "editors/SleepWizard.h"
#include "frame/EventCommands.h"
#include "frame/IntervalCommands.h"
#include "frame/QtEditorsHost.h"
#include "frame/StatsCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/PdfPrint.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTableView>

#include <functional>

namespace quav {
namespace {

// How often the pattern matches in the text (line by line: ^ and $ are the
// ends of a line).
int Matches(const std::string &text, const char *pattern)
{
    return static_cast<int>(test::PatternMatches(text, pattern).size());
}

// The main window wired to its editors and statistics windows as the
// program wires it, with a three-day schedule from Monday 4 March 2024 at
// the default home (Chicago, 41° 59' N 87° 54' W, Zulu delta -6), saved as
// night_shifts.qsc (which also names it), with two critical events: Depart
// on day 0 at 06:00 at home and Arrive on day 1 at 18:00.
struct PrintToPdf : MainWindowFixture
{
    Schedule *doc = nullptr;
    std::unique_ptr<QtEditorsHost> editors;
    std::unique_ptr<EventCommands> events;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        events = std::make_unique<EventCommands>(app, *main, *editors);
        (new IntervalCommands(app, *main))->install(editors.get());
        editors->setStatistics(&main->statsCommands());
        ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();

        test::answerModal(
            "cmdSchedOK",
            {{"SchedName", "Night shifts"}, {"DateStart", "03/04/2024"}, {"tbDays", "3"}});
        commands().mNew_Click();
        doc = main->activeScheduleWindow();
        ASSERT_NE(doc, nullptr);
        activate(doc);
        saveAs(doc, "night_shifts.qsc");
        doc->Events.redim(1, 2);
        doc->Events[1].EventType = Critical;
        doc->Events[1].Description = "Depart";
        doc->Events[1].MinuteIndex = FirstMinute + 6 * 60;
        doc->Events[1].Lat = doc->Header.Lat;
        doc->Events[1].Lon = doc->Header.Lon;
        doc->Events[2].EventType = Critical;
        doc->Events[2].Description = "Arrive";
        doc->Events[2].MinuteIndex = FirstMinute + 1440 + 18 * 60;
        doc->Header.EventCount = 2;
        doc->ModelIt();
        doc->SchChanged = false;
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        events.reset();
        editors.reset();
    }

    std::string pdf(const std::string &printout) const
    {
        return dir.file("work/night_shifts-" + printout + ".pdf");
    }
    void run(const char *action) { main->actions().run(action); }
    // Prints `printout` from the schedule's window, answering the one printer
    // dialog it shows with its proposed PDF file, which then exists; the
    // dialog is the last prompt.
    void printToPdf(const std::string &printout);
    // The schedule's window brought to the front, as a click on it does.
    void front()
    {
        main->mdiArea->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget()));
        QApplication::processEvents();
    }
    // Works the modal dialog `name` once the command shows it. A dialog that
    // is not the one expected, or that stays open, fails the test and is
    // closed, so that the command returns.
    void inModal(const char *name, std::function<void(QWidget &)> work)
    {
        QTimer::singleShot(0, [name, work] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != name) {
                ADD_FAILURE() << name << " is not up"
                              << (dialog ? ": " + dialog->objectName().toStdString() + " is"
                                         : std::string());
                test::closeModalDialogs();
                return;
            }
            work(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << name << " stayed open";
                test::closeModalDialogs();
            }
        });
    }
    // A command run in table view.
    void inTableView(const char *action)
    {
        run("mnuTabular");
        QApplication::processEvents();
        run(action);
        run("mnuGraphical");
    }
};

// Each print path: its printout's short name and the command that prints it
// as a planner does, modal dialogs worked through their controls.
struct PrintPath
{
    const char *printout;
    std::function<void(PrintToPdf &)> print;
};

const std::vector<PrintPath> &PrintPaths()
{
    static const std::vector<PrintPath> paths = {
        {"graph", [](PrintToPdf &t) { t.run("mnuPrintSomething_0"); }},
        {"table", [](PrintToPdf &t) { t.inTableView("mnuPrintSomething_0"); }},
        {"event-list", [](PrintToPdf &t) { t.inTableView("mnuPrintEList"); }},
        {"statistics-summary",
         [](PrintToPdf &t) {
             t.run("mIntStats");
             QApplication::processEvents();
             t.run("mnuCG_2");
         }},
        {"intervals",
         [](PrintToPdf &t) {
             t.inModal("SleepWizard", [](QWidget &d) {
                 auto &w = static_cast<editors::SleepWizard &>(d);
                 emit w.SleepTable->customContextMenuRequested(QPoint(5, 5));
                 emit w.lstOut->itemClicked(w.lstOut->item(2)); // "Print"
                 w.reject();
             });
             t.run("mnuSleepTable");
         }},
        {"event-table",
         [](PrintToPdf &t) {
             t.inModal("EventTable", [](QWidget &d) {
                 auto &table = static_cast<EventTable &>(d);
                 table.mnuGridOut_Click(1); // "Print"
                 table.cmdCancel_Click();
             });
             t.run("mnuEventTable");
         }},
        {"dashboard",
         [](PrintToPdf &t) {
             t.app.DashOn = true;
             t.main->AdjustPEp(FirstMinute + 600);
             t.windowOf(t.doc)->MoveTimerTick();
             t.run("mnuDashOut_1");
         }},
        {"parameters",
         [](PrintToPdf &t) {
             t.inModal("ModelParams", [](QWidget &d) {
                 d.findChild<QPushButton *>("cmdPrint")->click();
                 // Printed or not, the dialog stays open until it is left.
                 EXPECT_TRUE(d.isVisible());
                 d.findChild<QPushButton *>("cmdCancel")->click();
             });
             t.run("mParameters");
         }},
        {"timeline",
         [](PrintToPdf &t) {
             t.inModal("Timeline", [](QWidget &d) {
                 // Date, Base time, Effectiveness and Events.
                 for (int i : {1, 2, 5, 10})
                     d.findChild<QCheckBox *>(QString("Column_%1").arg(i))->setChecked(true);
                 d.findChild<QPushButton *>("cmdOK")->click();
             });
             t.run("mnuPrintSomething_1");
         }},
    };
    return paths;
}

const PrintPath &Path(const std::string &printout)
{
    for (const PrintPath &p : PrintPaths())
        if (p.printout == printout)
            return p;
    throw std::logic_error("no print path " + printout);
}

void PrintToPdf::printToPdf(const std::string &printout)
{
    const std::size_t asked = ui.prompts.size();
    front();
    ui.expectPrintToPdf(pdf(printout));
    Path(printout).print(*this);
    ASSERT_EQ(ui.prompts.size(), asked + 1);
    EXPECT_EQ(ui.prompts.back().kind, platform::ScriptedPlatform::Kind::Printer);
    ASSERT_TRUE(fs::exists(pdf(printout)));
}

TEST_F(PrintToPdf, EveryPrintoutAsAPdfFileInTheSchedulesFolder)
{
    const std::string version = app.VersionText;
    const std::string timelineFooter =
        "QUAV V " + version + " Mission Timeline -- for planning use only";
    struct Case
    {
        const char *printout;
        int pages;
        // Per page: patterns each found exactly once on that page.
        std::vector<std::vector<std::string>> once;
    };
    const Case cases[] = {
        // The graph: the schedule's name over its days (three lead-in days
        // before day 0) and the effectiveness scale.
        {"graph",
         1,
         {{"^\\s*night_shifts\\.qsc\\s*$", "0 Mon", "1 Tue", "2 Wed", "03/04/2024",
           "Effectiveness \\(%\\)"}}},
        // 3 days of 48 half-hour rows and the header row: 145 grid rows, 70
        // a page. Page 1: the header and rows 00:00 of day 0 to 10:00 of
        // day 1 beside the header list; page 2: 10:30 of day 1 to 21:00 of
        // day 2; page 3: 21:30 to 23:30. Zulu times are base + 6 hours.
        {"table",
         3,
         {{"^night_shifts\\.qsc$", "Date\\s+B Time\\s+L Time\\s+Z Time",
           "Schedule name: night_shifts", "^03/04/2024\\s+00:00\\s+00:00\\s+06:00z",
           "^03/05/2024\\s+00:00\\s+00:00\\s+06:00z", "Events:"},
          {"^night_shifts\\.qsc\\s+page 2$", "^03/06/2024\\s+00:00\\s+00:00\\s+06:00z"},
          {"^night_shifts\\.qsc\\s+page 3$"}}},
        // The header list as it stands in table view.
        {"event-list",
         1,
         {{"^Schedule name: night_shifts\\.qsc$", "^Times are BASE time$",
           "^Starting Date: 03/04/2024, Zulu Delta: -6\\.0 hours$", "^Events:$",
           "^1 Critical 03/04/2024 06:00$", "^\\s*Description: Depart$",
           "^2 Critical 03/05/2024 18:00$", "^\\s*Description: Arrive$"}}},
        // The Summary grid: the name and the tab, the whole-schedule
        // figures and the interval headings, and the program's footer.
        {"statistics-summary",
         1,
         {{"^night_shifts\\.qsc\\s+Summary$", "Entire schedule", "Total Days 3", "First 03/04/2024",
           "Last 03/06/2024", "Work\\s+Wake\\s+Sleep", "^\\s*QUAV " + version}}},
        // Both tables under the line with day 0; the lead-in's baseline sleep
        // from 23:00 to 07:00 (480 minutes), no work.
        {"intervals",
         1,
         {{"^night_shifts\\.qsc: Day 0 = Mon 03/04/2024$", "^Sleep Intervals$",
           "^Day\\s+Date\\s+Start\\s+End\\s+Duration\\s+Environment$",
           "^-1\\s+03/03/2024\\s+23:00\\s+07:00\\s+480\\s+Excellent$", "^Work Intervals$",
           "^Day\\s+Date\\s+Start\\s+End\\s+Duration$"}}},
        // The event table: its caption, the headings and one row an event.
        {"event-table", 1, {{"Depart", "Arrive", "^\\s*QUAV " + version}}},
        // A picture of the panel, no text.
        {"dashboard", 1, {{}}},
        // The built-in set, shown values of the slow-recovery mode.
        {"parameters",
         1,
         {{"^\\s*Model Parameters: night_shifts\\.qsc$", "24-hr rhythm acrophase\\s+18$",
           "relative amplitude of 12-hr rhythm\\s+0\\.5$", "reservoir capacity\\s+2880$",
           "feedback amplitude\\s+\\.0031200$", "relative acrophase\\s+3$", "^\\s*Slow Recovery$",
           "K3\\s+\\.0015$", "^\\s*Sleep Environment$", "Good\\s+0\\.83$"}}},
        // Depart to Arrive every 30 minutes: 73 rows over two pages, the
        // header block on page 1, the title and page number on page 2, the
        // headings and the footer on both.
        {"timeline",
         2,
         {{"^\\s*Base: CHICAGO - ORD\\s+Start: Depart 03/04/2024 0600$",
           "^\\s*Mission: night_shifts\\.qsc\\s+End: Arrive 03/05/2024 1800$",
           "^\\s*Date\\s+Base\\s+Eff\\s+Events$",
           "^03/04/2024\\s+06:00\\s+\\d+\\.\\d\\d\\s+06:00 Depart$", timelineFooter},
          {"^\\s*Mission: night_shifts\\.qsc\\s+Page 2$", "^\\s*Date\\s+Base\\s+Eff\\s+Events$",
           "^03/05/2024\\s+18:00\\s+\\d+\\.\\d\\d\\s+18:00 Arrive$", timelineFooter}}},
    };
    const std::size_t before = ui.prompts.size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printout);
        const std::string path = pdf(c.printout);
        ASSERT_NO_FATAL_FAILURE(printToPdf(c.printout));
        // The file proposed is the one answered: the schedule's folder, its
        // file title and the printout.
        EXPECT_EQ(ui.prompts.back().pdfPath, path);
        EXPECT_EQ(test::PdfInfoPages(path), c.pages);
        const std::vector<std::string> pages = test::PdfLayoutPages(path);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
        for (std::size_t p = 0; p < c.once.size(); ++p)
            for (const std::string &pattern : c.once[p])
                EXPECT_EQ(Matches(pages[p], pattern.c_str()), 1)
                    << "page " << p + 1 << ": " << pattern << "\n"
                    << pages[p];
        if (std::string(c.printout) == "dashboard") {
            EXPECT_EQ(Matches(pages[0], "\\S"), 0) << pages[0];
            EXPECT_NE(test::readFile(path).find("/Subtype /Image"), std::string::npos);
        }
        if (std::string(c.printout) == "table") {
            // Grid rows a page by their base, local and Zulu times (the
            // first column holds a day's date or an event's number): 69
            // under the header, 70, then the 5 that remain, each row once.
            const char *row = "(\\d\\d:\\d\\d)\\s+\\d\\d:\\d\\d\\s+\\d\\d:\\d\\dz";
            const std::vector<std::string> one = test::PatternMatches(pages[0], row, 1);
            const std::vector<std::string> two = test::PatternMatches(pages[1], row, 1);
            const std::vector<std::string> three = test::PatternMatches(pages[2], row, 1);
            ASSERT_EQ(one.size(), 69u);
            ASSERT_EQ(two.size(), 70u);
            ASSERT_EQ(three.size(), 5u);
            EXPECT_EQ(one.front(), "00:00");
            EXPECT_EQ(one.back(), "10:00"); // day 1
            EXPECT_EQ(two.front(), "10:30");
            EXPECT_EQ(two.back(), "21:00"); // day 2
            EXPECT_EQ(three.front(), "21:30");
            EXPECT_EQ(three.back(), "23:30");
        }
        if (std::string(c.printout) == "timeline") {
            // From 06:00 of day 0 to 18:00 of day 1: 36 hours, 73 rows.
            const char *row = "^\\d\\d/\\d\\d/2024\\s+\\d\\d:\\d\\d\\s+\\d+\\.\\d\\d";
            EXPECT_EQ(Matches(pages[0], row) + Matches(pages[1], row), 73);
            EXPECT_EQ(Matches(pages[0], "Page"), 0);
        }
    }
    EXPECT_EQ(ui.prompts.size() - before, std::size(cases)) << "no message on the way";
}

// Each printout's printer dialog carries the printout's own title, and each
// printout opens as its layout says, for a schedule opened from its file as
// the first window, as a planner finds it on the next day.
TEST_F(PrintToPdf, EachPrintoutHasItsDialogTitleAndItsOpening)
{
    doc->SchChanged = true;
    commands().mSave_Click();
    ASSERT_TRUE(main->closeScheduleWindow(*doc));
    QApplication::processEvents();
    ASSERT_TRUE(windows().empty());
    ui.expectOpenFile({dir.file("work/night_shifts.qsc")});
    commands().mOpen_Click();
    doc = main->activeScheduleWindow();
    ASSERT_NE(doc, nullptr);
    activate(doc);
    ASSERT_EQ(doc->Header.EventCount, 2);

    struct Case
    {
        const char *printout;
        const char *title;
        // The first texts printed, in order; none for a picture.
        std::vector<std::string> opening;
    };
    const Case cases[] = {
        // The graph's title line: the name as its 50-character field.
        {"graph", "Select Printer", {"night_shifts.qsc" + std::string(34, ' '), "100"}},
        {"table", "Print Tabular Mode table", {"night_shifts.qsc"}},
        // Without a default printer on the desktop the dialog asks.
        {"event-list", "Select Printer", {"Schedule name: night_shifts.qsc"}},
        // The name, a tab, the tab shown.
        {"statistics-summary", "Select Printer", {"night_shifts.qsc", "Summary"}},
        {"intervals", "Select Printer", {"night_shifts.qsc: Day 0 = Mon 03/04/2024"}},
        {"event-table",
         "Select Printer",
         {"Event Table: night_shifts.qsc -- Times are Base times"}},
        {"dashboard", "Print Dashboard", {}},
        {"parameters",
         "Select Printer",
         {"Model Parameters: night_shifts.qsc", "24-hr rhythm acrophase"}},
        {"timeline", "Select Printer", {"Base: CHICAGO - ORD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printout);
        const std::string path = pdf(c.printout);
        ASSERT_NO_FATAL_FAILURE(printToPdf(c.printout));
        EXPECT_EQ(ui.prompts.back().text, c.title);
        std::vector<std::string> texts = test::PdfTexts(test::readFile(path));
        if (c.opening.empty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        texts.resize(std::min(texts.size(), c.opening.size()));
        EXPECT_EQ(texts, c.opening);
    }
}

TEST_F(PrintToPdf, CopiesAndPageRangesOnPdfAsOnAPrinter)
{
    // Pages 2 to 3 of the table, two copies: 2, 3, 2, 3.
    ui.expectPrintToPdf(pdf("table"), 2, 2, 3);
    Path("table").print(*this);
    ASSERT_EQ(ui.prompts.back().pages.last, 3);
    std::vector<std::string> pages = test::PdfLayoutPages(pdf("table"));
    EXPECT_EQ(test::PdfInfoPages(pdf("table")), 4);
    ASSERT_EQ(pages.size(), 4u);
    for (int p : {0, 2})
        EXPECT_EQ(Matches(pages[p], "^night_shifts\\.qsc\\s+page 2$"), 1) << p;
    for (int p : {1, 3})
        EXPECT_EQ(Matches(pages[p], "^night_shifts\\.qsc\\s+page 3$"), 1) << p;
    for (const std::string &page : pages)
        EXPECT_EQ(Matches(page, "Schedule name"), 0); // page 1 was not asked for

    // Three copies of the graph, one page each.
    ui.expectPrintToPdf(pdf("graph"), 3);
    front();
    Path("graph").print(*this);
    pages = test::PdfLayoutPages(pdf("graph"));
    EXPECT_EQ(test::PdfInfoPages(pdf("graph")), 3);
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string &page : pages)
        EXPECT_EQ(Matches(page, "^\\s*night_shifts\\.qsc\\s*$"), 1);

    // Two copies of the dashboard, the event list and the event table: a
    // copy begins a page of its own.
    for (const char *printout : {"dashboard", "event-list", "event-table"}) {
        SCOPED_TRACE(printout);
        front();
        ui.expectPrintToPdf(pdf(printout), 2);
        Path(printout).print(*this);
        EXPECT_EQ(test::PdfInfoPages(pdf(printout)), 2);
    }
    pages = test::PdfLayoutPages(pdf("event-list"));
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string &page : pages)
        EXPECT_EQ(Matches(page, "^\\s*Description: Arrive$"), 1);

    // Two copies of the model parameters: two pages.
    ui.expectPrintToPdf(pdf("parameters"), 2);
    Path("parameters").print(*this);
    pages = test::PdfLayoutPages(pdf("parameters"));
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string &page : pages)
        EXPECT_EQ(Matches(page, "reservoir capacity\\s+2880$"), 1);
}

TEST_F(PrintToPdf, APrinterThatWillNotStartIsReportedOnEveryPrintPath)
{
    for (const PrintPath &p : PrintPaths()) {
        SCOPED_TRACE(p.printout);
        platform::PrinterChoice refused;
        refused.accepted = true;
        refused.failure = "the printer could not be started";
        ui.expectPrinter(refused);
        ui.expectMessage("A nonCancel Error Occured - the printer could not be started");
        front();
        p.print(*this);
        EXPECT_TRUE(ui.allAnswered());
        EXPECT_FALSE(fs::exists(pdf(p.printout)));
    }
}

TEST_F(PrintToPdf, APdfFileThatCannotBeWrittenIsReportedAndACancelIsSilent)
{
    // A folder that is not there: the reason after the dash.
    const std::string gone = dir.file("gone/night_shifts-timeline.pdf");
    ui.expectPrintToPdf(gone);
    ui.expectMessage("A nonCancel Error Occured - the file " + gone + " could not be written: ");
    Path("timeline").print(*this);
    EXPECT_FALSE(fs::exists(dir.file("gone")));

    // An earlier printout stays as it was when the next one is cancelled.
    ui.expectPrintToPdf(pdf("parameters"));
    Path("parameters").print(*this);
    const std::string before = test::readFile(pdf("parameters"));
    for (const PrintPath &p : PrintPaths()) {
        SCOPED_TRACE(p.printout);
        const std::size_t prompts = ui.prompts.size();
        ui.expectPrinter(platform::PrinterChoice{});
        front();
        p.print(*this);
        ASSERT_EQ(ui.prompts.size(), prompts + 1) << "only the printer dialog";
    }
    EXPECT_EQ(test::readFile(pdf("parameters")), before);
    EXPECT_FALSE(fs::exists(pdf("timeline")));
}

} // namespace
} // namespace quav
