// A schedule window minimised with the button of its own title bar comes
// back from the Window menu as it was before: at its own place and size,
// active, its graph taking the keys. Everything is done with the X server's
// pointer and keys, as a user does.

#include "desktop/KeyboardTyping.h"
#include "desktop/WeekOnDesktop.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <gtest/gtest.h>

namespace quav::desktop {
namespace {

constexpr unsigned KeyH = 0x0068;

class MinimisedFromWindowMenu : public StartedOnDesktop
{
protected:
    // Window > the entry of the window `sub`, with the pointer on the menu
    // bar and in the menu.
    bool chooseInWindowMenu(QMdiSubWindow *sub)
    {
        QMenuBar *bar = p.main().menuBar();
        QMenu *menu = p.main().menu("mWindow");
        if (!ClickOn(bar, bar->actionGeometry(menu->menuAction()).center())) {
            ADD_FAILURE() << "the click on Window: " << LastClickReport();
            return false;
        }
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the Window menu did not open";
            return false;
        }
        for (QAction *a : menu->actions())
            if (a->property("windowEntry").toBool() && a->text().endsWith(sub->windowTitle())) {
                if (!ClickOn(menu, menu->actionGeometry(a).center())) {
                    ADD_FAILURE() << "the click on the entry: " << LastClickReport();
                    return false;
                }
                return WaitUntil([this, sub] { return p.area().activeSubWindow() == sub; }, 5000);
            }
        ADD_FAILURE() << "the Window menu lists no " << sub->windowTitle().toStdString();
        menu->close();
        return false;
    }
};

TEST_F(MinimisedFromWindowMenu, ComesBackAsItWasActiveWithTheKeys)
{
    view::ScheduleWindow *a = p.openFromFileMenu(p.writeWeek("a.qsc"));
    ASSERT_NE(a, nullptr);
    view::ScheduleWindow *b = p.openFromFileMenu(p.writeWeek("b.qsc"));
    ASSERT_NE(b, nullptr);
    QMdiSubWindow *subA = DesktopProgram::subWindowOf(a);
    QMdiSubWindow *subB = DesktopProgram::subWindowOf(b);
    ASSERT_EQ(p.area().activeSubWindow(), subB);
    ASSERT_FALSE(subB->isMaximized());
    const QRect normal = subB->geometry();

    // The minimise button of its title bar, reached over the title bar as a
    // user's pointer reaches it.
    const QPoint minimise = DesktopProgram::titleBarPart(subB, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(PointAt(subB, minimise - QPoint(3, 0))) << LastClickReport();
    ASSERT_TRUE(ClickOn(subB, minimise)) << LastClickReport();
    ASSERT_TRUE(WaitUntil([subB] { return subB->isMinimized(); }, 5000))
        << "the button did not minimise the window";
    ASSERT_TRUE(test::RunPendingEvents());

    ASSERT_TRUE(chooseInWindowMenu(subA)) << "Window > a did not bring a to the front";
    ASSERT_TRUE(p.settle(a));
    ASSERT_TRUE(subB->isMinimized());
    ASSERT_TRUE(chooseInWindowMenu(subB)) << "Window > b did not bring b to the front";

    EXPECT_TRUE(WaitUntil([subB] { return !subB->isMinimized(); }, 5000))
        << "the window stays an icon";
    ASSERT_TRUE(p.settle(b));
    EXPECT_FALSE(subB->isMaximized());
    EXPECT_EQ(subB->geometry(), normal) << "not at its own place and size";
    EXPECT_EQ(p.area().activeSubWindow(), subB);
    EXPECT_EQ(p.activeScheduleWindow(), b);
    EXPECT_TRUE(WaitUntil([b] { return QApplication::focusWidget() == b->Display(); }, 5000))
        << "the graph has not the keys";
    // H moves the cursor to the next hour start.
    const std::int32_t before = p.app.CursorMinute;
    ASSERT_TRUE(PressOnKeyboard(KeyH));
    EXPECT_NE(p.app.CursorMinute, before) << "the graph did not take H";
    EXPECT_TRUE(p.ui.script.allAnswered());
}

} // namespace
} // namespace quav::desktop
