// The fatigue dashboard in a real (offscreen) schedule window: shown beside
// the resting cursor, hidden by moves, dragged with the grab point under
// the pointer, tied to the cursor point, copied, printed and hidden; and the
// window's own copy and print of its views.

#include "view/Dashboard.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/Schedule.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/TestPlatform.h"
#include "support/gui/PdfPrint.h"
#include "view/FloatingPanel.h"
#include "view/ScheduleHooks.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace quav::test {
namespace {

using view::ScheduleWindow;

// Monday 4 March 2024: effectiveness 95, reservoir full, nights 23:00-07:00
// asleep (also in the lead-in), no events unless a test adds them.
void fill(ScheduleWindow &w, int days)
{
    Schedule &s = w.doc();
    s.FileSpec = "/tmp/plans/week.qsc";
    s.FileName = s.FileSpec;
    s.Header.Name = "week";
    s.Header.Description = "Night shifts";
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = DateSerial(2024, 3, 4);
    s.Header.Version = -1;
    s.Header.Model.Rc = 2880;
    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(days);
    s.Status.redim(1, s.MaxE);
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    s.Reservoir.redim(1, s.MaxE);
    s.Acrophase.redim(1, s.MaxE);
    s.PhaseRef.redim(1, s.MaxE);
    s.EffLowPct.redim(1, s.MaxE);
    std::fill(s.Effectiveness.data().begin(), s.Effectiveness.data().end(), 95.0f);
    std::fill(s.Reservoir.data().begin(), s.Reservoir.data().end(), 2880.0f);
    std::fill(s.Acrophase.data().begin(), s.Acrophase.data().end(), 17.0f);
    std::fill(s.PhaseRef.data().begin(), s.PhaseRef.data().end(), 17.0f);
    for (int d = -3; d < days; ++d)
        for (std::int32_t m = FirstMinute + d * 1440 - 60; m < FirstMinute + d * 1440 + 420; ++m)
            if (m >= 1 && m <= s.MaxE)
                s.Status[m] = Flag::Asleep;
}

// A print job that records what is printed.
class RecordingJob : public platform::PrintJob
{
public:
    platform::RecordingCanvas page{12240, 15840, true, 2.4, 2.4};
    bool ends = true;
    int finished = 0;
    platform::Canvas &canvas() override { return page; }
    void newPage() override {}
    bool finish() override
    {
        ++finished;
        return ends;
    }
};

// Every open window follows the cursor, as the main window would see to.
class Windows : public FrameHost
{
public:
    std::vector<ScheduleWindow *> windows;
    void AddPrevFile(const std::string &) override {}
    void SetStatCaption(const Schedule &) override {}
    void KillStatForm(const Schedule &) override {}
    void ConfigureMenus() override {}
    void SetClosingSchedule() override {}
    void ShowImportInfoItem(bool) override {}
    void AdjustPEp(std::int32_t) override
    {
        for (ScheduleWindow *w : windows)
            w->ShowPEp();
    }
};

class DashboardTest : public ::testing::Test
{
protected:
    TestPlatform ui;
    AppState app{ui};
    std::vector<std::unique_ptr<ScheduleWindow>> windows;

    ScheduleWindow &open(int days = 7, int spanHours = 48, bool model = true)
    {
        app.TimeBaseCaption = "Base";
        app.EffScaleTop = 110;
        auto w = std::make_unique<ScheduleWindow>(app);
        w->resize(1000, 520);
        w->show();
        QApplication::processEvents();
        fill(*w, days);
        if (!model)
            w->doc().Effectiveness = {};
        app.DisplaySpanHours = spanHours;
        w->doc().DisChanged = true;
        w->DrawSched();
        windows.push_back(std::move(w));
        return *windows.back();
    }
    static view::Dashboard &dash(ScheduleWindow &w)
    {
        auto *d = w.Display()->findChild<view::Dashboard *>("Dashboard");
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // The cursor comes to rest at m and the timer fires.
    void rest(ScheduleWindow &w, std::int32_t m)
    {
        app.CursorMinute = m;
        w.ShowPEp();
        w.MoveTimerTick();
    }
    static void mouse(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
};

TEST_F(DashboardTest, ChildrenUnderTheirNamesAndTheCreationSize)
{
    ScheduleWindow &w = open();
    view::Dashboard &d = dash(w);
    for (int i = 0; i <= 6; ++i)
        EXPECT_NE(d.findChild<QLabel *>(QString("Text1_%1").arg(i)), nullptr) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(d.findChild<QLabel *>(QString("flag_%1").arg(i)), nullptr) << i;
    EXPECT_NE(d.findChild<QTableWidget *>("Details"), nullptr);
    auto *button = d.findChild<QPushButton *>("cmdSize");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "^ Details ^");
    EXPECT_EQ(d.Text1(0)->text(), "Recent\nSleep");
    EXPECT_EQ(d.flag(2)->toolTip(), "More than 17 hr awake");
    EXPECT_EQ(d.toolTip(), "Right-click to Print or Copy to the Windows Clipboard");
    // Height: flags at 720 + 570, and one and a half buttons of 330 twips.
    EXPECT_DOUBLE_EQ(d.panel().place.height, 1785);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Details()->isVisible());
}

TEST_F(DashboardTest, ShownBesideTheRestingCursorAndHiddenByTheNextMove)
{
    ScheduleWindow &w = open();
    view::Dashboard &d = dash(w);
    app.DashOn = true;
    // 10:00 of the first day, early on the page: room to the right.
    ASSERT_EQ(w.geometry().Dep1, FirstMinute);
    const std::int32_t noon = FirstMinute + 600;
    rest(w, noon);
    ASSERT_TRUE(d.isVisible());
    const double tpp = w.tppX();
    const double pageLeft = -w.placement().displayLeft;
    // Room to the right of the line: the left edge on it.
    EXPECT_DOUBLE_EQ(d.panel().place.left, w.CursorX);
    EXPECT_EQ(d.x(), static_cast<int>(std::lround((w.CursorX - pageLeft) / tpp)));
    // The panel's width follows the grid's columns.
    EXPECT_NEAR(d.panel().place.width, (d.Details()->width() + 10) * tpp, tpp);
    // Three hours after a night's sleep (last sleep minute 06:59): no flag.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(d.flag(i)->isVisible()) << i;
    EXPECT_EQ(d.Details()->item(1, 3)->text(), "8.00");
    EXPECT_EQ(d.Details()->item(3, 3)->text(), "3.02");
    // Its bottom sits on the plot's bottom (no events).
    EXPECT_DOUBLE_EQ(d.panel().place.top + d.panel().place.height, w.geometry().PlotBot);

    // The next move hides it until the next rest.
    app.CursorMinute = noon + 1;
    w.ShowPEp();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(w.MoveTimer()->isActive());

    // Near the page's right edge the panel stands left of the line.
    const std::int32_t late = w.geometry().Dep1 + w.geometry().PrintSpan - 60;
    rest(w, late);
    ASSERT_TRUE(d.isVisible());
    EXPECT_DOUBLE_EQ(d.panel().place.left + d.panel().place.width, w.CursorX);

    // Switched off: the timer leaves it hidden; in the lead-in too.
    app.DashOn = false;
    rest(w, noon);
    EXPECT_FALSE(d.isVisible());
    app.DashOn = true;
    rest(w, FirstMinute - 10);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DashboardTest, AWindowWhoseModelHasNotRunShowsNoDashboard)
{
    ScheduleWindow &w = open(7, 48, false);
    app.DashOn = true;
    rest(w, FirstMinute + 720);
    EXPECT_FALSE(dash(w).isVisible());
}

TEST_F(DashboardTest, EventMarkersCarryThePanel)
{
    auto w = std::make_unique<ScheduleWindow>(app);
    app.EffScaleTop = 110;
    w->resize(1000, 520);
    w->show();
    fill(*w, 7);
    Schedule &s = w->doc();
    s.Events.redim(1, 1);
    s.Events[1].MinuteIndex = FirstMinute + 600;
    s.Header.EventCount = 1;
    app.DisplaySpanHours = 48;
    s.DisChanged = true;
    w->DrawSched();
    const view::FloatingPanel &p = dash(*w).panel();
    EXPECT_DOUBLE_EQ(p.place.top + p.place.height, w->geometry().EventMarkTop);
    EXPECT_LT(w->geometry().EventMarkTop, w->geometry().PlotBot);
}

TEST_F(DashboardTest, DragDropsWithTheGrabPointUnderThePointerAndTiesTheTether)
{
    ScheduleWindow &w = open();
    view::Dashboard &d = dash(w);
    app.DashOn = true;
    rest(w, FirstMinute + 1440 + 720);
    ASSERT_TRUE(d.isVisible());
    const double tpp = w.tppX();
    // Grab the panel 20 pixels in and 10 down, drop it with the pointer at
    // (100, 60) of the graph: the panel's corner comes to (80, 50).
    mouse(&d, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton);
    const QPoint drop = d.mapFromGlobal(w.Display()->mapToGlobal(QPoint(100, 60)));
    mouse(&d, QEvent::MouseButtonRelease, drop, Qt::LeftButton);
    const double pageLeft = -w.placement().displayLeft;
    EXPECT_DOUBLE_EQ(d.panel().place.left, 100 * tpp + pageLeft - 20 * tpp);
    EXPECT_EQ(d.pos(), QPoint(80, 50));
    // The panel is left of the cursor point: the tether runs to its right edge.
    const Tether &t = w.tether();
    ASSERT_TRUE(t.visible);
    EXPECT_DOUBLE_EQ(t.x1, w.CursorX);
    EXPECT_DOUBLE_EQ(t.x2, d.panel().place.left + d.panel().place.width);
    // A press on a flag caption grabs the panel too, the grab in the panel's
    // own coordinates; dropped above the plot it is put 5 pixels down.
    QLabel *caption = d.Text1(2);
    mouse(caption, QEvent::MouseButtonPress, QPoint(3, 4), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(d.panel().grab().x, (caption->x() + 3) * tpp);
    EXPECT_DOUBLE_EQ(d.panel().grab().y, (caption->y() + 4) * tpp);
    mouse(caption, QEvent::MouseButtonRelease,
          caption->mapFromGlobal(w.Display()->mapToGlobal(QPoint(300, 1))), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(d.panel().place.top, 5 * tpp);
    // The next cursor move takes the tether away.
    app.CursorMinute += 5;
    w.ShowPEp();
    EXPECT_FALSE(w.tether().visible);
}

TEST_F(DashboardTest, ThePanelSlidesWithThePage)
{
    ScheduleWindow &w = open(7, 48);
    view::Dashboard &d = dash(w);
    app.DashOn = true;
    rest(w, FirstMinute + 720);
    ASSERT_TRUE(d.isVisible());
    const double left = d.panel().place.left;
    const std::int32_t firstBefore = w.geometry().Dep1;
    // One hour on: the page moves 60 minutes of twips, the panel with it.
    // The scroll bar puts the page's left edge at the twips of its first
    // minute; the panel goes to the nearest pixel from that edge.
    w.HScroll1()->setValue(w.HScroll1()->value() + 1);
    EXPECT_DOUBLE_EQ(d.panel().place.left, left);
    ASSERT_EQ(w.geometry().Dep1, firstBefore + 60);
    const double tpp = w.tppX();
    const double pageEdge = -(firstBefore + 60 - 1) * w.geometry().XInc;
    EXPECT_EQ(d.x(), std::lround((left + pageEdge) / tpp));
}

TEST_F(DashboardTest, RightClickAsksForTheMainWindowMenu)
{
    ScheduleWindow &w = open();
    view::Dashboard &d = dash(w);
    auto *hooks = dynamic_cast<view::ScheduleHooks *>(&w.hooks());
    ASSERT_NE(hooks, nullptr);
    int asked = 0;
    hooks->popupMenu = [&](QMenu *, QPoint) { ++asked; };
    mouse(&d, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    mouse(&d, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(asked, 1);
}

TEST_F(DashboardTest, PressesOnFloatingPanelsStayWithThePanels)
{
    // Every panel floating on the graph, each where nothing else covers it;
    // a click of any button on it, on the panel itself or on a part that
    // takes no clicks of its own, never reaches the graph: the shared
    // cursor stays where it is.
    ScheduleWindow &w = open();
    view::Dashboard &d = dash(w);
    app.DashOn = true;
    rest(w, FirstMinute + 600);
    ASSERT_TRUE(d.isVisible());
    d.panel().place.left = 100 * w.tppX() - w.placement().displayLeft;
    d.panel().place.top = 20 * w.tppY();
    d.panel().apply();
    auto *hooks = dynamic_cast<view::ScheduleHooks *>(&w.hooks());
    ASSERT_NE(hooks, nullptr);
    int menus = 0;
    hooks->popupMenu = [&](QMenu *, QPoint) { ++menus; };
    const struct
    {
        const char *panel;
        QPoint at; // on the graph, pixels
    } panels[] = {
        {"SchedInfo", {600, 30}},
        {"ImportInformation", {600, 130}},
        {"IntervalInfo", {600, 230}},
        {"EventProperties", {800, 30}},
    };
    for (const auto &p : panels) {
        auto *box = w.Display()->findChild<QWidget *>(p.panel);
        ASSERT_NE(box, nullptr) << p.panel;
        box->setGeometry(QRect(p.at, QSize(120, 60)));
        box->show();
    }
    const std::int32_t cursor = app.CursorMinute;

    // The dashboard's empty part, one of its texts and each box.
    std::vector<QWidget *> targets{&d, d.findChild<QWidget *>("Text1_6")};
    for (const auto &p : panels)
        targets.push_back(w.Display()->findChild<QWidget *>(p.panel));
    QPoint empty(d.width() - 4, 4);
    for (QWidget *t : targets) {
        ASSERT_NE(t, nullptr);
        const QPoint at = t == &d ? empty : t->rect().center();
        ASSERT_EQ(w.Display()->childAt(t->mapTo(w.Display(), at)), t)
            << t->objectName().toStdString() << ": the click falls on it";
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
            const std::string what =
                t->objectName().toStdString() + " button " + std::to_string(button);
            t->window()->show();
            t->show();
            mouse(t, QEvent::MouseButtonPress, at, button);
            mouse(t, QEvent::MouseButtonRelease, at, button);
            if (button == Qt::LeftButton) {
                // The second click of a double click comes as its own event.
                mouse(t, QEvent::MouseButtonDblClick, at, button);
                mouse(t, QEvent::MouseButtonRelease, at, button);
            }
            EXPECT_EQ(app.CursorMinute, cursor) << what;
        }
    }
    EXPECT_EQ(menus, 2) << "the dashboard's menu, once for the panel and once for its text";
}

TEST_F(DashboardTest, CopyPrintAndHide)
{
    ScheduleWindow &a = open();
    ScheduleWindow &b = open();
    Windows frame;
    frame.windows = {&a, &b};
    app.frame = &frame;
    app.DashOn = true;
    rest(a, FirstMinute + 720);
    b.MoveTimerTick();
    view::Dashboard &d = dash(a);
    ASSERT_TRUE(d.isVisible());
    ASSERT_TRUE(dash(b).isVisible());

    // Copy: a picture the size of the panel, no sound.
    a.DashOut(0);
    EXPECT_EQ(ui.clipboardClears, 1);
    EXPECT_EQ(ui.clipboardPicture.width, d.width());
    EXPECT_EQ(ui.clipboardPicture.height, d.height());
    EXPECT_TRUE(ui.sounds.empty());

    // Print: the same picture, 1.5 inches in from the left and the top, at
    // its screen size.
    auto job = std::make_shared<RecordingJob>();
    ui.expectPrinter({true, 1, job});
    a.DashOut(1);
    const auto pictures = job->page.ofKind(platform::RecordingCanvas::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0].x1, 2160);
    EXPECT_DOUBLE_EQ(pictures[0].y1, 2160);
    EXPECT_DOUBLE_EQ(pictures[0].x2 - pictures[0].x1, d.width() * a.tppX());
    EXPECT_EQ(pictures[0].picture.width, d.width());
    EXPECT_EQ(job->finished, 1);
    ASSERT_FALSE(ui.prompts.empty());
    EXPECT_EQ(ui.prompts.back().text, "Print Dashboard");

    // Cancelled: nothing printed, nothing said.
    ui.expectPrinter({false, 1, nullptr});
    a.DashOut(1);

    // A page the printer does not take is reported.
    auto failing = std::make_shared<RecordingJob>();
    failing->ends = false;
    ui.expectPrinter({true, 1, failing});
    ui.expectMessage("A nonCancel Error Occured -");
    a.DashOut(1);

    // Hide: off in both windows, and it stays off at the next rest.
    a.DashOut(2);
    EXPECT_FALSE(app.DashOn);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(dash(b).isVisible());
    a.MoveTimerTick();
    b.MoveTimerTick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(dash(b).isVisible());
    app.frame = nullptr;
}

// A minute table whose grid is a real table view.
class GridTable : public view::MinuteTable
{
public:
    QTableView gridWidget;
    QWidget listWidget;
    QStandardItemModel model{2, 3};
    int prints = 0;
    GridTable()
    {
        gridWidget.setObjectName("EpochGrid");
        listWidget.setObjectName("eList");
        model.setHorizontalHeaderLabels({"Time", "Eff ", "Status"});
        const char *cells[2][3] = {{"03/04 00:00b", " 95.0", "S"}, {"03/04 00:01b", "95.0 ", ""}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(cells[r][c]));
        gridWidget.setModel(&model);
    }
    QWidget *grid() override { return &gridWidget; }
    QWidget *list() override { return &listWidget; }
    void PrintEpochGrid() override { ++prints; }
};

TEST_F(DashboardTest, GridContentsInTableViewOnly)
{
    ScheduleWindow &w = open();
    auto table = std::make_unique<GridTable>();
    GridTable *t = table.get();
    w.setMinuteTable(std::move(table));
    EXPECT_EQ(w.GetGridContents(), "");
    w.KeyDown('Z', 4);
    ASSERT_TRUE(w.TableView());
    EXPECT_EQ(w.GetGridContents(), "week -- 03/04/2024\r\n"
                                   "Time\tEff\tStatus\r\n"
                                   "03/04 00:00b\t95.0\tS\r\n"
                                   "03/04 00:01b\t95.0\t\r\n");
    // Print in table view: the table's printout and nothing else.
    w.PrintSomething();
    EXPECT_EQ(t->prints, 1);
    EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(DashboardTest, CaptureLeavesTheScrollBarOutAndWritesTheCaptionLine)
{
    ScheduleWindow &w = open(7, 48);
    ASSERT_TRUE(w.HScroll1()->isVisible());
    w.CaptureSched();
    EXPECT_EQ(ui.clipboardPicture.width, w.width());
    EXPECT_EQ(ui.clipboardPicture.height, w.height());
    EXPECT_TRUE(w.HScroll1()->isVisible());
    // Where the bar stood: a black rule along its top edge, and caption text
    // (dark pixels) on the line under it.
    const QPoint bar = w.HScroll1()->mapTo(&w, QPoint(0, 0));
    const int mid = w.HScroll1()->width() / 2;
    EXPECT_EQ(ui.clipboardPicture.pixel(bar.x() + mid, bar.y()) & 0xFFFFFF, 0u);
    int dark = 0;
    for (int x = bar.x() + 7; x < bar.x() + 200; ++x)
        for (int y = bar.y() + 2; y < bar.y() + 12; ++y)
            if ((ui.clipboardPicture.pixel(x, y) & 0xFF) < 100)
                ++dark;
    EXPECT_GT(dark, 20);
}

TEST_F(DashboardTest, PrintInGraphViewPrintsThenRedrawsTheScreen)
{
    ScheduleWindow &w = open(7, 48);
    TempDir dir;
    const std::string pdf = dir.file("graph.pdf");
    ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    ui.expectPrintToPdf(pdf);
    const int passes = w.passCount();
    w.PrintSomething();
    EXPECT_FALSE(w.PrintIt);
    EXPECT_EQ(w.passCount(), passes + 2); // the printing pass, then the screen
    EXPECT_FALSE(w.doc().DisChanged);
    const std::string bytes = readFile(pdf);
    EXPECT_EQ(PdfPageCount(bytes), 1u);
    EXPECT_FALSE(PdfTexts(bytes).empty());
}

} // namespace
} // namespace quav::test
