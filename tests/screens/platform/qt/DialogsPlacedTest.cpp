// Every dialog opens on the screen that holds most of the window it opens
// over, whole there, in the middle of that screen: the program's dialogs
// the toolkit would place (Auto Sleep, Import Schedule Info), the message
// boxes (Confirm Delete among them) and the printer dialog. The toolkit
// would centre each on its owner, on the screen that holds the owner's
// centre. Every dialog is placed so, as the program places them
// (platform/qt/DialogsPlaced.h, set up by support/main_screens.cpp).

#include "core/AppState.h"
#include "editors/AutoSlp.h"
#include "frame/Import.h"
#include "platform/qt/QtPlatform.h"
#include "screens/TwoScreens.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace quav {
namespace {

using test::LeftScreen;
using test::RightScreen;
using test::RunPendingEvents;

struct NoScheduleWindows : AutoSlp::Windows
{
    Schedule *activeSchedule() override { return nullptr; }
    std::vector<Schedule *> openSchedules() override { return {}; }
};

struct DialogsOnTwoScreens : test::TwoScreens
{
    platform::QtPlatform ui;
    AppState app{ui};
    NoScheduleWindows windows;

    void SetUp() override
    {
        TwoScreens::SetUp();
        ui.parentWindow = [this] { return &owner; };
        app.AutoSlp.Form_Load();
    }

    // The frame of the modal dialog `open` shows, once it is up; it is
    // closed then.
    static std::optional<QRect> frameShown(const std::function<void()> &open)
    {
        std::optional<QRect> frame;
        QTimer::singleShot(0, [&frame] {
            RunPendingEvents();
            if (QWidget *dialog = QApplication::activeModalWidget())
                frame = dialog->frameGeometry();
            test::closeModalDialogs();
        });
        open();
        return frame;
    }
};

// A 150-character path for the PDF file the printer dialog proposes: its
// file box is made wide enough to show it, up to half the screen.
std::string LongPdfPath()
{
    std::string path = "/home/planner/schedules";
    while (path.size() < 136)
        path += "/long-haul-rotation";
    return path.substr(0, 136) + "/week-graph.pdf";
}

TEST_F(DialogsOnTwoScreens, EveryDialogOpensWholeInTheMiddleOfTheScreenHoldingMostOfItsOwner)
{
    struct Owner
    {
        const char *what;
        QRect frame;
        QRect screen;
    };
    const Owner owners[] = {
        // 1300..2100 across and 150..750 down: 300 x 600 = 180000 pixels
        // on the left, 500 x 330 = 165000 on the right, where its centre
        // (1700, 450) lies.
        {"mostly on the left screen, its centre on the right one",
         {1300, 150, 800, 600},
         LeftScreen},
        // 1500..2104 across and 300..704 down: 100 x 404 = 40400 pixels on
        // the left, 504 x 180 = 90720 on the right; its centre (1802, 502)
        // below the right screen.
        {"mostly on the right screen, its centre below it", {1500, 300, 604, 404}, RightScreen},
    };
    struct Dialog
    {
        const char *what;
        std::function<void(DialogsOnTwoScreens &)> open;
    };
    const Dialog dialogs[] = {
        {"Auto Sleep",
         [](DialogsOnTwoScreens &f) {
             AutoSlp dialog(f.app, f.windows, &f.owner);
             dialog.exec();
         }},
        {"Import Schedule Info",
         [](DialogsOnTwoScreens &f) {
             Import dialog(f.app, &f.owner);
             dialog.Ask({"recording.txt"});
         }},
        // Its size is worked out only as it is shown.
        {"a message box",
         [](DialogsOnTwoScreens &f) {
             f.ui.message("Are you sure you want to delete this event?", "Confirm Delete",
                          platform::Buttons::YesNo, platform::Icon::Question);
         }},
        {"the printer dialog",
         [](DialogsOnTwoScreens &f) {
             platform::PrintDialogRequest request;
             request.pdfPath = LongPdfPath();
             f.ui.choosePrinter(request);
         }},
    };
    for (const Owner &o : owners) {
        ASSERT_NO_FATAL_FAILURE(drag(owner, {100, 100}));
        owner.resize(o.frame.size().shrunkBy(test::PlatformFrame));
        ASSERT_NO_FATAL_FAILURE(drag(owner, o.frame.topLeft()));
        for (const Dialog &d : dialogs) {
            SCOPED_TRACE(std::string(d.what) + " over a window " + o.what);
            const std::optional<QRect> frame = frameShown([&] { d.open(*this); });
            ASSERT_TRUE(frame.has_value()) << "the dialog did not open";
            EXPECT_TRUE(o.screen.contains(*frame)) << testing::PrintToString(*frame);
            // In the middle of the screen, but for the pixel an odd
            // difference of widths or heights leaves over.
            const QPoint off = frame->center() - o.screen.center();
            EXPECT_LE(std::abs(off.x()), 1) << testing::PrintToString(*frame);
            EXPECT_LE(std::abs(off.y()), 1) << testing::PrintToString(*frame);
        }
    }
}

} // namespace
} // namespace quav
