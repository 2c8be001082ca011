// Each schedule window keeps the view it was left in: a table stays a table
// when another window's change redraws every schedule and when the window
// comes to the front again through the Window menu; the graph's caption
// comes back with the graph; and the minutes-per-row box works on the window
// in front, which stays in front.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

class KeptViews : public StartedOnDesktop
{
protected:
    // Clicks the graph of `w` and switches it to its table with Alt+Z.
    void toTable(view::ScheduleWindow *w)
    {
        ASSERT_NO_FATAL_FAILURE(clickGraph(w));
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
        ASSERT_TRUE(w->TableView());
    }

    // Window > the entry of `w`, as the menu lists it when it opens.
    void chooseInWindowMenu(view::ScheduleWindow *w)
    {
        QMenu *menu = p.main().menu("mWindow");
        emit menu->aboutToShow();
        QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->property("windowEntry").toBool() && a->text().endsWith(sub->windowTitle()))
                entry = a;
        ASSERT_NE(entry, nullptr) << "the Window menu does not list "
                                  << sub->windowTitle().toStdString();
        entry->trigger();
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 5000));
        ASSERT_TRUE(p.settle(w));
    }

    // The window shows its table: the grid on the screen, the graph hidden,
    // and the view menu marks the table while the window is in front.
    void expectTable(view::ScheduleWindow *w, const char *when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(w->TableView()) << "the window went back to its graph";
        EXPECT_TRUE(w->minuteTable()->grid()->isVisible()) << "the table is not shown";
        EXPECT_FALSE(w->fBack()->isVisible()) << "the graph is shown";
        if (p.activeScheduleWindow() == w)
            EXPECT_TRUE(p.main().item("mnuTabular")->isChecked());
    }
};

TEST_F(KeptViews, ATableStaysThroughOtherWindowsAndTheWindowMenu)
{
    view::ScheduleWindow *week = p.openFromFileMenu(p.writeWeek("week.qsc"));
    ASSERT_NE(week, nullptr);
    view::ScheduleWindow *night = p.newFromFileMenu("NightOps", "7");
    ASSERT_NE(night, nullptr) << "File > New made no window";
    DesktopProgram::subWindowOf(night)->showMaximized();
    ASSERT_TRUE(p.settle(night));
    ASSERT_NO_FATAL_FAILURE(toTable(night));

    ASSERT_NO_FATAL_FAILURE(chooseInWindowMenu(week));
    EXPECT_TRUE(p.main().item("mnuGraphical")->isChecked()) << "the week shows its graph";
    ASSERT_NO_FATAL_FAILURE(chooseInWindowMenu(night));
    expectTable(night, "brought back through the Window menu");

    // Zulu picked from the week's time-base pop-up redraws every schedule.
    ASSERT_NO_FATAL_FAILURE(chooseInWindowMenu(week));
    p.main().item("mnuChangeTB_1")->trigger();
    ASSERT_EQ(p.app.TimeBase, 2);
    ASSERT_TRUE(p.settle(week));
    EXPECT_TRUE(p.main().item("mnuGraphical")->isChecked());
    expectTable(night, "after another window's change of time base");
    auto *table = dynamic_cast<tables::MinuteTableView *>(night->minuteTable());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows().listLines().at(2), "Times are ZULU time")
        << "the table was not refilled in the new time base";
    ASSERT_NO_FATAL_FAILURE(chooseInWindowMenu(night));
    expectTable(night, "in front again");

    // Back to the graph: the caption reads the cursor out at once.
    ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
    ASSERT_FALSE(night->TableView());
    EXPECT_EQ(night->windowTitle().toStdString().find(" -- "), std::string::npos)
        << "the graph kept the table's caption: " << night->windowTitle().toStdString();
    EXPECT_TRUE(night->windowTitle().contains("z ")) << night->windowTitle().toStdString();
}

TEST_F(KeptViews, TheRowSizeBoxWorksOnTheWindowInFront)
{
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc"));
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(toTable(first));
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    QMdiSubWindow *secondFrame = DesktopProgram::subWindowOf(second);
    ASSERT_EQ(p.area().activeSubWindow(), secondFrame);
    ASSERT_NO_FATAL_FAILURE(toTable(second));

    // Zoom in shows the box in the table view; 60 chosen and OK clicked.
    QWidget *zoomIn = p.main().Toolbar->widgetForAction(p.main().button(17));
    ASSERT_TRUE(ClickOn(zoomIn, zoomIn->rect().center())) << LastClickReport();
    ASSERT_TRUE(WaitUntil([this] { return p.main().fTableRowSize->isVisible(); }, 5000));
    p.main().TableRowSize->setCurrentText("60");
    ASSERT_TRUE(ClickOn(p.main().rSizeOK, p.main().rSizeOK->rect().center())) << LastClickReport();
    ASSERT_TRUE(WaitUntil([this] { return !p.main().fTableRowSize->isVisible(); }, 5000));

    auto minutes = [](view::ScheduleWindow *w) {
        return dynamic_cast<tables::MinuteTableView *>(w->minuteTable())->TableRowMinutes;
    };
    EXPECT_EQ(minutes(second), 60) << "the window in front kept its rows";
    EXPECT_EQ(minutes(first), 30) << "the other window took the change";
    EXPECT_EQ(p.area().activeSubWindow(), secondFrame) << "another window came to the front";
    QWidget *grid = second->minuteTable()->grid();
    EXPECT_TRUE(WaitUntil([grid] { return QApplication::focusWidget() == grid; }, 3000))
        << "the table in front has not the keyboard focus";
}

} // namespace
} // namespace quav::desktop
