// One X screen split into two monitors of unequal sizes, a large one and a
// small one beside it (TwoMonitorsTest): every dialog opens whole on the
// monitor that holds most of the main window, also where the main window's
// centre lies on the other one, and the help window opens whole on the
// monitor of the window it is opened from. What a user sees: the frames as
// the window manager shows them.

#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"
#include "frame/HelpWindow.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quav::desktop {
namespace {

const QRect LargeMonitor(0, 0, 1600, 1000);
const QRect SmallMonitor(1600, 0, 800, 480);

using TwoMonitorsDialogs = StartedOn<TwoMonitorsTest>;

TEST_F(TwoMonitorsDialogs, EveryWindowOpensWholeOnTheMonitorOfItsOwner)
{
    // A schedule whose path is some 150 characters long: the printer
    // dialog's file box is made wide enough to show the PDF file beside it.
    std::filesystem::path folder = p.workFile("rotations");
    while (folder.string().size() < 130)
        folder /= "long-haul-crew";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "week.qsc";
    std::filesystem::rename(p.writeWeek("week.qsc"), file);
    ASSERT_NE(p.openFromFileMenu(file.string()), nullptr);
    p.ui.realPrinterDialog = true;

    Main &main = p.main();
    // The main window restored, 900 x 900 at the large monitor's right
    // edge: 350 x 900 of it on the large monitor, 550 x 480 on the small
    // one, where its centre (1700, 450) lies.
    const auto acrossBoth = [&main] {
        main.showNormal();
        main.setGeometry(QRect(1250, 0, 900, 900) - main.windowHandle()->frameMargins());
    };
    const auto maximisedOnSmall = [&main] {
        main.showNormal();
        main.move(1700, 40);
        main.resize(600, 400);
        ASSERT_TRUE(WaitSettled(&main));
        main.showMaximized();
    };
    struct Case
    {
        const char *what;
        std::function<void()> placeMain;
        QRect monitor;
        std::function<void()> open;
        std::function<QWidget *()> find;
    };
    const auto modal = [] { return QApplication::activeModalWidget(); };
    const Case cases[] = {
        {"Schedule Properties", acrossBoth, LargeMonitor,
         [&main] { main.item("mEditSchedProperties")->trigger(); }, modal},
        {"a message box", acrossBoth, LargeMonitor,
         [this] {
             p.ui.platform::QtPlatform::message("Are you sure you want to delete this event?",
                                                "Confirm Delete", platform::Buttons::YesNo,
                                                platform::Icon::Question);
         },
         modal},
        {"the printer dialog", acrossBoth, LargeMonitor,
         [&main] { main.item("mnuPrintSomething_0")->trigger(); },
         [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); }},
        {"the help window", maximisedOnSmall, SmallMonitor,
         [&main] { main.item("mContents_0")->trigger(); },
         [&main]() -> QWidget * {
             HelpWindow *help = main.helpWindow();
             return help && help->isVisible() ? help : nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.placeMain());
        ASSERT_TRUE(WaitSettled(&main));
        // The main window stands where the case means it to.
        const std::optional<QRect> mainFrame = FrameOnScreen(&main);
        ASSERT_TRUE(mainFrame.has_value());
        if (main.isMaximized()) {
            ASSERT_EQ(*mainFrame, SmallMonitor) << rectText(*mainFrame);
        } else {
            const auto held = [&](const QRect &monitor) {
                const QRect on = monitor & *mainFrame;
                return on.width() * on.height();
            };
            ASSERT_TRUE(SmallMonitor.contains(mainFrame->center())) << rectText(*mainFrame);
            ASSERT_GT(held(LargeMonitor), held(SmallMonitor)) << rectText(*mainFrame);
        }
        std::optional<QRect> frame;
        const bool shown = p.whenFound(c.find, c.open, [&](QWidget *window) {
            WaitSettled(window);
            frame = FrameOnScreen(window);
            if (window->isModal())
                test::closeModalDialogs();
            else
                window->close();
        });
        ASSERT_TRUE(shown) << "it did not open";
        ASSERT_TRUE(frame.has_value()) << "it has no frame on the screen";
        EXPECT_TRUE(c.monitor.contains(*frame))
            << "frame " << rectText(*frame) << " is not all on the monitor " << rectText(c.monitor);
    }
}

} // namespace
} // namespace quav::desktop
