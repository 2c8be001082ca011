// What floats over a schedule's graph: the interval readouts under the
// pointer, the event panel on screen and on paper, the information boxes
// with their drops and the right-click menus of fBack. Two days from Monday
// 8 January 2024, both on one page.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/DetailsButton.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "platform/RecordingCanvas.h"
#include "support/core/RecordingPrintJob.h"
#include "support/core/TestPlatform.h"
#include "view/EventPanel.h"
#include "view/FloatingPanel.h"
#include "view/InfoBox.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace quav::test {
namespace {

using view::ScheduleWindow;

class BoxesTest : public ::testing::Test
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

    // Work 08:00-08:59 and 10:00-10:59 on day 1 and 23:00-23:59 on day 2;
    // sleep 23:00-07:00; two critical events.
    void fill()
    {
        Schedule &s = w->doc();
        s.Header.Name = "boxes";
        test::LayOutDays(s, 2);
        s.Header.Model = Schedule::BuiltInModel();
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
        auto set = [&](std::int32_t from, std::int32_t to, std::int16_t bits) {
            for (std::int32_t m = from; m <= to; ++m)
                s.Status[m] = static_cast<std::int16_t>(s.Status[m] | bits);
        };
        set(At(1, 8), At(1, 9) - 1, Flag::Work);
        set(At(1, 10), At(1, 11) - 1, Flag::Work);
        set(At(2, 23), s.MaxE, Flag::Work);
        set(At(1, -1), At(1, 7) - 1, Flag::Asleep);
        s.Events.redim(1, 2);
        s.Events[1].EventType = 2;
        s.Events[1].MinuteIndex = 5; // at the left edge of the page
        s.Events[1].Description = "Early";
        s.Events[2].EventType = 2;
        s.Events[2].MinuteIndex = s.MaxE; // at its right edge
        s.Header.EventCount = 2;
        app.DisplaySpanHours = 24 * 5; // the whole schedule on one page
        s.ModelIt();
        draw();
    }
    void draw()
    {
        w->doc().DisChanged = true;
        w->DrawSched();
    }
    double workY() const { return w->geometry().PlotBot; }
    double xOf(std::int32_t m) const { return m * w->geometry().XInc; }
};

TEST_F(BoxesTest, WorkReadoutFollowsThePointerRules)
{
    fill();
    const view::GraphGeometry &g = w->geometry();
    QLabel *label = w->lblWorkInt();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label, w->findChild<QLabel *>("lblWorkInt"));
    const int passes = w->passCount();
    const std::int32_t cursor = app.CursorMinute;

    // The band's upper edge (five pixels above it) and its lower edge count.
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 8, 30)), g.PlotBot - 5 * w->tppY());
    ASSERT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().startsWith("Work1: 1h , 00m\n")) << label->text().toStdString();
    // Its bottom edge three pixels above the work band, its left on the start.
    EXPECT_EQ(label->y() + label->height(), std::lround(g.PlotBot / w->tppY()) - 3);
    EXPECT_EQ(label->x(), std::lround(xOf(At(1, 8)) / w->tppX()));
    // Along the band over the next interval and over a gap: kept.
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 10, 30)), g.SleepBandTop);
    EXPECT_TRUE(label->text().startsWith("Work1:"));
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 9, 30)), workY());
    EXPECT_FALSE(label->isHidden());
    // One twip below the band hides it; back over the second interval shows it.
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 10, 30)), g.SleepBandTop + 1);
    EXPECT_TRUE(label->isHidden());
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 10, 30)), workY());
    EXPECT_TRUE(label->text().startsWith("Work2: 1h , 00m\n"));
    // Out and into a gap: nothing shown.
    w->DisplayMouseMove(Qt::NoButton, 0, 0, 0);
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 9, 30)), workY());
    EXPECT_TRUE(label->isHidden());

    // No button: no cursor move, no drawing pass.
    EXPECT_EQ(app.CursorMinute, cursor);
    EXPECT_EQ(w->passCount(), passes);
}

TEST_F(BoxesTest, ReadoutAtTheRightEdgeAndTheSleepBand)
{
    fill();
    const view::GraphGeometry &g = w->geometry();
    QLabel *work = w->lblWorkInt();
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(2, 23, 30)), workY());
    ASSERT_FALSE(work->isHidden());
    // Flush with the right edge of the schedule surface.
    EXPECT_EQ(work->x() + work->width(),
              std::lround((w->placement().displayWidth + w->placement().displayLeft) / w->tppX()));

    QLabel *sleep = w->lblSleepInt();
    w->DisplayMouseMove(Qt::NoButton, 0, xOf(At(1, 3)), (g.SleepBandTop + g.LightBandTop) / 2);
    ASSERT_FALSE(sleep->isHidden());
    // The model run's baseline nights of the lead-in come first, and the
    // first night reaches back to 22:00.
    EXPECT_TRUE(sleep->text().startsWith("Sleep4: 9h , 00m\nEnvironment: Excellent\n"))
        << sleep->text().toStdString();
    EXPECT_TRUE(work->isHidden()) << "the pointer left the work band";
}

TEST_F(BoxesTest, DraggingMovesTheCursorUnlessThePageTurned)
{
    // Before any drawing there is no scale: nothing happens.
    app.CursorMinute = 4321;
    w->DisplayMouseMove(Qt::LeftButton, 0, 100, 100);
    EXPECT_EQ(app.CursorMinute, 4321);

    fill();
    const double xInc = w->geometry().XInc;
    w->DisplayMouseMove(Qt::LeftButton, 0, 4410.5 * xInc, 0);
    EXPECT_EQ(app.CursorMinute, 4410) << "a half goes to the even minute";
    w->DisplayMouseMove(Qt::LeftButton, 0, 4411.5 * xInc, 0);
    EXPECT_EQ(app.CursorMinute, 4412);

    // Through a real pointer move on Display.
    QWidget *display = w->Display();
    const QPointF at((4500 * xInc + w->placement().displayLeft) / w->tppX(), 5);
    QMouseEvent move(QEvent::MouseMove, at, display->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(display, &move);
    EXPECT_NEAR(app.CursorMinute, 4500, 1);

    w->PageTurned = true;
    w->DisplayMouseMove(Qt::LeftButton, 0, 5000 * xInc, workY());
    EXPECT_NEAR(app.CursorMinute, 4500, 1);
    EXPECT_TRUE(w->lblWorkInt()->isHidden());
}

TEST_F(BoxesTest, EventPanelStaysInsideThePageAndGoesOnPaper)
{
    fill();
    Schedule &s = w->doc();
    // A schedule of the outside schedule writer, whose places are known by
    // their codes: a code no table knows makes the lookup ask for a name.
    s.XTW = true;
    s.Events[1].LocCode = "ZZZZ";
    auto *panel = w->findChild<view::EventPanel *>("EventProperties");
    ASSERT_NE(panel, nullptr);

    ui.expectInput("Enter a location name for code ZZZZ", std::string());
    app.CursorMinute = 5;
    w->ShowPEp();
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->lines().front(), " CRITICAL EVENT 1");
    EXPECT_DOUBLE_EQ(panel->panel().place.left, 3 * w->tppX())
        << "three pixels inside the left edge";
    EXPECT_DOUBLE_EQ(panel->panel().place.top + panel->panel().place.height,
                     w->geometry().EventMarkTop - 3 * w->tppY());

    // Printed from the lines on screen: no second lookup, no prompt.
    auto job = std::make_shared<test::RecordingPrintJob>();
    ui.expectPrinter({true, 1, job});
    w->PrintIt = true;
    w->DrawSched();
    EXPECT_EQ(job->rec.countText(" CRITICAL EVENT 1"), 1u);
    EXPECT_FALSE(panel->isHidden()) << "the panel is back on screen";

    // Hidden on screen: nothing on paper.
    panel->hide();
    auto plain = std::make_shared<test::RecordingPrintJob>();
    ui.expectPrinter({true, 1, plain});
    w->PrintIt = true;
    w->DrawSched();
    EXPECT_EQ(plain->rec.countText(" CRITICAL EVENT 1"), 0u);

    // The event at the right edge.
    app.CursorMinute = s.MaxE;
    w->ShowPEp();
    const PanelRect &p = panel->panel().place;
    EXPECT_DOUBLE_EQ(p.left, w->placement().fDisplayWidth - p.width - 3 * w->tppX());
    EXPECT_EQ(panel->lines().front(), " CRITICAL EVENT 2");
}

TEST_F(BoxesTest, InformationBoxesShowAndDrop)
{
    fill();
    view::InfoBox *info = w->SchedInfo();
    ASSERT_EQ(info, w->findChild<view::InfoBox *>("SchedInfo"));
    EXPECT_EQ(info->toolTip(), "Right-click to edit");
    w->ShowSchedInfo();
    ASSERT_FALSE(info->isHidden());
    EXPECT_EQ(info->lines().size(), 10u) << "start date, no import";
    const QFontMetricsF fm(info->font());
    EXPECT_NEAR(info->panel().place.height, 10 * fm.height() * w->tppY() + 3 * w->tppY(), 0.01);

    // Dropped on the dashboard: back where it was, with a beep.
    auto *dash = w->findChild<QWidget *>("Dashboard");
    ASSERT_NE(dash, nullptr);
    dash->setGeometry(400, 40, 150, 100);
    dash->show();
    const PanelRect before = info->panel().place;
    const QPoint grab(5, 5);
    const auto send = [&](QEvent::Type type, QPoint displayAt) {
        const QPoint local = info->mapFrom(w->Display(), displayAt);
        QMouseEvent e(type, QPointF(local), info->mapToGlobal(QPointF(local)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(info, &e);
    };
    send(QEvent::MouseButtonPress, info->pos() + grab);
    send(QEvent::MouseMove, QPoint(450, 80));
    send(QEvent::MouseButtonRelease, QPoint(450, 80));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_DOUBLE_EQ(info->panel().place.left, before.left);
    EXPECT_DOUBLE_EQ(info->panel().place.top, before.top);
    // Dropped on the graph: the grab point lands under the pointer.
    dash->hide();
    send(QEvent::MouseButtonPress, info->pos() + grab);
    send(QEvent::MouseMove, QPoint(300, 60));
    send(QEvent::MouseButtonRelease, QPoint(300, 60));
    EXPECT_EQ(info->pos(), QPoint(295, 55));
    EXPECT_EQ(ui.beeps, 1);

    // A drawing pass hides the import information, while the schedule
    // information stays where it was dropped, filled again.
    w->FillImportInfo();
    ASSERT_FALSE(w->ImportInformation()->isHidden());
    draw();
    EXPECT_TRUE(w->ImportInformation()->isHidden());
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(info->pos(), QPoint(295, 55));
    EXPECT_EQ(info->lines().size(), 10u);
    // Esc hides every information box.
    w->ClearInfoBoxes();
    EXPECT_TRUE(info->isHidden());
}

// Another window coming to the front takes every box about this window's
// minutes with it: the schedule and import information, the statistics
// interval and the event panel.
TEST_F(BoxesTest, TheBoxesGoWhenAnotherWindowComesToTheFront)
{
    fill();
    w->SetStatInterval(4321, 0);
    w->DoStats(0);
    w->SetStatInterval(4381, 1);
    w->DoStats(1);
    w->ShowSchedInfo();
    w->FillImportInfo();
    w->ShowEventProperties(1);
    const QWidget *boxes[] = {w->SchedInfo(), w->ImportInformation(), w->IntervalInfo(),
                              w->EventProperties()};
    for (const QWidget *box : boxes)
        ASSERT_FALSE(box->isHidden()) << box->objectName().toStdString();
    w->Deactivate();
    for (const QWidget *box : boxes)
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString() << " stayed";
}

TEST_F(BoxesTest, StatisticsBoxAndItsLines)
{
    fill();
    app.CursorMinute = 4321;
    w->ShowPEp();
    w->SetStatInterval(4321, 0);
    w->DoStats(0);
    EXPECT_TRUE(w->IntMark[0].visible);
    app.CursorMinute = 4381;
    w->ShowPEp();
    w->SetStatInterval(4381, 1);
    w->DoStats(1);
    view::InfoBox *box = w->IntervalInfo();
    ASSERT_FALSE(box->isHidden());
    EXPECT_EQ(box->lines()[2], "Duration: 60");
    EXPECT_TRUE(w->IntMark[1].visible);
    EXPECT_DOUBLE_EQ(box->panel().place.left, 4321 * w->geometry().XInc);
    // Releasing a button over the box takes both lines away; the right one
    // also hides the box.
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &left);
    EXPECT_FALSE(w->IntMark[0].visible);
    EXPECT_FALSE(w->IntMark[1].visible);
    EXPECT_FALSE(box->isHidden());
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &right);
    EXPECT_TRUE(box->isHidden());
}

// A pass that lays the page out at another scale (the window re-tiled
// narrower) leaves no span start or statistics interval line at the pixel of
// the old scale: each line stands at its own minute, or is gone.
TEST_F(BoxesTest, MarkLinesLeaveNoTraceAtAnOldScale)
{
    fill();
    struct Line
    {
        const char *name;
        const ScheduleWindow::MarkLine &line;
        std::int32_t minute;
    };
    const Line lines[] = {{"the interval start", w->IntMark[0], At(1, 8)},
                          {"the interval end", w->IntMark[1], At(1, 20)},
                          {"the span start", w->EditStart, At(2, 6)}};
    auto cursorTo = [this](std::int32_t minute) {
        app.CursorMinute = minute;
        w->ShowPEp();
    };
    cursorTo(lines[0].minute);
    w->SetStatInterval(lines[0].minute, 0);
    w->DoStats(0);
    cursorTo(lines[1].minute);
    w->SetStatInterval(lines[1].minute, 1);
    w->DoStats(1);
    cursorTo(lines[2].minute);
    w->ShowEditStart(true);
    for (const Line &l : lines) {
        ASSERT_TRUE(l.line.visible) << l.name;
        ASSERT_DOUBLE_EQ(l.line.x, xOf(l.minute)) << l.name;
    }
    const double oldXInc = w->geometry().XInc;
    w->resize(600, 520);
    QApplication::processEvents();
    draw();
    ASSERT_LT(w->geometry().XInc, oldXInc) << "the narrower window kept its scale";
    for (const Line &l : lines)
        if (l.line.visible)
            EXPECT_DOUBLE_EQ(l.line.x, xOf(l.minute)) << l.name << " stands at the old pixel";
}

// The statistics box opens below the two lines of the day labels (the day's
// number and weekday, and its date), on whichever page: no pixel the day
// labels ink over the box's columns lies at or below its top edge.
TEST_F(BoxesTest, StatisticsBoxStandsBelowTheDayLabels)
{
    fill();
    app.DisplaySpanHours = 24;
    draw();
    view::InfoBox *box = w->IntervalInfo();
    // The first page, the lead-in's last day, and the second day's page;
    // each time the interval from the page's midnight, where a day label
    // begins, to two hours later.
    for (const int hour : {72, 48, 96}) {
        SCOPED_TRACE(hour);
        w->HScroll1()->setValue(hour);
        const std::int32_t start = 60 * hour + 1;
        ASSERT_EQ(w->geometry().Dep1, start);
        app.CursorMinute = start;
        w->ShowPEp();
        w->SetStatInterval(start, 0);
        w->DoStats(0);
        app.CursorMinute = start + 120;
        w->ShowPEp();
        w->SetStatInterval(start + 120, 1);
        w->DoStats(1);
        ASSERT_FALSE(box->isHidden());
        // The graph alone, without the boxes on it.
        QWidget *d = w->Display();
        QImage graph(d->size(), QImage::Format_RGB32);
        graph.fill(Qt::white);
        d->render(&graph, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // Above the plot's top only the day labels are drawn.
        const int plotTop = static_cast<int>(w->geometry().PlotTop / w->tppY());
        int lowestInk = -1;
        for (int y = 0; y < plotTop; ++y)
            for (int x = std::max(0, box->x());
                 x < std::min(graph.width(), box->x() + box->width()); ++x)
                if (qGray(graph.pixel(x, y)) < 128)
                    lowestInk = y;
        ASSERT_GE(lowestInk, 0) << "a day label lies over the box's columns";
        EXPECT_GT(box->y(), lowestInk);
        w->ClearInfoBoxes();
    }
}

TEST_F(BoxesTest, TimeBaseMenuOnlyOnTheCaptionRow)
{
    fill();
    int popups = 0;
    w->popupMenu = [&](QMenu *, QPoint) { ++popups; };
    const double y = w->graph().TimeBaseCaptionY;
    const double h = QFontMetricsF(w->font()).height() * w->tppY();
    w->BackMouseUp(Qt::RightButton, y, {});
    EXPECT_EQ(popups, 1);
    w->BackMouseUp(Qt::LeftButton, y, {});
    w->BackMouseUp(Qt::RightButton, y + h, {});
    EXPECT_EQ(popups, 1) << "one text height lower does nothing";
}

TEST(DetailsButton, ExpandAndCollapseKeepTheBottomEdge)
{
    const double tpp = 15;
    // Details at 1440 twips, 1200 high; the button 330 high.
    DashboardSize open = ToggleDetails("S", 6000, 1770, 1440, 1200, 330, tpp);
    EXPECT_EQ(open.caption, "v Hide v");
    EXPECT_EQ(open.tag, "L");
    EXPECT_TRUE(open.detailsVisible);
    EXPECT_DOUBLE_EQ(open.height, 1200 + 1440 + 330 + 45);
    EXPECT_DOUBLE_EQ(open.top + open.height, 7770);
    EXPECT_DOUBLE_EQ(open.buttonTop, open.height - 330 - 45);
    DashboardSize closed = ToggleDetails(open.tag, open.top, open.height, 1440, 1200, 330, tpp);
    EXPECT_EQ(closed.caption, "^ Details ^");
    EXPECT_EQ(closed.tag, "S");
    EXPECT_FALSE(closed.detailsVisible);
    EXPECT_DOUBLE_EQ(closed.height, 1440 + 330);
    EXPECT_DOUBLE_EQ(closed.top + closed.height, 7770);

    // Near the top of the graph the grown panel stops 5 pixels below it.
    DashboardSize high = ToggleDetails("S", 200, 1770, 1440, 1200, 330, tpp);
    EXPECT_DOUBLE_EQ(high.top, 75);
    EXPECT_GT(high.top + high.height, 200 + 1770) << "its bottom edge moves down instead";
}

} // namespace
} // namespace quav::test
