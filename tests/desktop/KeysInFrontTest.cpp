// A schedule window in front gives its keys to the view it shows, however it
// came to the front: after a dialog closed over it, a click on its own title
// bar leaves the keys with the graph (or the table), without a click in the
// view first.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/MinuteTable.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace quav::desktop {
namespace {

struct Dialog
{
    const char *name;
    // The window shows its table while the dialog comes and goes.
    bool table;
    // Opens the dialog from the menus and closes it as a user does; false
    // when it did not come.
    std::function<bool(DesktopProgram &)> openAndClose;
};

std::ostream &operator<<(std::ostream &out, const Dialog &d)
{
    return out << d.name;
}

class KeysInFront : public WeekClickedOnDesktop, public ::testing::WithParamInterface<Dialog>
{
protected:
    // Clicks the middle of the window's own title bar (drawn by the area,
    // not by the window manager).
    bool clickTitleBar()
    {
        QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
        const int bar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        return ClickOn(sub, QPoint(sub->width() / 3, bar / 2));
    }

    // H moves the cursor to the next hour start.
    bool graphTakesH()
    {
        const std::int32_t before = p.app.CursorMinute;
        return TypeKey(Qt::Key_H) && p.app.CursorMinute != before;
    }
};

TEST_P(KeysInFront, AfterADialogAndAClickOnTheTitleBar)
{
    ASSERT_TRUE(graphTakesH()) << "H did not move the cursor before the dialog";
    if (GetParam().table) {
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
        ASSERT_TRUE(w->TableView());
    }
    ASSERT_TRUE(GetParam().openAndClose(p)) << "the dialog did not come";
    ASSERT_TRUE(clickTitleBar()) << LastClickReport();
    if (GetParam().table) {
        QWidget *grid = w->minuteTable()->grid();
        EXPECT_TRUE(WaitUntil([grid] { return QApplication::focusWidget() == grid; }, 3000))
            << "the table has not the keyboard focus";
        // Alt+Z still reaches the window, and the graph then takes H.
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
        ASSERT_FALSE(w->TableView()) << "Alt+Z did not reach the window";
    }
    EXPECT_TRUE(graphTakesH()) << "the graph did not get H";
}

const Dialog Dialogs[] = {
    {"the Event Table closed with Escape", false,
     [](DesktopProgram &p) {
         return p.whenShown(
             "EventTable", [&p] { p.main().item("mnuEventTable")->trigger(); },
             [](QWidget *) { QTimer::singleShot(0, [] { TypeKey(Qt::Key_Escape); }); });
     }},
    {"the Event Table cancelled, over the table", true,
     [](DesktopProgram &p) {
         return p.whenShown(
             "EventTable", [&p] { p.main().item("mnuEventTable")->trigger(); },
             [](QWidget *d) { d->findChild<QPushButton *>("cmdCancel")->click(); });
     }},
    {"Auto Sleep Options applied", false,
     [](DesktopProgram &p) {
         p.ui.script.expectMessage("This will erase", platform::Answer::Yes);
         return p.whenShown(
             "AutoSlp", [&p] { p.main().item("mnuAutoSleep")->trigger(); },
             [](QWidget *d) {
                 QTimer::singleShot(0, d->findChild<QPushButton *>("cmdApply"),
                                    &QPushButton::click);
             });
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, KeysInFront, ::testing::ValuesIn(Dialogs));

} // namespace
} // namespace quav::desktop
