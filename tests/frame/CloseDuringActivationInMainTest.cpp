// A changed schedule window that is brought to the front lets the waiting
// events run before it refreshes; a click on its close button and on "No"
// of the closing question can be among them (two quick clicks). The window
// then closes and goes, once the activation that was under way is over, and
// the other window comes to the front.

#include "frame/MainWindowFixture.h"

#include <QPointer>

namespace quav {
namespace {

struct CloseDuringActivation : MainWindowFixture
{
    QMdiArea *area() { return main->mdiArea; }
    QMdiSubWindow *subOf(Schedule *doc)
    {
        return qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget());
    }
};

TEST_F(CloseDuringActivation, TheWindowGoesOnceItsActivationIsOver)
{
    Schedule *first = newSchedule("first", "2");
    Schedule *second = newSchedule("second", "2");
    ASSERT_TRUE(first && second);
    first->SchChanged = false;
    area()->setActiveSubWindow(subOf(first));
    ASSERT_EQ(main->activeScheduleWindow(), first);

    // The second window is still changed, so its activation refreshes it
    // and lets the waiting events run first: the close and its answer.
    QPointer<QMdiSubWindow> closing(subOf(second));
    ui.expectMessage("has changed.  Do you want to save it", platform::Answer::No);
    int closes = 0;
    ui.onProcessEvents = [&] {
        if (closes++ > 0 || !closing)
            return;
        closing->close();
        // What a desktop's event loop would delete by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    area()->setActiveSubWindow(closing);
    ui.onProcessEvents = nullptr;
    ASSERT_GE(closes, 1);
    // The window stayed for the rest of its activation.
    EXPECT_FALSE(closing.isNull());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull());
    ASSERT_EQ(windows().size(), 1U);
    EXPECT_EQ(main->activeScheduleWindow(), first);
}

} // namespace
} // namespace quav
