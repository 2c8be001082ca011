// A schedule window brought to the front, and its graph given the focus, let
// the waiting events run with the user's input held: both happen in the
// middle of handling a click on the window, and the click's release, queued
// already, must not reach its button (a title bar's close button) before its
// press. Outside them input is not held.

#include "frame/MainWindowFixture.h"

#include <vector>

namespace quav {
namespace {

using InputHeldDuringActivation = MainWindowFixture;

TEST_F(InputHeldDuringActivation, TheWaitingEventsRunWithoutTheUsersInput)
{
    Schedule *first = newSchedule("first", "2");
    Schedule *second = newSchedule("second", "2");
    ASSERT_TRUE(first && second);
    view::ScheduleWindow *w = windowOf(first);

    struct Case
    {
        const char *what;
        // A changed schedule refreshes as it comes to the front, and the
        // graph redraws as it gets the focus, each letting events run.
        bool changed;
        bool redraw;
        void (view::ScheduleWindow::*handler)();
    };
    const Case cases[] = {
        {"a changed schedule brought to the front", true, false,
         &view::ScheduleWindow::Form_Activate},
        {"the graph given the focus", false, false, &view::ScheduleWindow::DisplayGotFocus},
        {"the graph given the focus with a redraw waiting", false, true,
         &view::ScheduleWindow::DisplayGotFocus},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        first->SchChanged = c.changed;
        first->DisChanged = c.redraw;
        std::vector<bool> held;
        ui.onProcessEvents = [&] { held.push_back(ui.inputHeld()); };
        (w->*c.handler)();
        ui.onProcessEvents = nullptr;
        ASSERT_FALSE(held.empty()) << "no events ran";
        EXPECT_EQ(held, std::vector<bool>(held.size(), true));
        EXPECT_FALSE(ui.inputHeld()) << "the hold outlasted the handler";
    }
    first->SchChanged = false;
}

} // namespace
} // namespace quav
