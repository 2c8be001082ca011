// The help window, which has no parent, opens whole on the screen of the
// window it is opened from, beside that window: as large as it asks to be
// (760 x 600) where that screen holds it, smaller on a screen too short for
// it, and as large again at a later opening over a screen that holds it.

#include "frame/HelpWindow.h"

#include "screens/TwoScreens.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::LeftScreen;
using test::RightScreen;
using test::RunPendingEvents;

using HelpWindowOnTwoScreens = test::TwoScreens;

TEST_F(HelpWindowOnTwoScreens, ItOpensWholeOnTheScreenOfTheWindowItIsOpenedFrom)
{
    struct Case
    {
        const char *what;
        QPoint owner; // where the window it is opened from stands
        bool maximised;
        QRect screen; // which it stands on
        QRect frame;
    };
    const Case cases[] = {
        // 764 x 604 with its frame: as high as the right screen, 480, at its
        // right edge (there is no room beside the maximised window, and it
        // covers as much of it at either edge).
        {"a maximised window on the small screen",
         {1700, 40},
         true,
         RightScreen,
         {1636, 0, 764, 480}},
        // To the right of 100..704, level with its top.
        {"a window on the large screen, at a later opening",
         {100, 100},
         false,
         LeftScreen,
         {704, 100, 764, 604}},
        // No room on either side of 1700..2304: at the right edge, 2400 -
        // 764 = 1636, as much of it covered as at the left one.
        {"a window on the small screen, at a later opening",
         {1700, 40},
         false,
         RightScreen,
         {1636, 0, 764, 480}},
    };
    HelpWindow help(QStringLiteral("/opt/quav"));
    help.setOwner(&owner);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        owner.showNormal();
        ASSERT_NO_FATAL_FAILURE(drag(owner, c.owner));
        if (c.maximised)
            owner.showMaximized();
        owner.activateWindow();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_TRUE(c.screen.contains(owner.frameGeometry()));
        help.show();
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(help.frameGeometry(), c.frame);
        help.close();
        ASSERT_TRUE(RunPendingEvents());
    }
}

} // namespace
} // namespace quav
