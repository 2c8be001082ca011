// A changed schedule window brought to the front lets the waiting events
// run before it refreshes. A window that has just closed (its closing
// question answered "No") can still be brought to the front by the focus
// change of a click before it is deleted: it must not let the events run
// then, or its deletion pulls it from under the toolkit's own handling.

#include "frame/MainWindowFixture.h"

#include <QPointer>

namespace quav {
namespace {

using CloseDuringActivation = MainWindowFixture;

TEST_F(CloseDuringActivation, AClosedWindowBroughtToTheFrontWaitsForItsDeletion)
{
    Schedule *first = newSchedule("first", "2");
    Schedule *second = newSchedule("second", "2");
    ASSERT_TRUE(first && second);
    first->SchChanged = false;

    // The changed window closes after "No"; its deletion is still waiting
    // when the click's own focus change brings it to the front.
    QPointer<QMdiSubWindow> closing(subOf(second));
    view::ScheduleWindow *closed = windowOf(second);
    ui.expectMessage("has changed.  Do you want to save it", platform::Answer::No);
    ASSERT_TRUE(closing->close());
    int pumps = 0;
    ui.onProcessEvents = [&] {
        ++pumps;
        // What a desktop's event loop would delete by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closed->Form_Activate();
    closed->DisplayGotFocus();
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(pumps, 0);
    ASSERT_FALSE(closing.isNull());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull());
    ASSERT_EQ(windows().size(), 1U);
    EXPECT_EQ(main->activeScheduleWindow(), first);
}

} // namespace
} // namespace quav
