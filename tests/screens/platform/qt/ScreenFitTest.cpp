// Dialogs on two screens: one opens on the screen of the window it opens
// over, and once shown it is kept on the screen it stands on, moved the
// least, never onto the other screen. The dialog has no layout and a set
// size of 400 x 300, 404 x 304 with the platform's frame.

#include "platform/qt/ScreenFit.h"

#include "screens/TwoScreens.h"

#include <QDialog>
#include <QShowEvent>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::LeftScreen;
using test::NewPlace;
using test::NewSize;
using test::NewState;
using test::Report;
using test::RightScreen;
using test::RunPendingEvents;

class PlacedDialog : public QDialog
{
public:
    explicit PlacedDialog(QWidget *over) : QDialog(over)
    {
        setObjectName("PlacedDialog");
        resize(400, 300);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        platform::FitOnScreen(*this, TopAt::Middle);
    }
};

using ScreenFitOnTwoScreens = test::TwoScreens;

TEST_F(ScreenFitOnTwoScreens, ADialogOpensOnTheScreenOfTheWindowItOpensOver)
{
    struct Case
    {
        const char *what;
        // The frame of the window it opens over, dragged there from the
        // left screen.
        QRect owner;
        QRect frame;
    };
    const Case cases[] = {
        // (1600 - 404) / 2 = 598, (1000 - 304) / 2 = 348.
        {"over a window on the left screen", {100, 100, 604, 404}, {598, 348, 404, 304}},
        // 1600 + (800 - 404) / 2 = 1798, (480 - 304) / 2 = 88.
        {"over a window on the right screen", {1700, 40, 604, 404}, {1798, 88, 404, 304}},
        // 1300..1904 across: 300 columns on the left, 304 on the right.
        {"over a window mostly on the right screen", {1300, 40, 604, 404}, {1798, 88, 404, 304}},
        // 1500..2104 across and 300..704 down: 100 x 404 = 40400 pixels on
        // the left, 504 x 180 = 90720 on the right. Its centre (1802, 502)
        // lies below the right screen, on neither.
        {"over a window mostly on the right screen, its centre on neither",
         {1500, 300, 604, 404},
         {1798, 88, 404, 304}},
        // 1300..2100 across and 400..620 down: 300 x 220 = 66000 pixels on
        // the left, 500 x 80 = 40000 on the right. Its centre (1700, 510)
        // lies below the right screen, and Qt names the right one for it,
        // the last it touches.
        {"over a window mostly on the left screen, its centre on neither",
         {1300, 400, 800, 220},
         {598, 348, 404, 304}},
        // 1300..2100 across and 150..750 down: 300 x 600 = 180000 pixels
        // on the left, 500 x 330 = 165000 on the right, where its centre
        // (1700, 450) lies.
        {"over a window mostly on the left screen, its centre on the right one",
         {1300, 150, 800, 600},
         {598, 348, 404, 304}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(drag(owner, {100, 100}));
        owner.resize(c.owner.size().shrunkBy(test::PlatformFrame));
        ASSERT_NO_FATAL_FAILURE(drag(owner, c.owner.topLeft()));
        ASSERT_EQ(owner.frameGeometry(), c.owner);
        PlacedDialog dialog(&owner);
        dialog.show();
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(dialog.frameGeometry(), c.frame);
    }
}

// The planner drags the shown dialog to `at`; then something it shows
// changes and it is kept on the screen.
TEST_F(ScreenFitOnTwoScreens, AShownDialogIsKeptOnTheScreenItWasDraggedTo)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QPoint kept;
    };
    const Case cases[] = {
        {"whole on the right screen", {1700, 100}, {1700, 100}},
        // 1500..1904 across: 100 columns on the left, 304 on the right;
        // right as far as the right screen's left edge.
        {"mostly on the right screen", {1500, 100}, {1600, 100}},
        // 1300..1704 across: 300 columns on the left, 104 on the right;
        // left to 1600 - 404 = 1196.
        {"mostly on the left screen", {1300, 100}, {1196, 100}},
        // 300 + 304 = 604 reaches below the right screen's 480: up to
        // 480 - 304 = 176 (the left screen, 1000 high, would hold it).
        {"below the right screen's bottom", {1700, 300}, {1700, 176}},
        // 2100 + 404 = 2504 reaches past 1600 + 800 = 2400: left to 1996.
        {"past the right screen's right edge", {2100, 100}, {1996, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedDialog dialog(&owner);
        dialog.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_NO_FATAL_FAILURE(drag(dialog, c.at));
        platform::KeepOnScreen(dialog);
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(dialog.frameGeometry(), QRect(c.kept, QSize(404, 304)));
    }
}

// The planner drags the shown dialog to `at`, and it grows to `size`
// where it stands (a dialog showing more of itself).
TEST_F(ScreenFitOnTwoScreens, ADialogThatGrowsWhileShownStaysOnItsScreen)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QSize size;
        QRect frame;
    };
    const Case cases[] = {
        {"room to grow where it stands", {1700, 40}, {600, 400}, {1700, 40, 604, 404}},
        // 1900 + 604 = 2504 reaches past 2400: left to 1796.
        {"past the right screen's right edge", {1900, 40}, {600, 400}, {1796, 40, 604, 404}},
        // 150 + 404 = 554 reaches below 480: up to 76.
        {"below the right screen's bottom", {1700, 150}, {600, 400}, {1700, 76, 604, 404}},
        // 904 x 554 with its frame: as large as the right screen, on it.
        {"larger than the right screen", {1650, 50}, {900, 550}, {1600, 0, 800, 480}},
        // As large as the left screen allows, where it stands.
        {"on the left screen", {200, 50}, {1000, 700}, {200, 50, 1004, 704}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedDialog dialog(&owner);
        platform::KeepOnScreenWhileShown(dialog);
        dialog.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_NO_FATAL_FAILURE(drag(dialog, c.at));
        dialog.resize(c.size);
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(dialog.frameGeometry(), c.frame);
    }
}

// The planner has dragged the dialog to `at`, then it is maximised on the
// screen it stands on and restored again. The window manager restores it
// in steps, in an order of its own: it may put it back at its place before
// it gives it its size, or its width before its height. Whatever it reports
// first, the dialog ends at its own size, where it stood as far as its
// screen holds it, never at the size it had maximised.
TEST_F(ScreenFitOnTwoScreens, ADialogRestoredFromMaximisedInStepsEndsWholeAtItsSize)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QRect frame;
    };
    const Case cases[] = {
        {"whole on the right screen", {1700, 100}, {1700, 100, 404, 304}},
        // 300 + 304 = 604 reaches below the right screen's 480: up to 176.
        {"below the right screen's bottom", {1700, 300}, {1700, 176, 404, 304}},
    };
    // Maximised on the right screen: its frame over the whole screen.
    const QRect maximised = RightScreen.marginsRemoved(test::PlatformFrame);
    struct Order
    {
        const char *what;
        std::vector<Report> (*steps)(QPoint client);
    };
    const Order orders[] = {
        {"its state, its place, its size",
         [](QPoint client) {
             return std::vector<Report>{NewState(Qt::WindowNoState), NewPlace(client),
                                        NewSize({400, 300})};
         }},
        {"its state, its size, its place",
         [](QPoint client) {
             return std::vector<Report>{NewState(Qt::WindowNoState), NewSize({400, 300}),
                                        NewPlace(client)};
         }},
        {"its place, its size, its state",
         [](QPoint client) {
             return std::vector<Report>{NewPlace(client), NewSize({400, 300}),
                                        NewState(Qt::WindowNoState)};
         }},
        // Half-done steps: the width restored while the height (and the
        // place) are still the maximised ones.
        {"its state, its width, its place, its height",
         [](QPoint client) {
             return std::vector<Report>{NewState(Qt::WindowNoState), NewSize({400, 476}),
                                        NewPlace(client), NewSize({400, 300})};
         }},
        {"its width, its state, its height, its place",
         [](QPoint client) {
             return std::vector<Report>{NewSize({400, 476}), NewState(Qt::WindowNoState),
                                        NewSize({400, 300}), NewPlace(client)};
         }},
        {"its state, its place, its width, its height",
         [](QPoint client) {
             return std::vector<Report>{NewState(Qt::WindowNoState), NewPlace(client),
                                        NewSize({400, 476}), NewSize({400, 300})};
         }},
    };
    for (const Case &c : cases)
        for (const Order &order : orders) {
            SCOPED_TRACE(std::string(c.what) + ", restored by " + order.what);
            PlacedDialog dialog(&owner);
            platform::KeepOnScreenWhileShown(dialog);
            dialog.show();
            ASSERT_TRUE(RunPendingEvents());
            ASSERT_NO_FATAL_FAILURE(drag(dialog, c.at));
            const QPoint client = dialog.geometry().topLeft();
            for (const Report &step : {NewState(Qt::WindowMaximized), NewPlace(maximised.topLeft()),
                                       NewSize(maximised.size())}) {
                step(dialog);
                ASSERT_TRUE(RunPendingEvents());
            }
            ASSERT_EQ(dialog.geometry(), maximised);
            for (const Report &step : order.steps(client)) {
                step(dialog);
                ASSERT_TRUE(RunPendingEvents());
            }
            EXPECT_EQ(dialog.frameGeometry(), c.frame);
        }
}

} // namespace
} // namespace quav
