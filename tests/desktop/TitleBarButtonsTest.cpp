// Two schedules tiled: one click on the maximise, minimise or close button
// of a schedule window's title bar (the child window's own, drawn by the
// area) acts, whether that window is the one in front or the other one,
// after the title bars of both were clicked, as a planner who goes from
// window to window does. A click on the graph or the table of the window
// that is not in front still reaches it once, as it did.
//
// The pointer comes to the button in a single move: a busy program gets the
// whole way the pointer went as one move (the window system merges the moves
// it has not read yet), right before the press.

#include "core/AppState.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

// Counts the presses and releases of the mouse that reach one widget.
class ClicksOn : public QObject
{
public:
    explicit ClicksOn(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~ClicksOn() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};

enum class Target { MaximiseButton, MinimiseButton, CloseButton, Graph, Table };

struct Click
{
    const char *name;
    Target target;
    // The window clicked is the one not in front; else the one in front,
    // whose title bar was clicked last.
    bool behind;
};

void PrintTo(const Click &c, std::ostream *out)
{
    *out << c.name;
}

// The clicks on the screen of 1600 x 1000 and on the larger of two monitors.
template <class Screen>
class TitleBarButtonsOn : public Screen, public ::testing::WithParamInterface<Click>
{
public:
    void oneClickActs();
};

using TitleBarButtons = TitleBarButtonsOn<DesktopTest>;
using TwoMonitorsTitleBarButtons = TitleBarButtonsOn<TwoMonitorsTest>;

TEST_P(TitleBarButtons, OneClickActs)
{
    oneClickActs();
}

TEST_P(TwoMonitorsTitleBarButtons, OneClickActs)
{
    oneClickActs();
}

template <class Screen> void TitleBarButtonsOn<Screen>::oneClickActs()
{
    const Click &c = this->GetParam();
    ASSERT_EQ(NoXTest(), "");
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc"));
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(ChooseFromMenuBar(p.main(), "mWindow", "mTile_1"));
    if (c.target == Target::Table)
        ASSERT_TRUE(ChooseFromMenuBar(p.main(), "mView", "mnuTabular"));
    ASSERT_TRUE(p.settle(first));
    ASSERT_TRUE(p.settle(second));

    view::ScheduleWindow *w = first;
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    QMdiSubWindow *other = DesktopProgram::subWindowOf(second);
    // Both title bars clicked, this window's last when it is to be in front.
    QMdiSubWindow *const order[] = {c.behind ? sub : other, c.behind ? other : sub};
    for (QMdiSubWindow *s : order) {
        ASSERT_TRUE(ClickOn(s, DesktopProgram::titleBarPart(s, QStyle::SC_TitleBarLabel)))
            << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == s; }, 5000))
            << "the click on the title bar did not bring the window to the front";
        ASSERT_TRUE(WaitSettled(s));
    }

    switch (c.target) {
    case Target::MaximiseButton:
    case Target::MinimiseButton: {
        const bool maximise = c.target == Target::MaximiseButton;
        const QPoint button = DesktopProgram::titleBarPart(
            sub, maximise ? QStyle::SC_TitleBarMaxButton : QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(ClickOn(sub, button, true)) << LastClickReport();
        EXPECT_TRUE(
            WaitUntil([&] { return maximise ? sub->isMaximized() : sub->isMinimized(); }, 5000))
            << "the window was not " << (maximise ? "maximised" : "minimised")
            << " at the first click on its button";
        if (maximise)
            EXPECT_EQ(p.area().activeSubWindow(), sub) << "the maximised window is not in front";
        break;
    }
    case Target::CloseButton: {
        const QPointer<QMdiSubWindow> gone(sub);
        ASSERT_TRUE(
            ClickOn(sub, DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarCloseButton), true))
            << LastClickReport();
        EXPECT_TRUE(WaitUntil([&gone] { return gone.isNull(); }, 5000))
            << "the window did not close at the first click on its close button";
        break;
    }
    case Target::Graph: {
        QWidget *graph = w->Display();
        const ClicksOn clicks(graph);
        const std::int32_t before = p.app.CursorMinute;
        ASSERT_TRUE(ClickOn(graph, QPoint(graph->width() * 3 / 4, graph->height() / 3), true))
            << LastClickReport();
        ASSERT_TRUE(test::RunPendingEvents());
        EXPECT_EQ(clicks.presses, 1);
        EXPECT_EQ(clicks.releases, 1);
        EXPECT_NE(p.app.CursorMinute, before) << "the click did not move the cursor";
        EXPECT_EQ(p.area().activeSubWindow(), sub);
        break;
    }
    case Target::Table: {
        auto *table = dynamic_cast<tables::MinuteTableView *>(w->minuteTable());
        ASSERT_NE(table, nullptr);
        tables::EpochGrid *grid = table->epochGrid();
        ASSERT_TRUE(grid->isVisible()) << "the window shows no table";
        const int row = grid->rowAt(grid->viewport()->height() / 2);
        ASSERT_GE(row, 0);
        const QModelIndex cell = grid->model()->index(row, 1);
        ASSERT_NE(grid->currentIndex(), cell);
        const ClicksOn clicks(grid->viewport());
        ASSERT_TRUE(ClickOn(grid->viewport(), grid->visualRect(cell).center(), true))
            << LastClickReport();
        ASSERT_TRUE(test::RunPendingEvents());
        EXPECT_EQ(clicks.presses, 1);
        EXPECT_EQ(clicks.releases, 1);
        EXPECT_EQ(grid->currentIndex(), cell) << "the click did not choose the cell";
        EXPECT_EQ(p.area().activeSubWindow(), sub);
        break;
    }
    }
}

const Click Clicks[] = {
    {"MaximiseBehind", Target::MaximiseButton, true},
    {"MinimiseBehind", Target::MinimiseButton, true},
    {"MaximiseInFront", Target::MaximiseButton, false},
    {"MinimiseInFront", Target::MinimiseButton, false},
    {"CloseBehind", Target::CloseButton, true},
    {"GraphBehind", Target::Graph, true},
    {"TableBehind", Target::Table, true},
};

std::string ClickName(const ::testing::TestParamInfo<Click> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Desktop, TitleBarButtons, ::testing::ValuesIn(Clicks), ClickName);
// Named so that the run on the two monitors takes it.
INSTANTIATE_TEST_SUITE_P(TwoMonitors, TwoMonitorsTitleBarButtons, ::testing::ValuesIn(Clicks),
                         ClickName);

} // namespace
} // namespace quav::desktop
