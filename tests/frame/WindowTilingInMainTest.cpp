// The Window menu's tilings in the real main window, with real schedule and
// statistics windows: however many windows are open, each tiled window
// keeps at least a quarter of the area, so the redraw that follows enlarges
// none of them over its neighbours and every graph is laid out whole for
// its window; up to sixteen no two overlap, beyond that every title bar
// stays free. Hidden windows stay hidden and take no place.

#include "frame/MainWindowFixture.h"

#include "frame/QtEditorsHost.h"
#include "frame/StatsCommands.h"
#include "support/gui/EventPump.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include <QAction>
#include <QScrollBar>
#include <QStyle>

#include <map>
#include <memory>
#include <string>

namespace quav {
namespace {

using Places = std::map<QMdiSubWindow *, QRect>;

std::string text(const QRect &r)
{
    return QString("(%1,%2 %3x%4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct WindowTilingInMain : MainWithStatisticsFixture
{

    QMdiArea *area() { return main->mdiArea; }
    QRect inner() { return QRect(QPoint(0, 0), area()->viewport()->size()); }

    QList<QMdiSubWindow *> shown()
    {
        QList<QMdiSubWindow *> list;
        for (QMdiSubWindow *s : area()->subWindowList())
            if (!s->isHidden())
                list.push_back(s);
        return list;
    }

    bool redrawsDone()
    {
        for (Schedule *doc : windows())
            if (windowOf(doc)->redrawTimer()->isActive())
                return false;
        return true;
    }

    // Runs the Window menu item: the places it gave the shown windows,
    // taken before the deferred redraws, which it then lets run.
    Places arrange(const char *item)
    {
        main->item(item)->trigger();
        Places placed;
        for (QMdiSubWindow *s : shown())
            placed[s] = s->geometry();
        EXPECT_TRUE(test::WaitUntil([this] { return redrawsDone(); }, 10000))
            << "the redraws after the arrangement did not run";
        return placed;
    }

    // Every placed window lies inside the area, no smaller than the quarter
    // each way, where the arrangement put it (the redraw enlarged none),
    // and a schedule window's page is laid out for its window. Apart: no
    // two windows overlap.
    void expectWholeInside(const Places &placed, bool apart)
    {
        const QRect area = inner();
        for (const auto &[sub, at] : placed) {
            SCOPED_TRACE(sub->windowTitle().toStdString());
            EXPECT_FALSE(sub->isMaximized() || sub->isMinimized());
            EXPECT_TRUE(area.contains(at)) << text(at) << " outside the area";
            EXPECT_GE(at.width(), area.width() / 4);
            EXPECT_GE(at.height(), area.height() / 4);
            EXPECT_EQ(text(sub->geometry()), text(at)) << "moved or enlarged after the arrangement";
            if (auto *w = qobject_cast<view::ScheduleWindow *>(sub->widget())) {
                EXPECT_TRUE(w->pageFollowsClientArea());
                EXPECT_EQ(w->fBack()->size(), w->size());
            }
            if (!apart)
                continue;
            for (const auto &[other, there] : placed) {
                if (other != sub) {
                    EXPECT_FALSE(at.intersects(there))
                        << "overlaps " << other->windowTitle().toStdString();
                }
            }
        }
    }

    // A plain child window of another kind, shown in the area.
    QMdiSubWindow *otherWindow(int n)
    {
        auto *w = new QWidget;
        w->setObjectName("Other");
        w->setWindowTitle(QString("other %1").arg(n));
        QMdiSubWindow *sub = area()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
};

TEST_F(WindowTilingInMain, OneToSevenScheduleWindowsEachKeepAWholeGraph)
{
    for (int n = 1; n <= 7; ++n) {
        ASSERT_NE(newSchedule(("schedule" + std::to_string(n)).c_str(), "2"), nullptr);
        for (const char *item : {"mTile_1", "mTile_2"}) {
            SCOPED_TRACE(std::to_string(n) + " windows, " + item);
            const Places placed = arrange(item);
            ASSERT_EQ(placed.size(), static_cast<std::size_t>(n));
            expectWholeInside(placed, true);
            if (n > 4)
                continue;
            // The familiar strips: full width stacked, full height side by side.
            for (const auto &[sub, at] : placed) {
                if (std::string(item) == "mTile_1")
                    EXPECT_EQ(std::pair(at.x(), at.width()), std::pair(0, inner().width()));
                else
                    EXPECT_EQ(std::pair(at.y(), at.height()), std::pair(0, inner().height()));
            }
        }
    }
}

// A window that stood out of the area brought scroll bars; tiled, all lie
// inside, the scroll bars go, and the strips are a quarter of the area
// without them, so the redraw enlarges none.
TEST_F(WindowTilingInMain, ScrollBarsShownBeforeTilingTakeNoPlace)
{
    for (const char *name : {"one", "two", "three", "four"})
        ASSERT_NE(newSchedule(name, "2"), nullptr);
    for (const char *item : {"mTile_1", "mTile_2"}) {
        SCOPED_TRACE(item);
        QMdiSubWindow *out = area()->subWindowList().back();
        out->move(inner().bottomRight() - QPoint(40, 40));
        ASSERT_TRUE(test::WaitUntil(
            [this] {
                return area()->horizontalScrollBar()->isVisible() &&
                       area()->verticalScrollBar()->isVisible();
            },
            10000));
        const Places placed = arrange(item);
        ASSERT_EQ(placed.size(), 4u);
        EXPECT_FALSE(area()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area()->verticalScrollBar()->isVisible());
        expectWholeInside(placed, true);
    }
}

// Four schedules and the statistics window of one of them; the statistics
// window of a schedule closed before is hidden and stays so.
TEST_F(WindowTilingInMain, FourSchedulesAndAStatisticsWindowStandApart)
{
    Schedule *gone = newSchedule("gone", "2");
    ASSERT_NE(gone, nullptr);
    main->item("mIntStats")->trigger();
    QWidget *goneStats = tables::FindStats(area(), "gone");
    ASSERT_NE(goneStats, nullptr);
    gone->SchChanged = false;
    ASSERT_TRUE(main->closeScheduleWindow(*gone));
    QApplication::processEvents();
    QMdiSubWindow *hidden = qobject_cast<QMdiSubWindow *>(goneStats->parentWidget());
    ASSERT_TRUE(hidden && hidden->isHidden());

    for (const char *name : {"north", "east", "south", "west"})
        ASSERT_NE(newSchedule(name, "2"), nullptr);
    main->item("mIntStats")->trigger();
    ASSERT_EQ(main->activeChildName(), "Stats");

    // Again after the main window shrank: the statistics window's least
    // size follows the smaller area.
    for (const QSize mainSize : {QSize(1000, 700), QSize(640, 480)}) {
        main->resize(mainSize);
        ASSERT_TRUE(test::WaitUntil([&] { return main->size() == mainSize; }, 10000));
        // The tool strip takes its new height and the area follows.
        ASSERT_TRUE(test::RunPendingEvents());
        for (const char *item : {"mTile_1", "mTile_2", "mTile_1"}) {
            SCOPED_TRACE(std::string(item) + " in a main window of " +
                         std::to_string(mainSize.width()));
            const Places placed = arrange(item);
            EXPECT_EQ(placed.size(), 5u);
            EXPECT_TRUE(hidden->isHidden());
            expectWholeInside(placed, true);
            EXPECT_EQ(main->activeChildName(), "Stats") << "the active window stays active";
        }
    }
}

// Beyond sixteen no grid keeps the windows apart at the quarter: they
// overlap, each lower one in front, and every title bar stays free; the
// active window is in front of all and covers none.
TEST_F(WindowTilingInMain, BeyondSixteenWindowsEveryTitleBarStaysFree)
{
    Schedule *first = newSchedule("first", "2");
    ASSERT_NE(first, nullptr);
    for (int n = 1; n <= 18; ++n)
        otherWindow(n);
    Schedule *last = newSchedule("last", "2");
    ASSERT_NE(last, nullptr);
    QMdiSubWindow *active = area()->activeSubWindow();
    ASSERT_EQ(active->widget(), windowOf(last));

    for (const char *item : {"mTile_1", "mTile_2"}) {
        SCOPED_TRACE(item);
        const Places placed = arrange(item);
        ASSERT_EQ(placed.size(), 20u);
        expectWholeInside(placed, false);
        EXPECT_EQ(area()->activeSubWindow(), active);
        const QList<QMdiSubWindow *> stack = area()->subWindowList(QMdiArea::StackingOrder);
        EXPECT_EQ(stack.last(), active);
        for (qsizetype i = 0; i < stack.size(); ++i) {
            QMdiSubWindow *back = stack[i];
            const int title =
                back->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, back) +
                back->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, back);
            const QRect titleBar(back->pos(), QSize(back->width(), title));
            for (qsizetype j = i + 1; j < stack.size(); ++j)
                EXPECT_FALSE(stack[j]->geometry().intersects(titleBar))
                    << stack[j]->windowTitle().toStdString() << " covers the title bar of "
                    << back->windowTitle().toStdString();
        }
    }
}

} // namespace
} // namespace quav
