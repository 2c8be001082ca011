// The event dialog on a screen too short to hold it a quarter of the way
// down (800 x 480): it opens as high as its whole frame needs to lie on the
// screen, centred across it, and its OK and Cancel buttons can be clicked.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QPushButton>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quav::desktop {
namespace {

using SmallScreenEventForm = WeekOn<SmallScreenTest>;

TEST_F(SmallScreenEventForm, TheWholeDialogLiesOnTheScreenAndCancelCanBeClicked)
{
    ASSERT_NE(p.main().screen(), nullptr);
    const QRect area = p.main().screen()->availableGeometry();
    ASSERT_LE(area.height(), 480) << "not the small screen";

    std::optional<QRect> frame;
    QRect client, ok, cancel;
    bool cancelled = false;
    const bool shown = p.whenShown(
        "EventForm", [&] { p.main().item("mEvent")->trigger(); },
        [&](QWidget *form) {
            frame = FrameOnScreen(form);
            client = form->geometry();
            ok = onScreen(form->findChild<QPushButton *>("cmdEventOK"));
            cancel = onScreen(form->findChild<QPushButton *>("cmdEventCancel"));
            cancelled = ClosedByClick(form, ClickNamed(form, "cmdEventCancel"));
        });
    ASSERT_TRUE(shown) << "the dialog did not open";
    EXPECT_TRUE(cancelled) << "a click on Cancel did not close the dialog";
    EXPECT_EQ(w->doc().Header.EventCount, 2) << "Cancel stored an event";

    ASSERT_TRUE(frame.has_value()) << "the dialog has no frame on the screen";
    const QRect &f = *frame;
    EXPECT_LT(f.top(), client.top()) << "no title bar above the dialog";
    EXPECT_TRUE(area.contains(f)) << "frame (" << f.x() << ", " << f.y() << ") " << f.width() << "x"
                                  << f.height() << " is not all on the screen " << area.width()
                                  << "x" << area.height();
    EXPECT_TRUE(area.contains(ok)) << "OK at y " << ok.top();
    EXPECT_TRUE(area.contains(cancel)) << "Cancel at y " << cancel.top();
    // A quarter down where it fits, else as high as it needs and no higher:
    // its bottom on the screen's.
    const int quarter = area.top() + area.height() / 4;
    const int expected = std::max(area.top(), std::min(quarter, area.bottom() + 1 - f.height()));
    EXPECT_LE(std::abs(f.top() - expected), 1) << "the frame's top " << f.top();
    const int leftRoom = f.left() - area.left();
    const int rightRoom = area.right() - f.right();
    EXPECT_LE(std::abs(leftRoom - rightRoom), 1) << "left " << leftRoom << ", right " << rightRoom;
}

} // namespace
} // namespace quav::desktop
