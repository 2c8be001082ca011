// Scrolling one of several open schedule windows: every window follows the
// hour, but only the window the user scrolled is active, keeps the keyboard
// focus and stays in front; the windows behind are neither activated nor
// raised nor reordered, however the scroll is made.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"
#include "support/gui/MdiDesk.h"
#include "support/gui/ScrollBarParts.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace quav {
namespace {

using SharedScrollInMain = MainWindowFixture;

TEST_F(SharedScrollInMain, OnlyTheScrolledWindowIsActiveAndInFront)
{
    Schedule *one = newSchedule("one", "7");
    Schedule *two = newSchedule("two", "7");
    Schedule *three = newSchedule("three", "7");
    ASSERT_TRUE(one && two && three);
    main->item("mTile_0")->trigger(); // cascaded, the last one in front
    test::pump(200);
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    view::ScheduleWindow *front = windowOf(three);
    area()->setActiveSubWindow(subOf(three));
    front->Display()->setFocus();
    ASSERT_TRUE(
        test::WaitUntil([&] { return QApplication::focusWidget() == front->Display(); }, 5000));
    QScrollBar *bar = front->HScroll1();
    // A week a page: (14400 - 10080) / 60 = 72 hours to scroll.
    ASSERT_EQ(bar->maximum(), 72);

    // A press on a part of the bar, held until `released` holds (at once
    // when none is given).
    const auto press = [bar](QStyle::SubControl part, const std::function<bool()> &released = {}) {
        const QPoint at = test::ScrollBarPart(bar, part);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        if (released)
            test::WaitUntil(released, 10000);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    };
    const auto wheel = [bar](int delta) {
        const QPointF at = QRectF(bar->rect()).center();
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    struct Case
    {
        const char *name;
        int from;
        std::function<void()> scroll;
        // Where the bar must end up: exactly, or (a held arrow, whose repeat
        // runs on the clock) at least this far.
        int to;
        bool atLeast = false;
    };
    const Case cases[] = {
        {"a tap on the right arrow", 10, [&] { press(QStyle::SC_ScrollBarAddLine); }, 11},
        {"a tap on the left arrow", 10, [&] { press(QStyle::SC_ScrollBarSubLine); }, 9},
        {"the right arrow held", 10,
         [&] { press(QStyle::SC_ScrollBarAddLine, [&] { return bar->value() >= 13; }); }, 12, true},
        {"a click on the track", 0, [&] { press(QStyle::SC_ScrollBarAddPage); }, bar->pageStep()},
        {"the thumb dragged", 0,
         [&] {
             bar->setSliderDown(true);
             bar->setSliderPosition(30);
             bar->setSliderDown(false);
         },
         30},
        {"the wheel turned back", 10, [&] { wheel(120); }, 10 - 3 * bar->singleStep()},
        {"the arrow's action", 10,
         [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 11},
        {"the Home key in the graph", 40, [&] { QTest::keyClick(front->Display(), Qt::Key_Home); },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bar->setValue(c.from);
        // Stacked as opened, the last one in front with the focus.
        for (Schedule *doc : {one, two, three})
            area()->setActiveSubWindow(subOf(doc));
        front->Display()->setFocus();
        test::pump(50);
        const test::MdiDesk before = test::MdiDesk::of(*area());
        ASSERT_EQ(before.active, subOf(three));
        ASSERT_EQ(before.focus, front->Display());
        ASSERT_EQ(before.stacking, QList<QMdiSubWindow *>({subOf(one), subOf(two), subOf(three)}));

        // Every window the scroll activates or focuses on the way, even
        // when the last step puts the front window back.
        int activations = 0;
        int focusMoves = 0; // into another window
        const QMetaObject::Connection activated =
            QObject::connect(area(), &QMdiArea::subWindowActivated, [&] { ++activations; });
        // A click on the bar hands the focus to the window's frame, and the
        // scroll gives it back to the graph: the scrolled window's own.
        const QMetaObject::Connection focused =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
                if (now && now != subOf(three) && !subOf(three)->isAncestorOf(now))
                    ++focusMoves;
            });
        c.scroll();
        test::pump(50);
        QObject::disconnect(activated);
        QObject::disconnect(focused);

        if (c.atLeast)
            EXPECT_GE(bar->value(), c.to);
        else
            EXPECT_EQ(bar->value(), c.to);
        for (Schedule *doc : {one, two})
            EXPECT_EQ(windowOf(doc)->HScroll1()->value(), bar->value()) << doc->SchedName;
        const test::MdiDesk after = test::MdiDesk::of(*area());
        EXPECT_EQ(after.active, before.active) << "another window was activated";
        EXPECT_EQ(after.focus, before.focus) << "the graph lost the keyboard focus";
        EXPECT_EQ(after.stacking, before.stacking) << "the windows were reordered";
        EXPECT_EQ(activations, 0) << "a window was activated on the way";
        EXPECT_EQ(focusMoves, 0) << "the focus went to another window on the way";
    }
}

} // namespace
} // namespace quav
