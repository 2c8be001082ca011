// Closing a schedule window whose statistics were shown, with the close
// button of its own title bar: the statistics window is hidden with it and
// never comes to the front; another schedule window comes to the front and
// takes the keys, and with none left the menus and buttons are those after
// closing a schedule that never showed statistics. Whatever window in front
// closes, the one used before it (directly behind it) comes to the front and
// the windows behind keep their order.

#include "core/AppState.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

class CloseAfterStatistics : public StartedOnDesktop
{
protected:
    void SetUp() override
    {
        StartedOnDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every child window that the area puts in front, hidden or not.
        QObject::connect(&p.area(), &QMdiArea::subWindowActivated, &p.main(),
                         [this](QMdiSubWindow *s) {
                             if (s && !s->isVisible())
                                 hiddenActivated = s->windowTitle().toStdString();
                         });
    }

    // The middle of the close button on the child window's own title bar
    // (drawn by the area, not by the window manager).
    static QPoint closeButton(QMdiSubWindow *sub)
    {
        return DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
    }

    // Summary Data Tables with Ctrl+T, as a user calls them up over the
    // graph; the statistics window once it is in front.
    QWidget *statisticsByKey()
    {
        if (!TypeKey(Qt::Key_T, Qt::ControlModifier))
            return nullptr;
        if (!WaitUntil([this] { return p.findShown("Stats") != nullptr; }, 10000))
            return nullptr;
        QWidget *stats = p.findShown("Stats");
        auto *sub = qobject_cast<QMdiSubWindow *>(stats->parentWidget());
        return sub && WaitSettled(sub) && p.area().activeSubWindow() == sub ? stats : nullptr;
    }

    // Clicks the close button of the window's title bar and waits until the
    // window is gone.
    bool closeByTitleBar(view::ScheduleWindow *w)
    {
        QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
        QPointer<QMdiSubWindow> gone(sub);
        if (!ClickOn(sub, closeButton(sub))) {
            ADD_FAILURE() << LastClickReport();
            return false;
        }
        return WaitUntil([&gone] { return gone.isNull(); }, 5000) && WaitSettled(&p.main());
    }

    // What the menus and the toolbar show: every item and button by name,
    // enabled, shown and checked.
    std::map<std::string, std::string> commandState()
    {
        std::map<std::string, std::string> state;
        for (QAction *a : p.main().findChildren<QAction *>()) {
            // The recent-file list grows with every schedule opened.
            const QString name = a->objectName();
            if (name.isEmpty() || name.startsWith("mPrev") || name == "mDummy2" ||
                a->property("windowEntry").toBool())
                continue;
            state[a->objectName().toStdString()] =
                std::string(a->isEnabled() ? "enabled" : "disabled") +
                (a->isVisible() ? "" : " hidden") + (a->isChecked() ? " checked" : "");
        }
        for (int b = 1; b <= 21; ++b)
            state["button " + std::to_string(b)] =
                p.main().button(b)->isEnabled() ? "enabled" : "disabled";
        return state;
    }

    std::string hiddenActivated;
};

// Four schedules opened one after the other, cascaded, the last one in
// front; a window brought forward by a click on its title bar, statistics
// called up over it; then the window in front closed with its close button.
class FrontAfterClose : public CloseAfterStatistics
{
protected:
    std::vector<QPointer<view::ScheduleWindow>> opened;

    void SetUp() override
    {
        CloseAfterStatistics::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *file : {"s1.qsc", "s2.qsc", "s3.qsc", "s4.qsc"}) {
            view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek(file));
            ASSERT_NE(w, nullptr) << file;
            opened.push_back(w);
        }
    }

    view::ScheduleWindow *named(const std::string &schedule)
    {
        for (view::ScheduleWindow *w : opened)
            if (w && w->doc().SchedName == schedule)
                return w;
        return nullptr;
    }
    // The shown windows from the back to the front, by schedule name ("T"
    // and the name for a statistics window).
    std::string name(QMdiSubWindow *s)
    {
        for (view::ScheduleWindow *w : opened)
            if (w && !s->isHidden() && s == DesktopProgram::subWindowOf(w))
                return w->doc().SchedName;
        return s && s->widget() && s->widget()->objectName() == "Stats"
                   ? "T" + s->widget()->property("SchedName").toString().toStdString()
                   : "?";
    }
    std::vector<std::string> stack()
    {
        std::vector<std::string> order;
        for (QMdiSubWindow *s : p.area().subWindowList(QMdiArea::StackingOrder))
            if (!s->isHidden())
                order.push_back(name(s));
        return order;
    }
    // A click on the middle of the window's title bar, which the windows in
    // front of it leave free.
    bool bringForward(QMdiSubWindow *s)
    {
        const int bar = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
        return ClickOn(s, QPoint(s->width() / 2, bar / 2)) &&
               WaitUntil([&] { return p.area().activeSubWindow() == s; }, 3000);
    }
    bool closeByTitleBar(QMdiSubWindow *s)
    {
        QPointer<QMdiSubWindow> gone(s);
        if (!ClickOn(s, closeButton(s))) {
            ADD_FAILURE() << LastClickReport();
            return false;
        }
        return WaitUntil([&gone] { return gone.isNull(); }, 5000) && WaitSettled(&p.main());
    }
};

TEST_F(FrontAfterClose, TheWindowUsedBeforeComesToTheFrontWithTheKeys)
{
    struct Case
    {
        const char *what;
        // A schedule brought forward with a click on its title bar and worked
        // on (a click into its graph); empty: none.
        std::string forward;
        bool statistics; // statistics called up over it, which then close
        std::string expected;
    };
    // The cases run one after the other on the windows the earlier ones
    // left: s1 to s4, then s1 to s3, then s2 and s3.
    const Case cases[] = {
        {"the last opened closes", "", false, "s3.qsc"},
        {"the first opened closes from the front", "s1.qsc", false, "s3.qsc"},
        {"its statistics window closes", "s3.qsc", true, "s3.qsc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        view::ScheduleWindow *forward = c.forward.empty() ? nullptr : named(c.forward);
        if (forward) {
            ASSERT_TRUE(bringForward(DesktopProgram::subWindowOf(forward))) << LastClickReport();
            ASSERT_NO_FATAL_FAILURE(clickGraph(forward));
        }
        QMdiSubWindow *front = p.area().activeSubWindow();
        ASSERT_NE(front, nullptr);
        if (c.statistics) {
            QWidget *stats = statisticsByKey();
            ASSERT_NE(stats, nullptr) << "Ctrl+T brought no statistics window to the front";
            front = qobject_cast<QMdiSubWindow *>(stats->parentWidget());
        }
        std::vector<std::string> expectedStack = stack();
        ASSERT_EQ(expectedStack.back(), name(front));
        expectedStack.pop_back();
        ASSERT_FALSE(expectedStack.empty());
        ASSERT_EQ(expectedStack.back(), c.expected) << "the case expects a window not behind";

        ASSERT_TRUE(closeByTitleBar(front)) << "the window in front did not close";
        std::erase_if(opened, [](const QPointer<view::ScheduleWindow> &w) { return w.isNull(); });
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() != nullptr; }, 3000));
        QMdiSubWindow *now = p.area().activeSubWindow();
        EXPECT_EQ(name(now), c.expected);
        EXPECT_TRUE(now->windowState().testFlag(Qt::WindowActive));
        EXPECT_EQ(stack(), expectedStack);
        QWidget *keys = QApplication::focusWidget();
        EXPECT_TRUE(keys && now->isAncestorOf(keys)) << "the keys are not with the window in front";
        EXPECT_EQ(hiddenActivated, "") << "a hidden window came to the front";
    }
}

TEST_F(CloseAfterStatistics, TheOtherScheduleComesToTheFrontAndTakesTheKeys)
{
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc"));
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickGraph(second));
    ASSERT_NE(statisticsByKey(), nullptr) << "Ctrl+T brought no statistics window to the front";

    ASSERT_TRUE(closeByTitleBar(second)) << "the second window did not close";
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(first);
    EXPECT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 3000))
        << "the first window did not come to the front";
    EXPECT_TRUE(sub->windowState().testFlag(Qt::WindowActive));
    EXPECT_EQ(p.main().activeChildName(), "Schedule");
    EXPECT_EQ(hiddenActivated, "") << "a hidden window came to the front";
    EXPECT_TRUE(p.main().item("mEditSchedProperties")->isEnabled());
    EXPECT_TRUE(p.main().button(8)->isEnabled());

    // H moves the cursor to the next hour start in the first window.
    const std::int32_t before = p.app.CursorMinute;
    ASSERT_TRUE(TypeKey(Qt::Key_H));
    EXPECT_NE(p.app.CursorMinute, before) << "the first window's graph did not get H";
}

TEST_F(CloseAfterStatistics, TheLastScheduleLeavesTheCommandsOfNoScheduleOpen)
{
    // The commands after closing a schedule that never showed statistics.
    view::ScheduleWindow *plain = p.openFromFileMenu(p.writeWeek("plain.qsc"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickGraph(plain));
    ASSERT_TRUE(closeByTitleBar(plain)) << "the window did not close";
    const std::map<std::string, std::string> expected = commandState();
    ASSERT_EQ(expected.at("mSave"), "disabled");

    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc"));
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickGraph(w));
    ASSERT_NE(statisticsByKey(), nullptr) << "Ctrl+T brought no statistics window to the front";
    ASSERT_TRUE(closeByTitleBar(w)) << "the window did not close";

    EXPECT_EQ(p.area().activeSubWindow(), nullptr);
    EXPECT_EQ(hiddenActivated, "") << "a hidden window came to the front";
    const std::map<std::string, std::string> state = commandState();
    for (const auto &[name, shown] : expected)
        EXPECT_EQ(state.at(name), shown) << name;
}

} // namespace
} // namespace quav::desktop
