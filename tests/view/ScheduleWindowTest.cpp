// The schedule window in a real (offscreen) widget: drawing passes, the
// delayed redraw after resizing, the closing question, printing to PDF, and
// a picture of a week-long schedule.

#include "view/ScheduleWindow.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/TestPlatform.h"
#include "support/gui/EventPump.h"
#include "support/gui/PdfPrint.h"
#include "view/GraphKeyMap.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace quav::test {
namespace {

using platform::Answer;
using view::ScheduleWindow;

// A print job that paints a letter page into an image (100 dpi).
class ImageJob : public platform::PrintJob
{
public:
    ImageJob() : image(850, 1100, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        painter.begin(&image);
        canvas_ =
            std::make_unique<platform::QPainterCanvas>(painter, true, 850 * 14.4, 1100 * 14.4);
    }
    platform::Canvas &canvas() override { return *canvas_; }
    void newPage() override {}
    bool finish() override { return painter.end(); }
    QImage image;
    QPainter painter;
    std::unique_ptr<platform::QPainterCanvas> canvas_;
};

// A print job that records.
class RecordingJob : public platform::PrintJob
{
public:
    platform::RecordingCanvas page{12240, 15840, true, 2.4, 2.4};
    int newPages = 0;
    bool finished = false;
    platform::Canvas &canvas() override { return page; }
    void newPage() override { ++newPages; }
    bool finish() override { return finished = true; }
};

// Fills a window's schedule: a week from Monday 4 March 2024 at a place in
// mid latitudes, nights of sleep, day shifts with one night duty, a few
// events, and a model run when it exists.
void fillWeek(ScheduleWindow &w, int days = 7)
{
    Schedule &s = w.doc();
    AppState &app = s.app();
    app.programFolder = QCoreApplication::applicationDirPath().toStdString();
    s.Header.Name = "week";
    test::LayOutDays(s, days, DateSerial(2024, 3, 4));
    s.Header.Version = 6;
    s.Header.Lat = 47.5;
    s.Header.Lon = 8.5;
    s.Header.ZuluDelta = 1;
    s.Header.Model = Schedule::BuiltInModel();
    s.ZDelta = 1;
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    auto set = [&](std::int32_t from, std::int32_t to, std::int16_t bits) {
        for (std::int32_t m = std::max(1, from); m <= std::min(s.MaxE, to); ++m)
            s.Status[m] = static_cast<std::int16_t>(s.Status[m] | bits);
    };
    // Nights 23:00-07:00 (the lead-in too), one short poor night.
    for (int d = -3; d < days; ++d) {
        const std::int32_t midnight = FirstMinute + d * 1440;
        if (d == 3)
            continue; // the night duty's day
        const std::int16_t env = d == 5 ? 12 : (d == 1 ? 8 : 0);
        set(midnight - 60, midnight + 7 * 60 - 1, static_cast<std::int16_t>(Flag::Asleep | env));
    }
    // Day shifts 08:00-17:00 on days 0..2, a night duty 21:00-07:00 into day 4.
    for (int d = 0; d <= 2; ++d)
        set(FirstMinute + d * 1440 + 8 * 60, FirstMinute + d * 1440 + 17 * 60 - 1,
            static_cast<std::int16_t>(Flag::Work | Flag::Crewing));
    set(FirstMinute + 3 * 1440 + 21 * 60, FirstMinute + 4 * 1440 + 7 * 60 - 1,
        static_cast<std::int16_t>(Flag::Work | Flag::Crewing));
    // Day sleep after the night duty.
    set(FirstMinute + 4 * 1440 + 8 * 60, FirstMinute + 4 * 1440 + 13 * 60, Flag::Asleep);
    s.Events.redim(1, 3);
    s.Events[1].EventType = 3; // a waypoint in the same zone
    s.Events[1].ZuluDelta = 1;
    s.Events[1].MinuteIndex = FirstMinute + 1440 + 9 * 60;
    s.Events[2].EventType = 2;
    s.Events[2].MinuteIndex = FirstMinute + 2 * 1440 + 15 * 60;
    s.Events[3].EventType = 2;
    s.Events[3].MinuteIndex = FirstMinute + 4 * 1440 + 5 * 60;
    s.Header.EventCount = 3;
    try {
        s.GetDaylight();
    } catch (...) {
    }
    s.Effectiveness.redim(1, s.MaxE);
    s.Reservoir.redim(1, s.MaxE);
    s.Acrophase.redim(1, s.MaxE);
    s.EffLowPct.redim(1, s.MaxE);
    app.DisplaySpanHours = 24 * days;
    try {
        s.ModelIt(); // draws when the model run ends
    } catch (...) {
    }
}

class WindowTest : public ::testing::Test
{
protected:
    TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<ScheduleWindow> w;

    void SetUp() override
    {
        app.TimeBaseCaption = "Base";
        w = std::make_unique<ScheduleWindow>(app);
        w->resize(1000, 520);
        w->show();
        QApplication::processEvents();
    }
    void draw()
    {
        w->doc().DisChanged = true;
        w->DrawSched();
    }
};

TEST_F(WindowTest, ChildrenCarryTheirNames)
{
    EXPECT_EQ(w->objectName(), "Schedule");
    for (const char *name : {"fBack", "fDisplay", "Display", "cboAdjust", "HScroll1"})
        EXPECT_NE(w->findChild<QWidget *>(name), nullptr) << name;
    auto *cbo = w->findChild<QComboBox *>("cboAdjust");
    ASSERT_EQ(cbo->count(), 3);
    EXPECT_EQ(cbo->itemText(0), "Base");
    EXPECT_EQ(cbo->itemText(2), "Zulu");
}

TEST_F(WindowTest, PassNeedsDisChangedAndADayAndLeavesGraphView)
{
    fillWeek(*w);
    const int before = w->passCount();
    w->doc().DisChanged = false;
    w->DrawSched();
    EXPECT_EQ(w->passCount(), before) << "without DisChanged nothing is drawn";

    app.CursorMinute = 0;
    app.NewSchedule = true;
    draw();
    EXPECT_EQ(w->passCount(), before + 1);
    EXPECT_FALSE(w->doc().DisChanged);
    EXPECT_FALSE(app.NewSchedule);
    EXPECT_TRUE(w->WindowInitialised);
    EXPECT_FALSE(w->TableView());
    EXPECT_EQ(app.CursorMinute, w->geometry().Dep1) << "a cursor of 0 moves to the page start";
    EXPECT_GT(w->graph().nSleep, 0);
    EXPECT_GT(w->graph().nWork, 0);
    EXPECT_EQ(app.EffScaleTop, 110);
    EXPECT_FALSE(ui.progressVisible);
    ASSERT_FALSE(ui.progressCaptions.empty());
    EXPECT_EQ(ui.progressCaptions.back(), "Plotting Effectiveness");

    // Zero days: nothing drawn, the window keeps what it had.
    w->doc().nDays = 0;
    draw();
    EXPECT_EQ(w->passCount(), before + 1);
}

TEST_F(WindowTest, SleepCountGrowsWithEveryPassWorkCountDoesNot)
{
    fillWeek(*w);
    std::int32_t asleep = 0;
    for (std::int16_t st : w->doc().Status.data())
        asleep += (st & Flag::Asleep) ? 1 : 0;
    draw();
    const auto sleep1 = w->graph().nSleep;
    const auto work1 = w->graph().nWork;
    draw();
    EXPECT_EQ(w->graph().nSleep - sleep1, asleep) << "every sleep minute counted once a pass";
    EXPECT_EQ(w->graph().nWork, work1);
    EXPECT_EQ(work1, 3 * 540 + 600);
}

// A platform whose event pump asks the window for another redraw once.
class ReenteringPlatform : public TestPlatform
{
public:
    ScheduleWindow *window = nullptr;
    int depth = 0;
    int maxDepth = 0;
    bool asked = false;
    void processEvents() override
    {
        TestPlatform::processEvents();
        if (window && !asked) {
            asked = true;
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            window->doc().DisChanged = true;
            window->DrawSched();
            --depth;
        }
    }
};

TEST(ScheduleWindowPass, RedrawAskedDuringAPassRunsAfterIt)
{
    ReenteringPlatform rp;
    AppState app(rp);
    ScheduleWindow w(app);
    w.resize(900, 500);
    w.show();
    fillWeek(w);
    const int before = w.passCount();
    rp.window = &w;
    rp.asked = false;
    w.doc().DisChanged = true;
    w.DrawSched();
    EXPECT_TRUE(rp.asked);
    EXPECT_EQ(w.passCount(), before + 2) << "the asked-for pass ran after the first";
    EXPECT_FALSE(w.doc().DisChanged);
}

TEST_F(WindowTest, ResizesRedrawOnceAfterTheLastOne)
{
    fillWeek(*w);
    draw();
    const int before = w->passCount();
    for (int i = 0; i < 5; ++i)
        w->resize(1000 + 20 * i, 520 + 10 * i);
    EXPECT_EQ(w->passCount(), before) << "no redraw while resizing";
    EXPECT_TRUE(w->redrawTimer()->isActive());
    EXPECT_EQ(w->redrawTimer()->interval(), 250);
    QElapsedTimer t;
    t.start();
    while (w->passCount() == before && t.elapsed() < 5000)
        pump(20);
    EXPECT_EQ(w->passCount(), before + 1);
    pump(400);
    EXPECT_EQ(w->passCount(), before + 1) << "one redraw for the whole run";
    // The same size again costs nothing.
    w->resize(w->size());
    EXPECT_FALSE(w->redrawTimer()->isActive());
}

struct CloseCase
{
    const char *name;
    Answer answer;
    bool dialogSaves; // Yes: the save dialog gives a path (else it is cancelled)
    bool closes;
};

class ClosingQuestion : public WindowTest, public ::testing::WithParamInterface<CloseCase>
{};

TEST_P(ClosingQuestion, AsksAboutUnsavedChanges)
{
    const CloseCase &c = GetParam();
    TempDir dir;
    fillWeek(*w, 2);
    w->doc().FileSpec = dir.file("week.qsc");
    w->doc().FileName = "week.qsc";
    w->doc().SchChanged = true;
    ui.expectMessage(
        "Schedule \"" + dir.file("week.qsc") + "\" has changed.  Do you want to save it", c.answer);
    if (c.answer == Answer::Yes) {
        if (c.dialogSaves)
            ui.expectSaveFile(dir.file("saved.qsc"), 1);
        else
            ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    }
    EXPECT_EQ(w->close(), c.closes);
    EXPECT_EQ(w->isVisible(), !c.closes);
    if (c.answer == Answer::Yes && c.dialogSaves) {
        EXPECT_TRUE(std::filesystem::exists(dir.file("saved.qsc")));
        EXPECT_FALSE(w->doc().SchChanged);
    } else if (!c.closes) {
        EXPECT_TRUE(w->doc().SchChanged) << "still marked as changed";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("week.qsc")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingQuestion,
                         ::testing::Values(CloseCase{"YesSaves", Answer::Yes, true, true},
                                           CloseCase{"YesThenCancelDialog", Answer::Yes, false,
                                                     false},
                                           CloseCase{"NoDiscards", Answer::No, false, true},
                                           CloseCase{"CancelKeeps", Answer::Cancel, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowTest, UnchangedWindowClosesWithoutAQuestion)
{
    fillWeek(*w, 2);
    w->doc().SchChanged = false;
    EXPECT_TRUE(w->close());
}

TEST_F(WindowTest, PrintsOneDocumentPagePerCopyAndRestoresTheScreen)
{
    fillWeek(*w);
    draw();
    const view::GraphGeometry screen = w->geometry();
    auto job = std::make_shared<RecordingJob>();
    ui.expectPrinter({true, 2, job});
    w->PrintIt = true;
    w->DrawSched();
    EXPECT_FALSE(w->PrintIt);
    EXPECT_TRUE(job->finished);
    EXPECT_EQ(job->newPages, 1) << "two copies";
    EXPECT_EQ(job->page.countText("week"), 0u) << "the title is the whole fixed field";
    std::string title = "week";
    title.resize(50, ' ');
    EXPECT_EQ(job->page.countText(title), 2u);
    // The screen geometry is untouched by printing.
    EXPECT_EQ(w->geometry().XLeft, screen.XLeft);
    EXPECT_EQ(w->geometry().PlotBot, screen.PlotBot);

    // A cancelled printer dialog prints nothing and leaves PrintIt set.
    platform::PrinterChoice cancelled;
    ui.expectPrinter(cancelled);
    w->PrintIt = true;
    w->DrawSched();
    EXPECT_TRUE(w->PrintIt);
    w->PrintIt = false;
}

TEST_F(WindowTest, PrintsAPdfPage)
{
    TempDir dir;
    fillWeek(*w);
    app.RightAxisCurve = 4;
    draw();
    ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    ui.expectPrintToPdf(dir.file("graph.pdf"));
    w->PrintIt = true;
    w->DrawSched();
    const std::string pdf = readFile(dir.file("graph.pdf"));
    ASSERT_GT(pdf.size(), 2000u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(pdf), 1u);

    // The same page as a picture, which saves as one.
    auto imageJob = std::make_shared<ImageJob>();
    ui.expectPrinter({true, 1, imageJob});
    app.DisplaySpanHours = 72;
    w->geometry().Dep1 = 4200;
    w->PrintIt = true;
    w->DrawSched();
    ASSERT_FALSE(imageJob->image.isNull());
    EXPECT_TRUE(imageJob->image.save(QString::fromStdString(dir.file("page.png"))));
}

TEST_F(WindowTest, ScrollingMovesThePageStart)
{
    fillWeek(*w, 10);
    app.DisplaySpanHours = 48;
    draw();
    auto *scroll = w->findChild<QScrollBar *>("HScroll1");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->value(), 72);
    EXPECT_EQ(w->geometry().Dep1, 4321);
    scroll->setValue(100);
    EXPECT_EQ(w->geometry().Dep1, 6001);
    scroll->setValue(0);
    EXPECT_EQ(w->geometry().Dep1, 1);
}

// Renders a week in a real window and keeps the picture for a look.
TEST_F(WindowTest, WeekPicture)
{
    fillWeek(*w);
    app.LowPercentile = 0;
    w->resize(1200, 560);
    pump(350);
    draw();
    pump(50);
    QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The plot shows the zone colours somewhere.
    bool green = false, pink = false;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            green |= c == QColor(128, 255, 64);
            pink |= c == QColor(255, 192, 192);
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(pink);

    // The same week in Zulu time with the acrophase scale, from the lead-in on.
    app.RightAxisCurve = 4;
    app.TimeBase = 2;
    app.TimeBaseCaption = "Zulu";
    app.DisplaySpanHours = 96;
    draw();
    w->HScroll1()->setValue(30);
    pump(50);
    EXPECT_EQ(w->geometry().Dep1, 30 * 60 + 1) << "the page starts at hour 30, in the lead-in";
    EXPECT_EQ(w->cboAdjust()->currentText(), "Zulu");
    const QImage zulu = w->grab().toImage();
    // Zulu hour labels are blue. The lead-in shading shows through the green
    // zone as a darker green, which the page after the lead-in does not have.
    auto count = [](const QImage &im, QColor colour) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += im.pixelColor(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(zulu, QColor(0, 0, 255)), 0);
    EXPECT_GT(count(zulu, QColor(128 & 216, 255 & 216, 64 & 216)), 0);
    EXPECT_EQ(count(image, QColor(128 & 216, 255 & 216, 64 & 216)), 0);
}

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

// A new schedule is set up by its window's first activation in the MDI area.
TEST(ScheduleWindowActivation, NewScheduleIsSetUpFromTheEditedHeader)
{
    TestPlatform ui;
    AppState app(ui);
    TempDir dir;
    app.programFolder = QCoreApplication::applicationDirPath().toStdString();
    // No folder known yet: the new schedule (and so its Save dialog) lies
    // in the user's home folder, not in the program folder.
    app.homeFolder = dir.str();
    app.TimeBaseCaption = "Base";
    app.NewSchedule = true;
    app.CurrentDirectory = "";
    app.EditHeader.Name = "schedule1";
    app.EditHeader.Days = 2;
    app.EditHeader.StartDate = DateSerial(2024, 6, 3);
    app.EditHeader.Version = 6;
    app.EditHeader.Lat = 40;
    app.EditHeader.Lon = 75;
    app.EditHeader.ZuluDelta = 5;
    app.SchedProperties.lblZDelta = "5.5";
    app.SchedProperties.chkDST = 1;

    QMdiArea area;
    area.resize(1200, 800);
    auto *w = new ScheduleWindow(app);
    w->doc().SchChanged = true;
    QMdiSubWindow *sub = area.addSubWindow(w);
    area.show();
    sub->show();
    area.activateWindow();
    area.setActiveSubWindow(sub);
    pump(50);

    Schedule &s = w->doc();
    EXPECT_TRUE(w->WindowInitialised);
    EXPECT_FALSE(app.NewSchedule) << "the drawing pass ends the set-up";
    EXPECT_EQ(s.nDays, 2);
    EXPECT_EQ(s.MaxE, 2 * 1440 + 4320);
    EXPECT_EQ(s.Header.ZuluDelta, 550);
    EXPECT_FLOAT_EQ(s.ZDelta, 5.5f);
    EXPECT_EQ(s.FileSpec, dir.str() + "/schedule1.qsc");
    EXPECT_EQ(RTrim(s.Header.Name.text()), "schedule1");
    EXPECT_EQ(app.CurrentDirectory, dir.str() + "/");
    EXPECT_TRUE(s.SchChanged) << "a new schedule has never been saved";
    EXPECT_EQ(s.DST, 1);
    for (std::int32_t m : {1, 4321, s.MaxE})
        EXPECT_TRUE(s.Status[m] & Flag::DST) << m;
    EXPECT_GT(s.Effectiveness.valueAt(5000, 0), 0) << "the model ran";
    EXPECT_GE(w->passCount(), 1);
    EXPECT_FALSE(s.NonCrewWork);

    // Leaving the window keeps a pending run marked.
    s.RecalcNeeded = true;
    w->Deactivate();
    EXPECT_TRUE(s.RecalcNeeded);
    s.SchChanged = false;
}

} // namespace
} // namespace quav::test

#include "view/EventPanel.h"
#include "view/FloatingPanel.h"

#include <QMouseEvent>

namespace quav::test {
namespace {

void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(WindowTest, EventPanelDragsAndOffersTheEventMenu)
{
    fillWeek(*w);
    draw();
    auto *panel = w->findChild<view::EventPanel *>("EventProperties");
    ASSERT_NE(panel, nullptr);
    panel->setLines({"C1"});
    panel->resize(40, 20);
    panel->move(100, 100);
    panel->show();

    mouse(panel, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(panel->panel().grab().x, 5 * w->tppX());
    EXPECT_DOUBLE_EQ(panel->panel().grab().y, 5 * w->tppY());
    mouse(panel, QEvent::MouseMove, {25, 15}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(120, 110)) << "the grab point follows the pointer";
    // Released where the grab point now lies: it stays.
    mouse(panel, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(120, 110));
    EXPECT_FALSE(panel->panel().dragging());

    int popups = 0;
    panel->popup = [&](QMenu *, QPoint) { ++popups; };
    const Schedule &s = w->doc();
    app.CursorMinute = s.Events[2].MinuteIndex;
    mouse(panel, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    mouse(panel, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(s.EventNumber, 2);

    app.CursorMinute = s.Events[2].MinuteIndex + 1; // no event at the cursor
    mouse(panel, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(popups, 1);

    // A drawing pass hides the panel.
    draw();
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

TEST_F(WindowTest, TimeBaseSelectorRedrawsInTheChosenClock)
{
    fillWeek(*w);
    draw();
    auto *cbo = w->findChild<QComboBox *>("cboAdjust");
    ASSERT_NE(cbo, nullptr);
    // It stands clear of the time axis's caption and above the band legend.
    const view::GraphPainter &gp = w->graph();
    const QFontMetrics fm(w->fBack()->font());
    const QRect caption(static_cast<int>(gp.TimeBaseCaptionX / w->tppX()),
                        static_cast<int>(gp.TimeBaseCaptionY / w->tppY()),
                        fm.horizontalAdvance(QString::fromStdString(app.TimeBaseCaption)),
                        fm.height());
    EXPECT_FALSE(cbo->geometry().intersects(caption));
    EXPECT_LE(cbo->geometry().bottom(),
              (w->placement().fDisplayTop + w->geometry().PlotBot) / w->tppY());
    EXPECT_EQ(cbo->currentIndex(), 0);
    const int before = w->passCount();
    cbo->setCurrentIndex(2);
    emit cbo->activated(2);
    EXPECT_EQ(app.TimeBase, 2);
    EXPECT_EQ(app.TimeBaseCaption, "Zulu");
    EXPECT_EQ(w->passCount(), before + 1);
    // Mission has no entry: the selector keeps what it shows.
    app.TimeBase = 3;
    draw();
    EXPECT_EQ(cbo->currentIndex(), 2);
}

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

TEST_F(WindowTest, MonthAtOneHourAPageHoldsNoScheduleWidePicture)
{
    fillWeek(*w, 30);
    app.DisplaySpanHours = 1;
    draw();
    const double tpp = w->tppX();
    EXPECT_GT(w->placement().displayWidth / tpp, 500000) << "Display spans the whole schedule";
    EXPECT_LE(w->Display()->width(), w->fDisplay()->width()) << "but only the page is a widget";
    // Painting a page draws only the exposed minutes: the hour on the page and
    // what the two horizontal scales put into its edge columns, not the month.
    const double pageLeft = -w->placement().displayLeft;
    const view::MinuteRange exposed =
        view::ExposedMinutes(w->geometry(), pageLeft, pageLeft + w->placement().fDisplayWidth);
    EXPECT_GE(exposed.to - exposed.from, 59);
    EXPECT_LE(exposed.to - exposed.from, 90);
    EXPECT_GE(exposed.from, w->geometry().Dep1 - 15);
    // And the page is painted: its zones show.
    const QImage page = w->Display()->grab().toImage();
    bool green = false;
    for (int x = 0; x < page.width() && !green; ++x)
        for (int y = 0; y < page.height() && !green; ++y)
            green = page.pixelColor(x, y) == QColor(128, 255, 64);
    EXPECT_TRUE(green);
}

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

// A sleep shows as one unbroken bar whatever width a minute gets on the
// page: at a fraction over one pixel a minute, bars drawn as one-pixel lines
// at the minutes' places left a blank column every few dozen pixels.
TEST_F(WindowTest, BandsLeaveNoBlankColumnsWhateverAMinutesWidth)
{
    fillWeek(*w, 1);
    app.DisplaySpanHours = 24;
    for (int width : {900, 1300, 1500, 1600, 1750}) {
        SCOPED_TRACE(width);
        w->resize(width, 520);
        draw();
        ASSERT_TRUE(RunPendingEvents());
        const view::GraphGeometry &g = w->geometry();
        const QImage image = w->Display()->grab().toImage();
        const int y = static_cast<int>((g.SleepBandTop + g.LightBandTop) / 2 / w->tppY());
        ASSERT_LT(y, image.height());
        auto blue = [&](int x) {
            const QRgb p = image.pixel(x, y);
            return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
        };
        // The nights are hours apart: a break of a few pixels inside a bar
        // is a blank column. (The page's first column is the band's edge.)
        int lastBlue = -1;
        int bars = 0;
        for (int x = 2; x < image.width(); ++x) {
            if (!blue(x))
                continue;
            if (lastBlue < 0 || x - lastBlue > 1)
                ++bars;
            EXPECT_TRUE(lastBlue < 0 || x - lastBlue == 1 || x - lastBlue > 8)
                << "a blank column at x " << lastBlue + 1;
            lastBlue = x;
        }
        EXPECT_GE(bars, 1) << "no sleep on the page";
    }
}

// A page shown from a scroll position lies a fraction of a pixel off the
// surface's own pixel columns: an hour is not a whole number of pixels.
// Stepped back an hour at a time from day 0, as the scroll bar's left arrow
// steps, the work and sleep bands stay whole on the screen and in the
// picture Copy takes.
TEST_F(WindowTest, BandsStayWholeAtEveryHourTheScrollArrowStepsTo)
{
    fillWeek(*w, 7);
    app.DisplaySpanHours = 96;
    w->resize(1200, 520);
    draw();
    ASSERT_TRUE(RunPendingEvents());
    const view::GraphGeometry &g = w->geometry();
    const double tpp = w->tppY();
    const struct
    {
        const char *band;
        int y; // a row of the band on Display
        QRgb colour;
    } rows[] = {
        {"work", static_cast<int>((g.PlotBot + g.SleepBandTop) / 2.0 / tpp), qRgb(0, 0, 0)},
        {"sleep", static_cast<int>(g.LightBandTop / tpp) - 2, qRgb(0, 0, 255)},
    };
    // Runs of a band lie an hour (about ten pixels) or more apart: a white
    // pixel with the band's colour a few pixels either side is a blank
    // column inside a run. (The cursor line crosses the bands in red.)
    auto blankColumns = [&](const std::function<QRgb(int, int)> &pixel, int left, int width) {
        std::string found;
        for (const auto &row : rows) {
            auto band = [&](int x) {
                return x >= left && x < left + width &&
                       (pixel(x, row.y) & 0xFFFFFF) == (row.colour & 0xFFFFFF);
            };
            for (int x = left; x < left + width; ++x)
                if ((pixel(x, row.y) & 0xFFFFFF) == 0xFFFFFF &&
                    (band(x - 1) || band(x - 2) || band(x - 3)) &&
                    (band(x + 1) || band(x + 2) || band(x + 3)))
                    found += std::string(row.band) + " at x " + std::to_string(x - left) + "; ";
        }
        return found;
    };
    QScrollBar *bar = w->HScroll1();
    bar->setValue(72);
    ASSERT_TRUE(RunPendingEvents());
    const QPoint frame = w->Display()->mapTo(w.get(), QPoint(0, 0));
    for (int hour = 71; hour >= 65; --hour) {
        SCOPED_TRACE(hour);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        w->Label1()->hide(); // the scroll readout covers the bands for a while
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_EQ(bar->value(), hour);
        const QImage shown = w->Display()->grab().toImage();
        EXPECT_EQ(blankColumns([&](int x, int y) { return shown.pixel(x, y); }, 0, shown.width()),
                  "")
            << "on the screen";
        w->CaptureSched();
        const platform::Picture &copy = ui.clipboardPicture;
        ASSERT_GE(copy.width, frame.x() + shown.width());
        EXPECT_EQ(blankColumns([&](int x, int y) { return copy.pixel(x, y + frame.y()); },
                               frame.x(), shown.width()),
                  "")
            << "in the copy";
    }
}

// The hour labels at the page's edges stand centred on their hours: the half
// that lies beyond the frame onto Display shows on fBack around it. After
// every move of the page (Home and End, a page turn of the cursor, the scroll
// bar) the window shows what painting it afresh shows, those halves included.
// Ten days at 70 hours a page, so that a page turn moves the labels across
// the frame.
TEST_F(WindowTest, EdgeLabelsShowWholeAfterEveryPageMove)
{
    fillWeek(*w, 10);
    app.DisplaySpanHours = 70;
    draw();
    const view::GraphGeometry &g = w->geometry();
    const double tpp = w->tppY();
    const QRect frame = w->fDisplay()->geometry();
    // The row of the hour labels, in the window.
    const QFontMetricsF graphFont(platform::toQFont(platform::Font{}), w->Display());
    const int rowTop =
        frame.y() +
        static_cast<int>(std::floor((g.LightBandTop + 6 * tpp) / tpp + 0.7 * graphFont.height()));
    const int rowBottom = std::min(frame.y() + w->HScroll1()->y(),
                                   rowTop + static_cast<int>(std::ceil(graphFont.height())) + 1);
    // Half the narrowest hour label ("00"): that much of an edge label lies
    // on either side of the frame's edge.
    const int half = static_cast<int>(graphFont.horizontalAdvance("00") / 2);
    auto inked = [&](const QImage &image, int x1, int x2) {
        for (int y = rowTop; y < rowBottom; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    struct Step
    {
        const char *name;
        std::function<void()> act;
        std::int32_t dep1;
        bool leftLabel, rightLabel; // a label on the frame's left or right edge
    } steps[] = {
        {"Home", [&] { w->KeyDown(view::Key::Home, 0); }, 1, true, false},
        {"the cursor past the page: a page turn",
         [&] {
             app.CursorMinute = g.Dep1 + g.PrintSpan;
             w->ShowPEp();
         },
         4201, false, false},
        {"the scroll bar at hour 72", [&] { w->HScroll1()->setValue(72); }, 4321, true, false},
        {"End", [&] { w->KeyDown(view::Key::End, 0); }, 14521, false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_EQ(g.Dep1, step.dep1);
        // The date readout of a scroll covers the labels for a while.
        w->Label1()->hide();
        ASSERT_TRUE(RunPendingEvents());
        // What the window shows, and what painting it afresh gives.
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
        const QImage fresh = w->grab().toImage();
        ASSERT_EQ(shown.size(), fresh.size());
        int differing = 0;
        for (int y = rowTop; y < rowBottom; ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(differing, 0) << "the label row is not painted for the page shown";
        if (step.leftLabel) {
            EXPECT_TRUE(inked(shown, frame.left(), frame.left() + half)) << "inside the frame";
            EXPECT_TRUE(inked(shown, frame.left() - half, frame.left())) << "left of the frame";
        }
        if (step.rightLabel) {
            EXPECT_TRUE(inked(shown, frame.right() + 1 - half, frame.right() + 1))
                << "inside the frame";
            EXPECT_TRUE(inked(shown, frame.right() + 1, frame.right() + 1 + half))
                << "right of the frame";
        }
    }
}

// A repaint of a narrow strip draws only what reaches into it: painted strip
// by strip, the page must come out exactly as painted whole, whatever falls
// across a strip's edge (hour and day labels, event markers, band columns,
// thin and wide curve segments, dotted lines, zone fills).
struct StripCase
{
    const char *name;
    int spanHours;
    int scrollHour;
    int rightAxisCurve;
    int timeBase;
    const char *caption;
    int lowPercentile;
};

// Each page is a test of its own: painting a page a pixel column at a time
// is a lot of work under the sanitizers, too much for one test of every page
// on a busy machine.
class PagePaintedInStrips : public WindowTest, public ::testing::WithParamInterface<StripCase>
{};

TEST_P(PagePaintedInStrips, EqualsThePagePaintedWhole)
{
    const StripCase &c = GetParam();
    fillWeek(*w, 10);
    // Paired, each repaint exposes two strips half a page apart, as a
    // cursor jump does with its old and new column.
    auto paint = [&](int stripWidth, bool paired = false) {
        QWidget *d = w->Display();
        QImage image(d->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        const int step = stripWidth > 0 ? stripWidth : d->width();
        const int half = d->width() / 2;
        for (int x = 0; x < (paired ? half : d->width()); x += step) {
            QRegion exposed(x, 0, std::min(step, paired ? half - x : step), d->height());
            if (paired)
                exposed += QRegion(x + half, 0, std::min(step, half - x), d->height());
            d->render(&image, QPoint(x, 0), exposed, QWidget::DrawChildren);
        }
        if (paired && 2 * half < d->width())
            d->render(&image, QPoint(2 * half, 0), QRegion(2 * half, 0, 1, d->height()),
                      QWidget::DrawChildren);
        return image;
    };
    app.DisplaySpanHours = c.spanHours;
    app.RightAxisCurve = c.rightAxisCurve;
    app.LowPercentile = static_cast<std::int16_t>(c.lowPercentile);
    app.TimeBase = c.timeBase;
    app.TimeBaseCaption = c.caption;
    draw();
    w->HScroll1()->setValue(c.scrollHour);
    QApplication::processEvents();
    const QImage whole = paint(0);
    // Nothing but white would compare equal without proving anything.
    int coloured = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            coloured += whole.pixel(x, y) != qRgb(255, 255, 255);
    ASSERT_GT(coloured, 1000);
    for (const auto &[strip, paired] :
         {std::pair{1, false}, {2, false}, {5, false}, {13, false}, {3, true}}) {
        const QImage strips = paint(strip, paired);
        int differing = 0;
        int firstX = -1;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (whole.pixel(x, y) != strips.pixel(x, y)) {
                    ++differing;
                    if (firstX < 0)
                        firstX = x;
                }
        EXPECT_EQ(differing, 0) << c.spanHours << " hours a page from hour " << c.scrollHour
                                << ", strips of " << strip << " px" << (paired ? " in pairs" : "")
                                << ", first at x " << firstX;
    }
}

// A day, three, four, seven and ten days a page; base, local and Zulu
// labels; the lapse index (dotted lines), the reservoir and acrophase
// curves and the low percentile.
INSTANTIATE_TEST_SUITE_P(
    Pages, PagePaintedInStrips,
    ::testing::Values(StripCase{"Day", 24, 33, 0, 0, "Base", 0},
                      StripCase{"FourDaysZulu", 96, 30, 2, 2, "Zulu", 0},
                      StripCase{"TenDaysLocal", 240, 0, 3, 1, "Local", 0},
                      StripCase{"ThreeDaysLowPercentile", 72, 100, 0, 0, "Base", 20},
                      StripCase{"WeekLocal", 168, 7, 4, 1, "Local", 0}),
    [](const ::testing::TestParamInfo<StripCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

// After Save As to the details text the window's caption names the text
// file, as its file and header name do.
TEST_F(WindowTest, DetailsExportRenamesTheCaption)
{
    fillWeek(*w);
    draw();
    TempDir dir;
    w->doc().FileSpec = dir.file("plan.qsc");
    w->doc().FileName = "plan.qsc";
    w->SetCaption("");
    ASSERT_TRUE(w->windowTitle().startsWith("plan.qsc: ")) << w->windowTitle().toStdString();

    ui.expectSaveFile(dir.file("plan-details.txt"));
    EXPECT_FALSE(w->doc().SaveAs());
    EXPECT_TRUE(std::filesystem::exists(dir.file("plan-details.txt")));
    EXPECT_TRUE(w->windowTitle().startsWith("plan-details.txt: "))
        << w->windowTitle().toStdString();
}

} // namespace
} // namespace quav::test
