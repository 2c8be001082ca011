// The keyboard focus follows the view in front: the view Alt+Z shows takes
// the focus, so the next Alt+Z and the graph's keys work without a click,
// and a dialog that closes (the schedule grid's OK among them) gives the
// focus back to the view that was in front.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"
#include "view/MinuteTable.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quav::desktop {
namespace {

// Edit > Schedule Grid, closed with OK as it opened.
void scheduleGridOK(DesktopProgram &p)
{
    const bool shown = p.whenShown(
        "ScheduleGrid", [&p] { p.main().item("mnuScheduleGrid")->trigger(); },
        [](QWidget *grid) {
            QTimer::singleShot(0, grid->findChild<QPushButton *>("cmdOK"), &QPushButton::click);
        });
    EXPECT_TRUE(shown) << "no Schedule Grid";
}

class ViewFocus : public WeekClickedOnDesktop
{
protected:
    // Waits until `widget` has the keyboard focus.
    static bool focusOn(QWidget *widget)
    {
        return WaitUntil([widget] { return QApplication::focusWidget() == widget; }, 5000);
    }
    QWidget *grid() { return w->minuteTable()->grid(); }

    // Alt+Z, then the view it shows has the focus.
    void altZ(bool table)
    {
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier)) << "no window has the keyboard focus";
        ASSERT_EQ(w->TableView(), table) << "Alt+Z did not switch the view";
        EXPECT_TRUE(focusOn(table ? grid() : w->Display()))
            << "the view Alt+Z showed has no keyboard focus";
    }
    // The graph's keys work: Right moves the cursor one minute.
    void graphKeysWork()
    {
        const std::int32_t before = p.app.CursorMinute;
        ASSERT_TRUE(TypeKey(Qt::Key_Right));
        EXPECT_EQ(p.app.CursorMinute, before + 1) << "Right did not move the cursor";
    }
};

TEST_F(ViewFocus, AltZTwiceAndTheGraphKeysWorkWithoutAClick)
{
    ASSERT_NO_FATAL_FAILURE(altZ(true));
    ASSERT_NO_FATAL_FAILURE(altZ(false));
    graphKeysWork();
}

// A modal dialog over either view, closed: the view in front has the focus
// back and its keys work.
TEST_F(ViewFocus, AClosedDialogGivesTheFocusBackToTheViewInFront)
{
    struct Case
    {
        const char *name;
        bool table;
        // Opens a modal dialog and closes it as a user does.
        std::function<void(ViewFocus &)> dialog;
    };
    const Case cases[] = {
        {"File > Print > Current Window, cancelled, in the table view", true,
         [](ViewFocus &t) {
             t.p.ui.realPrinterDialog = true;
             const bool shown = t.p.whenFound(
                 [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); },
                 [&] { t.p.main().item("mnuPrintSomething_0")->trigger(); },
                 [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
             t.p.ui.realPrinterDialog = false;
             EXPECT_TRUE(shown) << "no printer dialog";
         }},
        {"Schedule Properties, cancelled, in the graph view", false,
         [](ViewFocus &t) {
             const bool shown = t.p.whenShown(
                 "SchedProperties", [&] { t.p.main().item("mEditSchedProperties")->trigger(); },
                 [](QWidget *dialog) {
                     dialog->findChild<QPushButton *>("cmdSchedCancel")->click();
                 });
             EXPECT_TRUE(shown) << "no Schedule Properties";
         }},
        {"Schedule Grid, OK, in the graph view", false, [](ViewFocus &t) { scheduleGridOK(t.p); }},
        {"Schedule Grid, OK, over the table", true, [](ViewFocus &t) { scheduleGridOK(t.p); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.table) {
            ASSERT_NO_FATAL_FAILURE(altZ(true));
        }
        c.dialog(*this);
        EXPECT_TRUE(focusOn(c.table ? grid() : w->Display()))
            << "the view in front has no keyboard focus after the dialog";
        if (c.table) {
            ASSERT_NO_FATAL_FAILURE(altZ(false));
        }
        graphKeysWork();
    }
}

} // namespace
} // namespace quav::desktop
