// The pointer readout (the time and the effectiveness level beside the
// pointer) is shown while the left button is down on the graph and gone when
// it comes up, also for a quick click whose press and release the program
// gets together, right after a dialog or where the click first gives the
// graph the focus.

#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace quav::desktop {
namespace {

class PointerReadout : public WeekOnDesktop
{
public:
    // A quick click on the graph, at `fx` of its width.
    bool clickGraph(double fx)
    {
        QWidget *view = w->fDisplay();
        return ClickOn(view, QPoint(static_cast<int>(view->width() * fx), view->height() / 3),
                       true);
    }
};

TEST_F(PointerReadout, AQuickClickLeavesNoReadout)
{
    struct Case
    {
        const char *name;
        // What comes just before the click.
        std::function<void(PointerReadout &)> before;
    };
    const Case cases[] = {
        {"Schedule Properties cancelled",
         [](PointerReadout &t) {
             t.p.whenShown(
                 "SchedProperties", [&] { t.p.main().item("mEditSchedProperties")->trigger(); },
                 [](QWidget *d) { d->findChild<QPushButton *>("cmdSchedCancel")->click(); });
         }},
        {"Schedule Properties OK",
         [](PointerReadout &t) {
             t.p.whenShown(
                 "SchedProperties", [&] { t.p.main().item("mEditSchedProperties")->trigger(); },
                 [](QWidget *d) { d->findChild<QPushButton *>("cmdSchedOK")->click(); });
         }},
        {"Display Options OK",
         [](PointerReadout &t) {
             t.p.whenShown(
                 "DisplayOptions", [&] { t.p.main().item("mnuDisplay")->trigger(); },
                 [](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
         }},
        // The click activates the window, which lets waiting events run
        // before the press reaches the graph.
        {"the graph of a window behind another",
         [](PointerReadout &t) {
             ASSERT_NE(t.p.openFromFileMenu(t.p.writeWeek("second.qsc")), nullptr);
             t.p.area().tileSubWindows();
             ASSERT_TRUE(t.p.settle(t.w));
             ASSERT_NE(t.p.activeScheduleWindow(), t.w);
         }},
        {"a graph without the focus while a redraw waits",
         [](PointerReadout &t) {
             t.w->Display()->clearFocus();
             t.w->doc().DisChanged = true;
         }},
    };
    double x = 0.3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.before(*this));
        ASSERT_TRUE(clickGraph(x)) << LastClickReport();
        x += 0.1;
        WaitSettled(&p.main());
        EXPECT_FALSE(w->lblTTT()->isVisible()) << "the readout stayed after the click";
        w->lblTTT()->hide();
    }
}

} // namespace
} // namespace quav::desktop
