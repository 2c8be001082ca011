// Help asked for with F1 in a modal dialog over the maximised main window:
// the help window opens at the dialog's page, and while it is open it stays
// above the main window, also after a click back into the dialog, and can be
// used beside the dialog.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/HelpWindow.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

// A point inside `dialog`, a little in from one of its corners, that the
// help window does not cover.
// A point of the dialog (its own coordinates) that the help window does not
// cover.
QPoint uncoveredPoint(const QWidget *dialog, const QWidget *help)
{
    const QRect inner = dialog->rect().adjusted(12, 12, -12, -12);
    for (const QPoint &corner :
         {inner.topLeft(), inner.bottomLeft(), inner.topRight(), inner.bottomRight()})
        if (!help->frameGeometry().contains(dialog->mapToGlobal(corner)))
            return corner;
    return {};
}

class HelpBesideDialog : public DesktopTest
{
protected:
    DesktopProgram p;
};

TEST_F(HelpBesideDialog, TheHelpWindowStaysAboveTheMainWindowAndUsable)
{
    ASSERT_EQ(NoXTest(), "");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    ASSERT_NE(p.openFromFileMenu(p.writeWeek("week.qsc")), nullptr);

    struct Case
    {
        const char *dialog;
        const char *command;
        const char *page;
    };
    const Case cases[] = {
        {"SchedProperties", "mEditSchedProperties", "schedule-properties.html"},
        {"DisplayOptions", "mnuDisplay", "display-options.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        struct Seen
        {
            bool helpShown = false;
            std::string page;
            int main = -1, help = -1, dialog = -1; // stacking after the click
            bool clickedBack = false;
            bool contentsClicked = false;
            std::string pageAfterContents;
        } seen;
        // Only records what it sees: the checks come after the dialog has
        // returned.
        const auto look = [&](QWidget *dialog) {
            if (!TypeKey(Qt::Key_F1))
                return;
            HelpWindow *help = nullptr;
            seen.helpShown = WaitUntil(
                                 [&] {
                                     help = p.main().helpWindow();
                                     return help && help->isVisible() && exposed(help);
                                 },
                                 5000) &&
                             WaitSettled(help);
            if (!seen.helpShown)
                return;
            seen.page = help->currentPage().toStdString();
            // A click back into the dialog; the window manager raises it.
            seen.clickedBack =
                ClickOn(dialog, uncoveredPoint(dialog, help)) &&
                WaitUntil([&] { return StackingPosition(dialog) > StackingPosition(help); }, 5000);
            seen.main = StackingPosition(&p.main());
            seen.help = StackingPosition(help);
            seen.dialog = StackingPosition(dialog);
            // Usable beside the dialog: its own Contents button works.
            auto *contents = help->findChild<QPushButton *>("cmdContents");
            seen.contentsClicked =
                ClickOn(contents, contents->rect().center()) &&
                WaitUntil([&] { return help->currentPage() == "QUAV.html"; }, 5000);
            seen.pageAfterContents = help->currentPage().toStdString();
        };
        const bool shown = p.whenShown(
            c.dialog, [&] { p.main().item(c.command)->trigger(); },
            [&](QWidget *dialog) {
                look(dialog);
                test::closeModalDialogs();
            });
        EXPECT_TRUE(shown) << "the dialog was not shown";
        ASSERT_TRUE(seen.helpShown) << "F1 showed no help window";
        EXPECT_EQ(seen.page, c.page);
        EXPECT_TRUE(seen.clickedBack) << "the click into the dialog did not raise it";
        EXPECT_GE(seen.main, 0);
        EXPECT_GT(seen.help, seen.main) << "the help window went behind the main window";
        EXPECT_TRUE(seen.contentsClicked) << "the help window's Contents button did not work";
        EXPECT_EQ(seen.pageAfterContents, "QUAV.html");
        // The dialog is gone, the help window is still above the main window.
        HelpWindow *help = p.main().helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_GT(StackingPosition(help), StackingPosition(&p.main()));
        help->close();
        ASSERT_TRUE(WaitUntil([&] { return !help->isVisible(); }, 5000));
    }
}

} // namespace
} // namespace quav::desktop
