#pragma once

// The base of every desktop test: it skips the test, with the reason, when
// no X display answers (the test program's main finds that out once). The
// tests of a short screen run in a run of their own, on the small screen
// that scripts/test starts beside the large one (ctest names them with the
// prefix "small."); elsewhere they skip.

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {

// Why no desktop test can run here; empty when the X display answers.
const std::string &NoDisplay();
// This run is the small screen's (QUAV_DESKTOP_SCREEN is "small"): its
// display is the one QUAV_SMALL_DISPLAY names.
bool OnSmallScreen();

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
