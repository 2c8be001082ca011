/*
 * Drives the sleep environment picker through its own buttons and checks the codes it leaves in
 * AppState. Each test that shows a picker builds its own AppState, which must outlive the dialogs
 * made on it. The placement rule is checked separately, as plain arithmetic without a window.
 */
#include "frame/SQ.h"

#include "core/AppState.h"
#include "support/core/TestPlatform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace quav {
namespace {

// Gives null when no button has that name; only the first test checks for this before using the
// result.
QRadioButton *option(SQ &dlg, int i)
{
    return dlg.findChild<QRadioButton *>(QString("optSQ_%1").arg(i));
}

TEST(SQPicker, CaptionsAndEachOptionGivesItsCodeInBothResults)
{
    const struct
    {
        int option;
        const char *caption;
        std::int32_t code;
    } cases[] = {{0, "Excellent", 0}, {1, "Good", 4}, {2, "Fair", 8}, {3, "Poor", 12}};
    for (const auto &c : cases) {
        // A fresh state for each case, so a code stored by the case before cannot satisfy the
        // checks.
        test::TestPlatform ui;
        AppState app(ui);
        SQ dlg(app);
        EXPECT_EQ(dlg.windowTitle(), "Select Sleep Environment");
        ASSERT_NE(option(dlg, c.option), nullptr);
        EXPECT_EQ(option(dlg, c.option)->text(), c.caption);
        dlg.show();
        option(dlg, c.option)->click();
        dlg.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_FALSE(dlg.isVisible()) << c.caption;
        EXPECT_EQ(app.SQVal, c.code) << c.caption;
        EXPECT_EQ(app.ScheduleGridSQVal, c.code) << c.caption;
    }
}

TEST(SQPicker, FirstShowingOffersExcellentAndLaterShowingsTheLastChoice)
{
    test::TestPlatform ui;
    AppState app(ui);
    SQ dlg(app);
    dlg.show();
    EXPECT_TRUE(option(dlg, 0)->isChecked());
    option(dlg, 2)->click();
    dlg.findChild<QPushButton *>("cmdOK")->click();

    // Another picker of the same run (a new window object) still offers Fair.
    SQ again(app);
    again.show();
    EXPECT_TRUE(option(again, 2)->isChecked());
    // OK without a click must store the option offered: index 2, code 8.
    again.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(app.SQVal, 8);

    // A caller's preset wins over the last choice.
    app.SQSelected = 3;
    // The preset is an option index, not a code, and is set before show() because the reused
    // window takes it up on showing.
    again.show();
    EXPECT_TRUE(option(again, 3)->isChecked());
}

TEST(SQPicker, EscapeDoesNotCloseThePicker)
{
    test::TestPlatform ui;
    AppState app(ui);
    // Differs from 0, the code of the option offered first, so an Escape that accepted the picker
    // would show.
    app.SQVal = 4;
    SQ dlg(app);
    dlg.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(app.SQVal, 4);
}

TEST(SQPicker, KeptTenPixelsInsideTheMainWindow)
{
    const struct
    {
        int left, width, mainWidth, expected;
    } cases[] = {
        {100, 150, 1000, 100}, // fits
        {840, 150, 1000, 840}, // right edge exactly 10 inside
        {841, 150, 1000, 840}, // one pixel too far
        {990, 150, 1000, 840}, // near the edge
    };
    // The largest left edge allowed is 1000 - 10 - 150 = 840.
    for (const auto &c : cases)
        EXPECT_EQ(SQ::KeepInside(c.left, c.width, c.mainWidth), c.expected) << c.left;
}

} // namespace
} // namespace quav
