// Three schedules open, cascaded, the last one in front: scrolling its graph
// with the pointer (a tap on an arrow, an arrow held down, a click on the
// track) scrolls all three, while the window in front stays active, keeps
// the keyboard focus and stays on top; the windows behind keep their order.
// Checked all the time the button is down, not only afterwards.

#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "support/gui/MdiDesk.h"
#include "support/gui/ScrollBarParts.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

class SharedScroll : public WeekOnDesktop
{
public:
    // What a scroll of the front window must leave as it is.
    using Desk = test::MdiDesk;
    Desk desk() { return Desk::of(p.area()); }
    std::string name(const QMdiSubWindow *sub)
    {
        for (view::ScheduleWindow *s : p.scheduleWindows())
            if (DesktopProgram::subWindowOf(s) == sub)
                return s->doc().SchedName;
        return sub ? "another window" : "none";
    }
    std::string text(const Desk &d)
    {
        std::string out = "active " + name(d.active) + ", focus on ";
        QMdiSubWindow *holder = nullptr;
        for (QWidget *in = d.focus; in && !holder; in = in->parentWidget())
            holder = qobject_cast<QMdiSubWindow *>(in);
        out += d.focus ? d.focus->objectName().toStdString() + " of " + name(holder) : "nothing";
        out += ", stacked (lowest first)";
        for (QMdiSubWindow *sub : d.stacking)
            out += " " + name(sub);
        return out;
    }
};

TEST_F(SharedScroll, TheWindowsBehindStayBehind)
{
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    view::ScheduleWindow *front = p.openFromFileMenu(p.writeWeek("third.qsc"));
    ASSERT_NE(front, nullptr);
    const std::vector<view::ScheduleWindow *> behind = {w, second};
    QScrollBar *bar = front->HScroll1();
    ASSERT_GT(bar->maximum(), 10) << "the page shows the whole week";

    struct Case
    {
        const char *name;
        QStyle::SubControl part;
        bool held; // or a click
        int from;
    };
    const Case cases[] = {
        {"a tap on the right arrow", QStyle::SC_ScrollBarAddLine, false, 0},
        {"the right arrow held", QStyle::SC_ScrollBarAddLine, true, 0},
        {"the left arrow held", QStyle::SC_ScrollBarSubLine, true, bar->maximum()},
        {"a click on the track", QStyle::SC_ScrollBarAddPage, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // As opened: the first lowest, the third in front with the focus in
        // its graph.
        for (view::ScheduleWindow *s : {w, second, front})
            p.area().setActiveSubWindow(DesktopProgram::subWindowOf(s));
        bar->setValue(c.from);
        ASSERT_NO_FATAL_FAILURE(clickGraph(front));
        ASSERT_TRUE(p.settle(front));
        const Desk before = desk();
        ASSERT_EQ(before.stacking.size(), 3);
        ASSERT_EQ(before.stacking.last(), DesktopProgram::subWindowOf(front)) << text(before);
        ASSERT_EQ(before.active, DesktopProgram::subWindowOf(front)) << text(before);

        // The first moment anything changed, while the button was down.
        std::string changed;
        const auto look = [&] {
            if (changed.empty() && !(desk() == before))
                changed = text(desk());
        };
        // Every activation on the way, even one the same step undoes.
        std::vector<std::string> activated;
        const QMetaObject::Connection activations =
            QObject::connect(&p.area(), &QMdiArea::subWindowActivated,
                             [&](QMdiSubWindow *sub) { activated.push_back(name(sub)); });
        const QPoint at = test::ScrollBarPart(bar, c.part);
        // Held until the bar's own repeat has stepped on a few times.
        const auto repeated = [&] {
            look();
            return std::abs(bar->value() - c.from) >= 4;
        };
        if (c.held)
            ASSERT_TRUE(HoldOn(bar, at, repeated)) << LastClickReport();
        else
            ASSERT_TRUE(ClickOn(bar, at)) << LastClickReport();
        test::RunPendingEvents();
        look();
        QObject::disconnect(activations);

        EXPECT_EQ(changed, "") << "before the scroll: " << text(before);
        EXPECT_EQ(activated, std::vector<std::string>()) << "windows activated on the way";
        EXPECT_NE(bar->value(), c.from) << "the front window did not scroll";
        if (c.held)
            EXPECT_GT(std::abs(bar->value() - c.from), 1) << "the held arrow did not repeat";
        for (view::ScheduleWindow *s : behind)
            EXPECT_EQ(s->HScroll1()->value(), bar->value()) << s->doc().SchedName;
    }
}

} // namespace
} // namespace quav::desktop
