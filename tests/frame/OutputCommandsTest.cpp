// The print, copy and export commands in the real main window with real
// schedule windows (offscreen): Copy of a graph and of the table, Copy
// with nothing or a statistics window active, the event list's Copy and
// Print, Print > Current Window, the dashboard's menu and Save ASCII File.

#include "frame/MainWindowFixture.h"
#include "frame/commands/ActionRegistry.h"

#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/RecordingPrintJob.h"
#include "support/gui/PdfPrint.h"
#include "view/MinuteTable.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QStandardItemModel>
#include <QTableView>

namespace quav {
namespace {

// A statistics window as the main window sees one: named "Stats", with a
// schedule name and an output reached by name.
class StatsStandIn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString SchedName MEMBER schedName)
    Q_PROPERTY(qulonglong windowId MEMBER windowId)
public:
    QString schedName;
    qulonglong windowId = 0;
    std::vector<int> outputs;
    StatsStandIn() { setObjectName("Stats"); }
    Q_INVOKABLE void OutputData(int index) { outputs.push_back(index); }
};

// The minute table's grid and event list with fixed texts.
class FixedTable : public view::MinuteTable
{
public:
    QTableView gridWidget;
    QListWidget listWidget;
    QStandardItemModel model{1, 2};
    FixedTable()
    {
        gridWidget.setObjectName("EpochGrid");
        listWidget.setObjectName("eList");
        model.setHorizontalHeaderLabels({"Time", "Eff"});
        model.setItem(0, 0, new QStandardItem("00:00b"));
        model.setItem(0, 1, new QStandardItem(" 95.0 "));
        gridWidget.setModel(&model);
    }
    QWidget *grid() override { return &gridWidget; }
    QWidget *list() override { return &listWidget; }
};

// Printouts go to a letter-wide page an inch high, so that a short list
// already runs over several pages.
std::shared_ptr<test::RecordingPrintJob> inchHighJob()
{
    return std::make_shared<test::RecordingPrintJob>(12240, 1440);
}

struct OutputCommandsTest : MainWindowFixture
{
    view::ScheduleWindow *drawn(const char *name)
    {
        Schedule *doc = newSchedule(name, "2");
        view::ScheduleWindow *w = windowOf(doc);
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        doc->DisChanged = true;
        w->DrawSched();
        return w;
    }
    void trigger(const char *name)
    {
        QAction *a = main->item(name);
        ASSERT_NE(a, nullptr) << name;
        main->actions().run(name);
    }
};

TEST_F(OutputCommandsTest, CopyOfAGraphIsAPictureAndTheCopySound)
{
    view::ScheduleWindow *w = drawn("alpha");
    ASSERT_NE(w, nullptr);
    trigger("mCopy");
    EXPECT_EQ(ui.clipboardClears, 1);
    EXPECT_EQ(ui.clipboardPicture.width, w->width());
    EXPECT_EQ(ui.clipboardPicture.height, w->height());
    EXPECT_EQ(ui.sounds.size(), 1u);

    // In table view the table as text.
    auto table = std::make_unique<FixedTable>();
    w->setMinuteTable(std::move(table));
    w->KeyDown('Z', 4);
    ASSERT_TRUE(w->TableView());
    trigger("mCopy");
    EXPECT_EQ(ui.clipboard.substr(ui.clipboard.find("\r\n") + 2), "Time\tEff\r\n00:00b\t95.0\r\n");
    EXPECT_EQ(ui.clipboard.substr(0, 8), "alpha --");
    EXPECT_EQ(ui.sounds.size(), 2u);
}

TEST_F(OutputCommandsTest, CopyWithNoWindowDoesNothing)
{
    ui.clipboard = "kept";
    trigger("mCopy");
    EXPECT_EQ(ui.clipboard, "kept");
    EXPECT_EQ(ui.clipboardClears, 0);
    EXPECT_TRUE(ui.sounds.empty());
}

// The output goes by name to the window of the number the statistics
// windows leave; the schedule name plays no part (two may share one).
TEST_F(OutputCommandsTest, AStatisticsStandInGetsItsOutputByItsNumber)
{
    auto *first = new StatsStandIn;
    first->schedName = "alpha";
    first->windowId = 1;
    auto *stats = new StatsStandIn;
    stats->schedName = "alpha";
    stats->windowId = 2;
    main->mdiArea->addSubWindow(first)->show();
    QMdiSubWindow *sub = main->mdiArea->addSubWindow(stats);
    sub->show();
    main->mdiArea->setActiveSubWindow(sub);
    app.StatsScheduleName = "alpha";
    app.StatsWindowId = 2;
    trigger("mnuCG_2");
    EXPECT_EQ(stats->outputs, std::vector<int>{2});
    // Copy with it active: output 0 and the copy sound, also when another
    // window was asked last.
    app.StatsWindowId = 1;
    trigger("mCopy");
    EXPECT_EQ(stats->outputs, (std::vector<int>{2, 0}));
    EXPECT_TRUE(first->outputs.empty());
    EXPECT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(app.StatsWindowId, 2u);
    // No window of that number: nothing.
    app.StatsWindowId = 3;
    trigger("mnuCG_0");
    EXPECT_EQ(stats->outputs.size(), 2u);
    EXPECT_TRUE(first->outputs.empty());
}

TEST_F(OutputCommandsTest, EventListCopyAndPrint)
{
    view::ScheduleWindow *w = drawn("alpha");
    ASSERT_NE(w, nullptr);
    auto table = std::make_unique<FixedTable>();
    FixedTable *t = table.get();
    w->setMinuteTable(std::move(table));

    // An empty list leaves the clipboard and prints nothing.
    ui.clipboard = "kept";
    trigger("mnuCopyEList");
    trigger("mnuPrintEList");
    EXPECT_EQ(ui.clipboard, "kept");
    EXPECT_EQ(ui.clipboardClears, 0);

    t->listWidget.addItems({"T1 03/04/2024 10:00 Briefing", "W1 03/05/2024 10:00 Home"});
    trigger("mnuCopyEList");
    EXPECT_EQ(ui.clipboard, "T1 03/04/2024 10:00 Briefing\r\nW1 03/05/2024 10:00 Home\r\n");

    // Print: on the default printer, no dialog, no heading.
    auto job = inchHighJob();
    ui.defaultPrinterJob = job;
    trigger("mnuPrintEList");
    const auto texts = job->rec.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "T1 03/04/2024 10:00 Briefing");
    EXPECT_LT(texts[0].y1, texts[1].y1);
    EXPECT_EQ(job->finished, 1);
    EXPECT_TRUE(ui.prompts.empty());

    // A list longer than a page goes on over further pages; with no default
    // printer the printer dialog asks first.
    for (int i = 0; i < 20; ++i)
        t->listWidget.addItem(QString("C%1 event").arg(i + 1));
    ui.defaultPrinterJob = nullptr;
    auto longJob = inchHighJob();
    ui.expectPrinter({true, 1, longJob});
    trigger("mnuPrintEList");
    EXPECT_EQ(longJob->rec.texts().size(), 22u);
    // 8-point lines of 192 twips on an inch-high page: 7 a page, 4 pages.
    EXPECT_EQ(longJob->pages, 4);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, "Select Printer");
}

TEST_F(OutputCommandsTest, PrintCurrentWindowAsPdfThenTheScreenPass)
{
    view::ScheduleWindow *w = drawn("alpha");
    ASSERT_NE(w, nullptr);
    const std::string pdf = dir.file("graph.pdf");
    ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    ui.expectPrintToPdf(pdf);
    const int passes = w->passCount();
    trigger("mnuPrintSomething_0");
    EXPECT_EQ(w->passCount(), passes + 2);
    EXPECT_FALSE(w->PrintIt);
    EXPECT_EQ(test::PdfPageCount(test::readFile(pdf)), 1u);
    // Cancelled: nothing printed and no message; the screen is drawn again.
    ui.expectPrinter({false, 1, nullptr});
    trigger("mnuPrintSomething_0");
    EXPECT_EQ(w->passCount(), passes + 3);
    EXPECT_FALSE(w->PrintIt);
}

TEST_F(OutputCommandsTest, DashboardMenuAndSaveAscii)
{
    view::ScheduleWindow *a = drawn("alpha");
    view::ScheduleWindow *b = drawn("bravo");
    ASSERT_TRUE(a && b);
    app.DashOn = true;
    main->AdjustPEp(FirstMinute + 600);
    a->MoveTimerTick();
    b->MoveTimerTick();
    QWidget *dashA = a->findChild<QWidget *>("Dashboard");
    QWidget *dashB = b->findChild<QWidget *>("Dashboard");
    ASSERT_TRUE(dashA && dashB);
    EXPECT_TRUE(dashB->isVisible());
    // The active window (bravo) copies its panel.
    trigger("mnuDashOut_0");
    EXPECT_EQ(ui.clipboardPicture.width, dashB->width());
    EXPECT_TRUE(ui.sounds.empty());
    // Hide: every window's panel goes and stays away.
    trigger("mnuDashOut_2");
    EXPECT_FALSE(app.DashOn);
    EXPECT_FALSE(dashA->isVisible());
    EXPECT_FALSE(dashB->isVisible());

    // Save ASCII File asks for the file; a cancel is silent.
    ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    trigger("mASCII");
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, "Save ASCII file");
}

TEST_F(OutputCommandsTest, ZoomHidesTheActiveWindowsDashboard)
{
    view::ScheduleWindow *w = drawn("alpha");
    ASSERT_NE(w, nullptr);
    app.DashOn = true;
    main->AdjustPEp(FirstMinute + 600);
    w->MoveTimerTick();
    QWidget *dash = w->findChild<QWidget *>("Dashboard");
    ASSERT_TRUE(dash && dash->isVisible());
    main->scheduleWindowClass()->hideDashboard(w);
    EXPECT_FALSE(dash->isVisible());
}

} // namespace
} // namespace quav

#include "OutputCommandsTest.moc"
