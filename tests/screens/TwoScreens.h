#pragma once

// The two screens the tests of this folder run on (TwoScreens.json, set up
// by support/main_screens.cpp): 1600 x 1000 at the desktop's top-left and
// a small one, 800 x 480, on its right, their tops level; below the small
// one the desktop has no screen. Neither has panels, so the free area of
// each is the whole screen. The offscreen platform frames a window with a
// border of 2 pixels on every side.
//
// The fixture stands a window for the dialogs to open over (the main
// window's stand-in) on the left screen.

#include "support/gui/EventPump.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// A rectangle in a failure as its corner and size.
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace quav::test {

inline const QRect LeftScreen(0, 0, 1600, 1000);
inline const QRect RightScreen(1600, 0, 800, 480);
inline const QMargins PlatformFrame(2, 2, 2, 2);

// What the window system reports, a step at a time, as the window manager
// maximises or restores a window: its new state, its client area's new
// place, its new size. Each comes to the program as the window system's
// own (a spontaneous event), and the program takes it up before the next.
using Report = std::function<void(QWidget &)>;

inline Report NewState(Qt::WindowStates state)
{
    return [state](QWidget &w) { w.overrideWindowState(state); };
}

inline Report NewPlace(QPoint client)
{
    return [client](QWidget &w) { w.windowHandle()->setPosition(client); };
}

inline Report NewSize(QSize size)
{
    return [size](QWidget &w) { w.windowHandle()->resize(size); };
}

struct TwoScreens : ::testing::Test
{
    QWidget owner;

    void SetUp() override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "not the two screens of TwoScreens.json";
        ASSERT_EQ(screens[0]->availableGeometry(), LeftScreen);
        ASSERT_EQ(screens[1]->availableGeometry(), RightScreen);
        owner.setObjectName("Main");
        owner.resize(600, 400);
        owner.move(100, 100);
        owner.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_TRUE(LeftScreen.contains(owner.frameGeometry()));
    }

    // Puts the window's frame at `at`, as the planner does by dragging its
    // title bar, and lets what that sets off run.
    static void drag(QWidget &window, QPoint at)
    {
        window.move(at);
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_EQ(window.frameGeometry().topLeft(), at);
    }
};

} // namespace quav::test
