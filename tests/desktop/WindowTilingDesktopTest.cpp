// Tiling many windows on a desktop, at the sizes the maximised main window
// and the desktop's title bars really give: with six schedules, and with
// four schedules and a statistics window, each tiling gives every window a
// place of its own no smaller than a quarter of the area, its title bar and
// buttons inside the area, and every graph laid out whole for its window,
// bands and time axis included, once the redraws have run.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "support/gui/LayoutAudit.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav::desktop {
namespace {

using test::AuditScheduleWindow;
using test::Describe;
using test::Findings;

QString rectText(const QRect &r)
{
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Everything wrong with the tiled windows of the main window's area.
Findings TilingFaults(DesktopProgram &p, const QString &step)
{
    Findings findings;
    auto add = [&](const QString &what) { findings.push_back((step + ": " + what).toStdString()); };
    const QRect area(QPoint(0, 0), p.area().viewport()->size());
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *s : p.area().subWindowList())
        if (!s->isHidden())
            shown.push_back(s);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString name = shown[i]->windowTitle().section(':', 0, 0);
        const QRect at = shown[i]->geometry();
        // Inside the area, the title bar and its buttons are too.
        if (!area.contains(at))
            add(name + " " + rectText(at) + " is not inside the area " + rectText(area));
        if (at.width() < area.width() / 4 || at.height() < area.height() / 4)
            add(name + " " + rectText(at) + " is below a quarter of the area " + rectText(area));
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[j]->geometry().intersects(at))
                add(name + " " + rectText(at) + " overlaps " +
                    shown[j]->windowTitle().section(':', 0, 0) + " " +
                    rectText(shown[j]->geometry()));
    }
    return findings;
}

using WindowTilingOnDesktop = DesktopTest;

TEST_F(WindowTilingOnDesktop, ManyWindowsTileIntoAGridOfWholeGraphs)
{
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    for (int n = 1; n <= 6; ++n) {
        const std::string file = p.writeWeek("week" + std::to_string(n) + ".qsc");
        p.ui.script.expectOpenFile({file});
        p.main().item("mOpen")->trigger();
    }
    ASSERT_NE(p.waitForScheduleWindow(6), nullptr);

    Findings findings;
    auto tile = [&](const char *item, const QString &step) {
        p.main().item(item)->trigger();
        for (view::ScheduleWindow *w : p.scheduleWindows()) {
            EXPECT_TRUE(p.settle(w)) << step.toStdString();
            const QString name = QString("%1, %2").arg(step, w->windowTitle().section(':', 0, 0));
            for (const std::string &f : AuditScheduleWindow(*w, name))
                findings.push_back(f);
        }
        for (const std::string &f : TilingFaults(p, step))
            findings.push_back(f);
    };
    tile("mTile_1", "six schedules tiled horizontally");
    tile("mTile_2", "six schedules tiled vertically");

    // Two schedules closed, the statistics window of one of them shown
    // before, so that it is hidden now, and that of another shown: four
    // schedules and a statistics window, and one hidden.
    std::vector<view::ScheduleWindow *> open = p.scheduleWindows();
    p.area().setActiveSubWindow(DesktopProgram::subWindowOf(open[5]));
    p.main().item("mIntStats")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return p.main().activeChildName() == "Stats"; }, 5000));
    for (view::ScheduleWindow *w : {open[4], open[5]}) {
        w->doc().SchChanged = false;
        ASSERT_TRUE(p.main().closeScheduleWindow(w->doc()));
    }
    ASSERT_TRUE(WaitUntil([&] { return p.scheduleWindows().size() == 4; }, 5000));
    ASSERT_EQ(p.main().nStatforms(), 1);
    p.area().setActiveSubWindow(DesktopProgram::subWindowOf(p.scheduleWindows()[0]));
    p.main().item("mIntStats")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return p.main().activeChildName() == "Stats"; }, 5000));
    ASSERT_TRUE(WaitSettled(&p.main()));
    tile("mTile_1", "four schedules and statistics tiled horizontally");
    tile("mTile_2", "four schedules and statistics tiled vertically");
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

} // namespace
} // namespace quav::desktop
