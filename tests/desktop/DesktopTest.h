#pragma once

// The base of every desktop test: it skips the test, with the reason, when
// no X display answers (the test program's main finds that out once).

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {

// Why no desktop test can run here; empty when the X display answers.
const std::string &NoDisplay();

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

} // namespace quav::desktop
