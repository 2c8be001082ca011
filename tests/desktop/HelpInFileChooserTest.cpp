// F1 in the desktop's file chooser that an import opens shows the import's
// help page, not the page of the main window the chooser stands over.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/HelpWindow.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

class HelpInFileChooser : public DesktopTest
{
protected:
    DesktopProgram p;
};

TEST_F(HelpInFileChooser, F1InAnImportsFileChooserOpensTheImportPage)
{
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    ASSERT_NE(p.openFromFileMenu(p.writeWeek("week.qsc")), nullptr);
    p.ui.realFileDialogs = true;

    const char *const imports[] = {"mnuImportZOL", "mnuImportAscii",
                                   "mnuImportScheduleComponents_0",
                                   "mnuImportScheduleComponents_1"};
    for (const char *command : imports) {
        SCOPED_TRACE(command);
        std::string page;
        const bool shown = p.whenFound(
            [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); },
            [&] { p.main().item(command)->trigger(); },
            [&](QWidget *) {
                // Only records the page: the checks come after the chooser
                // has returned.
                if (TypeKey(Qt::Key_F1) && WaitUntil(
                                               [&] {
                                                   HelpWindow *help = p.main().helpWindow();
                                                   return help && help->isVisible();
                                               },
                                               5000))
                    page = p.main().helpWindow()->currentPage().toStdString();
                test::closeModalDialogs();
            });
        EXPECT_TRUE(shown) << "no file chooser";
        EXPECT_EQ(page, "import.html");
        if (HelpWindow *help = p.main().helpWindow())
            help->close();
    }
}

} // namespace
} // namespace quav::desktop
