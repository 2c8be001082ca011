#pragma once

// The base of every desktop test: it skips the test, with the reason, when
// no X display answers (the test program's main finds that out once). The
// tests of a short screen run in a run of their own, on the small screen
// that scripts/test starts beside the large one (ctest names them with the
// prefix "small."); elsewhere they skip.

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {

// Why no desktop test can run here; empty when the X display answers.
const std::string &NoDisplay();
// This run is the small screen's (QUAV_DESKTOP_SCREEN is "small"): its
// display is the one QUAV_SMALL_DISPLAY names.
bool OnSmallScreen();
// This run is that of the two monitors (QUAV_DESKTOP_SCREEN is
// "monitors"): its display is the one QUAV_MONITORS_DISPLAY names.
bool OnTwoMonitors();

class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!NoDisplay().empty())
            GTEST_SKIP() << "desktop test skipped: " << NoDisplay()
                         << " (scripts/test starts Xvfb and a window manager)";
    }
};

// A test of what the user of two monitors of unequal sizes sees: one X
// screen split into a monitor of 1600 x 1000 at its left and one of
// 800 x 480 beside it, their tops level (scripts/test sets them with
// xrandr --setmonitor before the window manager starts). Qt makes each a
// screen of its own.
class TwoMonitorsTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        if (!OnTwoMonitors())
            GTEST_SKIP() << "desktop test of two monitors skipped: this run is not on them "
                            "(ctest runs it as monitors.*, on the display "
                            "QUAV_MONITORS_DISPLAY names)";
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        if (const std::string why = MonitorsProblem(); !why.empty())
            GTEST_SKIP() << "desktop test of two monitors skipped: " << why
                         << " (scripts/test splits the screen with xrandr --setmonitor)";
    }

    // Why the display does not show the two monitors as two screens;
    // empty when it does.
    static std::string MonitorsProblem()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        std::string seen;
        for (const QScreen *screen : screens) {
            const QRect r = screen->geometry();
            seen += (seen.empty() ? "" : ", ") + std::to_string(r.width()) + "x" +
                    std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
                    std::to_string(r.y());
        }
        const bool split = screens.size() == 2 &&
                           screens[0]->geometry() == QRect(0, 0, 1600, 1000) &&
                           screens[1]->geometry() == QRect(1600, 0, 800, 480);
        return split ? std::string()
                     : "the display shows the screens " + seen +
                           ", not 1600x1000+0+0 and 800x480+1600+0";
    }
};

// A test of what a short screen shows.
class SmallScreenTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        if (!OnSmallScreen())
            GTEST_SKIP() << "desktop test of the small screen skipped: this run is not on it "
                            "(ctest runs it as small.*, on the screen QUAV_SMALL_DISPLAY names)";
        DesktopTest::SetUp();
    }
};

} // namespace quav::desktop
