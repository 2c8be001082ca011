// Two monitors of unequal sizes (TwoMonitorsTest): a window dragged by its
// title bar onto the small monitor, partly past its edges (as a planner may
// leave it), then maximised and restored there by double clicks on its
// title bar, comes back whole on that monitor, title bar and buttons in
// view. The schedule grid opens maximised and is restored first; the
// interval editor opens in its normal state. Each is maximised and
// restored twice. What a user sees: the frame as the window manager shows
// it.

#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"

#include <QDialog>
#include <QRect>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quav::desktop {
namespace {

const QRect SmallMonitor(1600, 0, 800, 480);

class TwoMonitorsRestoredFromMaximised : public WeekOn<TwoMonitorsTest>
{
protected:
    // A double click on the title bar of `window`, a little right of its
    // icon, where the window manager maximises or restores it; waits until
    // the window has the state and has settled.
    static void toggle(QWidget *window, bool maximised)
    {
        const std::optional<QRect> bar = FrameTitleBar(window);
        ASSERT_TRUE(bar.has_value()) << "no title bar";
        ASSERT_TRUE(DoubleClickOnScreen(QPoint(bar->left() + 60, bar->center().y())));
        ASSERT_TRUE(WaitUntil([&] { return window->isMaximized() == maximised; }, 5000))
            << (maximised ? "not maximised" : "not restored");
        ASSERT_TRUE(WaitSettled(window));
    }

    // Drags `window` by its title bar until its frame's top-left corner is
    // at `to`, as near as the window manager lets it.
    static void drag(QWidget *window, QPoint to)
    {
        const std::optional<QRect> bar = FrameTitleBar(window);
        ASSERT_TRUE(bar.has_value()) << "no title bar";
        const QPoint grip(bar->left() + 60, bar->center().y());
        ASSERT_TRUE(DragOnScreen(grip, grip + (to - bar->topLeft())));
        ASSERT_TRUE(WaitSettled(window));
    }
};

TEST_F(TwoMonitorsRestoredFromMaximised, ComesBackWholeOnItsMonitor)
{
    struct Case
    {
        const char *window;
        const char *item;
    };
    const Case cases[] = {{"ScheduleGrid", "mnuScheduleGrid"}, {"SleepWizard", "mnuSleepTable"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        const bool shown = p.whenShown(
            c.window, [this, &c] { ChooseFromMenuBar(p.main(), "mEdit", c.item); },
            [&](QWidget *window) {
                // The dialog is closed however the steps end.
                [&] {
                    if (window->isMaximized())
                        ASSERT_NO_FATAL_FAILURE(toggle(window, false));
                    // Its frame from 1700, 150 on: past the small monitor's right
                    // edge (the desktop's) and, but for a short window, its bottom.
                    ASSERT_NO_FATAL_FAILURE(drag(window, {1700, 150}));
                    const std::optional<QRect> dragged = FrameOnScreen(window);
                    ASSERT_TRUE(dragged.has_value());
                    ASSERT_TRUE(SmallMonitor.contains(dragged->topLeft())) << rectText(*dragged);
                    ASSERT_FALSE(SmallMonitor.contains(*dragged)) << rectText(*dragged);
                    for (int round = 1; round <= 2; ++round) {
                        SCOPED_TRACE("maximised and restored, round " + std::to_string(round));
                        ASSERT_NO_FATAL_FAILURE(toggle(window, true));
                        ASSERT_NO_FATAL_FAILURE(toggle(window, false));
                        const std::optional<QRect> frame = FrameOnScreen(window);
                        ASSERT_TRUE(frame.has_value());
                        EXPECT_TRUE(SmallMonitor.contains(*frame))
                            << "frame " << rectText(*frame) << " is not all on the monitor "
                            << rectText(SmallMonitor);
                    }
                }();
                static_cast<QDialog *>(window)->reject();
            },
            20000);
        ASSERT_TRUE(shown) << c.window << " did not open";
    }
}

} // namespace
} // namespace quav::desktop
