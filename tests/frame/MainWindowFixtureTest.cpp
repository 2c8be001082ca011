// The fixture of the tests that drive the program as a user would.

#include "MainWindowFixture.h"

#include "frame/Splash.h"
#include "frame/StartWizard.h"

namespace quav {
namespace {

// The program's first activation (the start wizard, the splash) has run
// before the test acts, as it has before a user can act. Left to the
// platform's activation of the window, it ran whenever the test's own event
// loops got to it: on a busy machine in the middle of a test, where the
// windows it shows close an open drop-down list and take the activation
// from the test's dialog.
TEST_F(MainWindowFixture, TheProgramsFirstActivationRanBeforeTheTestActs)
{
    EXPECT_TRUE(main->ActivatedOnce());
    ASSERT_NE(main->splash(), nullptr);
    EXPECT_TRUE(main->splash()->isVisible());
    ASSERT_NE(main->startup(), nullptr);
    EXPECT_TRUE(main->startup()->isVisible());
}

} // namespace
} // namespace quav
