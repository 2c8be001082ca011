// The schedule information box on a desktop: shown by the schedule
// properties' OK, it stays in view, whole and where it was on the page,
// while the planner pages and scrolls the graph, and a redraw of the graph
// shows it again with the header as it is then. Esc puts it away.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "view/InfoBox.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quav::desktop {
namespace {

// Edit > Edit/View Schedule Properties, with a length typed in (or left as
// it is), answered with OK.
bool properties(DesktopProgram &p, const char *days = nullptr)
{
    return p.whenShown(
        "SchedProperties", [&p] { p.main().item("mEditSchedProperties")->trigger(); },
        [days](QWidget *dialog) {
            if (days)
                dialog->findChild<QLineEdit *>("tbDays")->setText(days);
            QTimer::singleShot(0, dialog->findChild<QPushButton *>("cmdSchedOK"),
                               &QPushButton::click);
        });
}

// The box's rectangle on the frame that shows the page.
QRect onPage(view::ScheduleWindow &w)
{
    view::InfoBox *box = w.SchedInfo();
    return QRect(box->mapTo(w.fDisplay(), QPoint(0, 0)), box->size());
}

std::string describe(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

struct Step
{
    const char *name;
    // The page moves under the box, which keeps its place on the page.
    bool scrolls;
    std::function<void(DesktopProgram &, view::ScheduleWindow &)> act;
    // The duration the box reads afterwards.
    const char *days = "7";
};

void key(view::ScheduleWindow &w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    w.Display()->setFocus();
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w.Display(), &press);
    QKeyEvent release(QEvent::KeyRelease, k, m);
    QApplication::sendEvent(w.Display(), &release);
}

const Step Steps[] = {
    {"End", true, [](DesktopProgram &, view::ScheduleWindow &w) { key(w, Qt::Key_End); }},
    {"Home", true, [](DesktopProgram &, view::ScheduleWindow &w) { key(w, Qt::Key_Home); }},
    {"PgDn", true, [](DesktopProgram &, view::ScheduleWindow &w) { key(w, Qt::Key_PageDown); }},
    {"scroll bar, one step left", true,
     [](DesktopProgram &, view::ScheduleWindow &w) {
         w.findChild<QScrollBar *>("HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepSub);
     }},
    {"Alt+L: the next time base, redrawn", false,
     [](DesktopProgram &, view::ScheduleWindow &w) { key(w, Qt::Key_L, Qt::AltModifier); }},
    {"the window made smaller, redrawn for its size", false,
     [](DesktopProgram &p, view::ScheduleWindow &w) {
         QMdiSubWindow *sub = DesktopProgram::subWindowOf(&w);
         sub->resize(sub->size() - QSize(200, 150));
         p.settle(&w);
     }},
    {"the properties: one day more, redrawn", false,
     [](DesktopProgram &p, view::ScheduleWindow &) {
         p.ui.script.expectMessage("lengthen", platform::Answer::Yes);
         EXPECT_TRUE(properties(p, "8"));
     },
     "8"},
    {"End again", true, [](DesktopProgram &, view::ScheduleWindow &w) { key(w, Qt::Key_End); },
     "8"},
};

using ScheduleInfoBox = DesktopTest;

TEST_F(ScheduleInfoBox, StaysWholeOnThePageThroughScrollingAndRedraws)
{
    DesktopProgram p;
    const std::string week = p.writeWeek("week.qsc");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(week);
    ASSERT_NE(w, nullptr);
    // A page shorter than the schedule, so that there is somewhere to go.
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    ASSERT_TRUE(properties(p));
    ASSERT_TRUE(p.settle(w));
    view::InfoBox *box = w->SchedInfo();
    ASSERT_TRUE(box->isVisible()) << "OK in the schedule properties shows the box";
    ASSERT_GT(w->findChild<QScrollBar *>("HScroll1")->maximum(), 0) << "the page shows it all";
    ASSERT_NE(sub, nullptr);

    for (const Step &step : Steps) {
        SCOPED_TRACE(step.name);
        const QRect before = onPage(*w);
        step.act(p, *w);
        ASSERT_TRUE(p.settle(w));
        EXPECT_TRUE(box->isVisible()) << step.name << ": the box went";
        const QRect after = onPage(*w);
        EXPECT_TRUE(w->fDisplay()->rect().contains(after))
            << step.name << ": " << describe(after) << " is not whole on the page "
            << describe(w->fDisplay()->rect());
        if (step.scrolls)
            EXPECT_EQ(describe(after), describe(before)) << step.name << ": the box moved";
        EXPECT_NE(box->text().toStdString().find(std::string("Duration (days): ") + step.days),
                  std::string::npos)
            << step.name << ":\n"
            << box->text().toStdString();
    }
    EXPECT_TRUE(p.ui.script.allAnswered());

    // Esc puts the box away.
    key(*w, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
}

} // namespace
} // namespace quav::desktop
