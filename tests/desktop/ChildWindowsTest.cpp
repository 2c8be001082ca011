// The child windows of the main window's area on a desktop: a window that
// opens follows the area's maximised state (maximised and filling the area
// when the active child is, else at the size it picks for itself), and a
// child that lies partly outside the area can still be reached with the
// area's scroll bars.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

QMdiSubWindow *frameOf(QWidget *child)
{
    return child ? qobject_cast<QMdiSubWindow *>(child->parentWidget()) : nullptr;
}

QRect areaRect(QMdiArea &area)
{
    return QRect(QPoint(0, 0), area.viewport()->size());
}

std::string describe(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Waits until the child's frame has kept its place and size for a while.
bool settled(QMdiSubWindow *sub)
{
    return sub && WaitSettled(sub) && WaitSettled(sub->mdiArea()->window());
}

struct Opening
{
    const char *name;
    // The schedule window the case starts from is maximised.
    bool overMaximised;
    // Opens the window checked, over the first schedule window (second is
    // a schedule file that is not open yet); returns the new child.
    std::function<QWidget *(DesktopProgram &, const std::string &second)> open;
};

QWidget *statistics(DesktopProgram &p, const std::string &)
{
    p.main().item("mIntStats")->trigger();
    WaitUntil([&p] { return p.findShown("Stats") != nullptr; }, 10000);
    return p.findShown("Stats");
}

QWidget *openSchedule(DesktopProgram &p, const std::string &second)
{
    return p.openFromFileMenu(second);
}

QWidget *createSchedule(DesktopProgram &p, const std::string &)
{
    return p.newFromFileMenu("fresh", "7");
}

const Opening Openings[] = {
    {"StatisticsOverMaximisedSchedule", true, statistics},
    {"StatisticsOverSchedule", false, statistics},
    {"OpenOverMaximisedSchedule", true, openSchedule},
    {"OpenOverSchedule", false, openSchedule},
    {"NewOverMaximisedSchedule", true, createSchedule},
    {"NewOverSchedule", false, createSchedule},
    {"OpenOverMaximisedStatistics", true,
     [](DesktopProgram &p, const std::string &second) -> QWidget * {
         QWidget *stats = statistics(p, second);
         if (!stats || !frameOf(stats)->isMaximized() || !settled(frameOf(stats))) {
             ADD_FAILURE() << "the statistics window did not open maximised";
             return nullptr;
         }
         return openSchedule(p, second);
     }},
    {"StatisticsAgainOverMaximisedSchedule", true,
     [](DesktopProgram &p, const std::string &second) -> QWidget * {
         // Opened beside the schedule window, which is then maximised again.
         view::ScheduleWindow *w = p.activeScheduleWindow();
         QMdiSubWindow *under = DesktopProgram::subWindowOf(w);
         under->showNormal();
         QWidget *stats = statistics(p, second);
         if (!stats || !settled(frameOf(stats)) || frameOf(stats)->isMaximized()) {
             ADD_FAILURE() << "the statistics window did not open at its own size";
             return nullptr;
         }
         p.area().setActiveSubWindow(under);
         under->showMaximized();
         if (!p.settle(w) || !under->isMaximized()) {
             ADD_FAILURE() << "the schedule window was not maximised again";
             return nullptr;
         }
         return statistics(p, second);
     }},
};

void PrintTo(const Opening &o, std::ostream *out)
{
    *out << o.name;
}

class NewChildWindows : public DesktopTest, public ::testing::WithParamInterface<Opening>
{};

TEST_P(NewChildWindows, FollowTheAreasMaximisedState)
{
    const Opening &c = GetParam();
    DesktopProgram p;
    const std::string first = p.writeWeek("first.qsc");
    const std::string second = p.writeWeek("second.qsc");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(first);
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *under = DesktopProgram::subWindowOf(w);
    if (c.overMaximised) {
        // As a double click on its title bar does.
        under->showMaximized();
        ASSERT_TRUE(p.settle(w));
        ASSERT_TRUE(under->isMaximized());
    }
    ASSERT_FALSE(under->geometry().isEmpty());

    QWidget *opened = c.open(p, second);
    ASSERT_NE(opened, nullptr) << c.name << ": nothing opened";
    QMdiSubWindow *sub = frameOf(opened);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(settled(sub));
    QMdiArea &area = p.area();
    EXPECT_EQ(area.activeSubWindow(), sub) << c.name << ": the new window is not in front";
    if (c.overMaximised) {
        EXPECT_TRUE(sub->isMaximized()) << c.name;
        // Maximised means filling the area: nothing of the window under it
        // shows beside it, and no click beside its contents reaches it.
        EXPECT_EQ(describe(sub->geometry()), describe(areaRect(area))) << c.name;
        EXPECT_EQ(describe(opened->geometry()), describe(sub->contentsRect())) << c.name;
        // Restored, it has the size it picks for itself, inside the area.
        sub->showNormal();
        ASSERT_TRUE(settled(sub));
    } else {
        EXPECT_FALSE(sub->isMaximized()) << c.name;
    }
    EXPECT_TRUE(areaRect(area).contains(sub->geometry()))
        << c.name << ": " << describe(sub->geometry()) << " in an area of "
        << describe(areaRect(area));
    EXPECT_LT(sub->width(), area.viewport()->width()) << c.name << ": not its own size";
    EXPECT_GE(opened->width(), opened->minimumSizeHint().width()) << c.name;
    EXPECT_GE(opened->height(), opened->minimumSizeHint().height()) << c.name;
    EXPECT_TRUE(p.ui.script.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Desktop, NewChildWindows, ::testing::ValuesIn(Openings),
                         [](const ::testing::TestParamInfo<Opening> &info) {
                             return std::string(info.param.name);
                         });

// What puts a child partly outside the area, and whether its far corner
// can then be brought into view.
struct OutOfReach
{
    const char *name;
    std::function<void(DesktopProgram &, QMdiSubWindow *)> act;
};

const OutOfReach Reaches[] = {
    {"MainWindowRestored",
     [](DesktopProgram &p, QMdiSubWindow *) {
         // The main window's title-bar button: a smaller main window around
         // a child that keeps its size.
         p.main().showNormal();
         WaitUntil([&p] { return !p.main().isMaximized(); }, 5000);
     }},
    {"ChildMovedDownRight",
     [](DesktopProgram &p, QMdiSubWindow *sub) {
         const QSize inner = p.area().viewport()->size();
         sub->move(inner.width() - sub->width() / 3, inner.height() - sub->height() / 3);
     }},
};

void PrintTo(const OutOfReach &o, std::ostream *out)
{
    *out << o.name;
}

class ChildrenInReach : public DesktopTest, public ::testing::WithParamInterface<OutOfReach>
{};

TEST_P(ChildrenInReach, TheAreaScrollsToAChildPartlyOutsideIt)
{
    const OutOfReach &c = GetParam();
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.newFromFileMenu("fortnight", "14");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    ASSERT_FALSE(sub->isMaximized());
    QMdiArea &area = p.area();
    // At its default size the window fits the maximised main window.
    EXPECT_TRUE(areaRect(area).contains(sub->geometry()));
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());

    c.act(p, sub);
    ASSERT_TRUE(settled(sub));
    ASSERT_TRUE(p.settle(w));
    const QRect inner = areaRect(area);
    ASSERT_FALSE(inner.contains(sub->geometry())) << c.name << ": the child still fits";

    // The far corner of the child (its own buttons and the end of its
    // scroll bar) comes into view with the area's scroll bars.
    QScrollBar *across = area.horizontalScrollBar();
    QScrollBar *down = area.verticalScrollBar();
    const bool wider = sub->geometry().right() > inner.right();
    const bool taller = sub->geometry().bottom() > inner.bottom();
    EXPECT_EQ(across->isVisible(), wider) << c.name;
    EXPECT_EQ(down->isVisible(), taller) << c.name;
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QApplication::processEvents();
    const QRect now = sub->geometry();
    EXPECT_LE(now.right(), areaRect(area).right()) << c.name << ": its right edge is out of reach";
    EXPECT_LE(now.bottom(), areaRect(area).bottom()) << c.name << ": its bottom is out of reach";

    // Maximised again, the main window holds the child whole: no scroll bars.
    if (!p.main().isMaximized()) {
        p.main().showMaximized();
        ASSERT_TRUE(WaitUntil([&p] { return p.main().isMaximized(); }, 5000));
        ASSERT_TRUE(settled(sub));
        across->setValue(across->minimum());
        down->setValue(down->minimum());
        QApplication::processEvents();
        EXPECT_TRUE(areaRect(area).contains(sub->geometry())) << c.name;
        EXPECT_FALSE(across->isVisible()) << c.name;
        EXPECT_FALSE(down->isVisible()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, ChildrenInReach, ::testing::ValuesIn(Reaches),
                         [](const ::testing::TestParamInfo<OutOfReach> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace quav::desktop
