// Dialogs on two screens: one opens on the screen of the window it opens
// over, and once shown it is kept on the screen it stands on, moved the
// least, never onto the other screen. The dialog has no layout and a set
// size of 400 x 300, 404 x 304 with the platform's frame.

#include "platform/qt/ScreenFit.h"

#include "screens/TwoScreens.h"

#include <QDialog>
#include <QShowEvent>

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::LeftScreen;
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
        // (1280 - 404) / 2 = 438, (800 - 304) / 2 = 248.
        {"over a window on the left screen", {100, 100, 604, 404}, {438, 248, 404, 304}},
        // 1280 + (1024 - 404) / 2 = 1590, (700 - 304) / 2 = 198.
        {"over a window on the right screen", {1400, 100, 604, 404}, {1590, 198, 404, 304}},
        // 1000..1604 across: 280 columns on the left, 324 on the right.
        {"over a window mostly on the right screen", {1000, 100, 604, 404}, {1590, 198, 404, 304}},
        // 1100..1704 across and 500..904 down: 180 x 300 = 54000 pixels on
        // the left, 424 x 200 = 84800 on the right.
        {"over a window mostly on the right screen, its centre on neither",
         {1100, 500, 604, 404},
         {1590, 198, 404, 304}},
        // 900..1700 across and 600..820 down: 380 x 200 = 76000 pixels on
        // the left, 420 x 100 = 42000 on the right. Its centre (1300, 710)
        // is on neither screen, and Qt names the right one for it, the
        // last it touches.
        {"over a window mostly on the left screen, its centre on neither",
         {900, 600, 800, 220},
         {438, 248, 404, 304}},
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
        {"whole on the right screen", {1500, 100}, {1500, 100}},
        // 1200..1604 across: 80 columns on the left, 324 on the right;
        // right as far as the right screen's left edge.
        {"mostly on the right screen", {1200, 100}, {1280, 100}},
        // 1000..1404 across: 280 columns on the left, 124 on the right;
        // left to 1280 - 404 = 876.
        {"mostly on the left screen", {1000, 100}, {876, 100}},
        // 500 + 304 = 804 reaches below the right screen's 700: up to
        // 700 - 304 = 396 (the left screen, 800 high, would hold it).
        {"below the right screen's bottom", {1500, 500}, {1500, 396}},
        // 2000 + 404 = 2404 reaches past 1280 + 1024 = 2304: left to 1900.
        {"past the right screen's right edge", {2000, 100}, {1900, 100}},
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
        {"room to grow where it stands", {1300, 50}, {600, 400}, {1300, 50, 604, 404}},
        // 1800 + 604 = 2404 reaches past 2304: left to 1700.
        {"past the right screen's right edge", {1800, 100}, {600, 400}, {1700, 100, 604, 404}},
        // 400 + 404 = 804 reaches below 700: up to 296.
        {"below the right screen's bottom", {1400, 400}, {600, 400}, {1400, 296, 604, 404}},
        // 1104 x 754 with its frame: as large as the right screen, on it.
        {"larger than the right screen", {1300, 50}, {1100, 750}, {1280, 0, 1024, 700}},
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

} // namespace
} // namespace quav
