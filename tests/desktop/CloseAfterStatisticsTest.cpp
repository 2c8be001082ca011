// Closing a schedule window whose statistics were shown, with the close
// button of its own title bar: the statistics window is hidden with it and
// never comes to the front; another schedule window comes to the front and
// takes the keys, and with none left the menus and buttons are those after
// closing a schedule that never showed statistics.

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
#include <QStyleOptionTitleBar>

#include <gtest/gtest.h>

#include <map>
#include <string>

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
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = sub->windowFlags();
        bar.titleBarState = sub->windowState();
        const int border = 4;
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
        bar.rect = QRect(border, border, sub->width() - 2 * border, height - border);
        return sub->style()
            ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub)
            .center();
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
