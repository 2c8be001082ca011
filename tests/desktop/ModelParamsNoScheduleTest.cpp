// Model > Model Parameters shows the parameters of the schedule in front
// under its file name, and with no schedule open the built-in parameters
// under the plain caption "Model Parameters": never those of a schedule
// whose window was closed.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quav::desktop {
namespace {

// What the dialog shows: its caption and the texts of the parameter items
// 0 to 13.
struct Shown
{
    std::string caption;
    std::map<int, std::string> items;
};

// The built-in parameters as the dialog shows them: sMax and fAmp (items 5
// and 9) with the values slow recovery fixes, fAmp as its magnitude.
const std::map<int, std::string> BuiltInTexts = {
    {0, "18"}, {1, "3"},    {2, "0.5"},      {3, "0"},     {4, "0.55"}, {5, "3.4"},  {6, "7"},
    {7, "5"},  {8, "2880"}, {9, ".0031200"}, {10, "0.04"}, {11, "5"},   {12, "0.5"}, {13, "3"}};

class ModelParamsNoSchedule : public DesktopTest
{
protected:
    DesktopProgram p;

    // Model > Model Parameters, read and left with a click on Cancel.
    Shown showParameters()
    {
        Shown shown;
        const bool came = p.whenShown(
            "ModelParams", [this] { p.main().item("mParameters")->trigger(); },
            [&](QWidget *dialog) {
                shown.caption = dialog->windowTitle().toStdString();
                // The items the slow-recovery mode fixes (5 and 9) read the
                // same for every schedule; the others are the set shown.
                for (int i = 0; i <= 13; ++i)
                    if (auto *box = dialog->findChild<QLineEdit *>(QString("pValue_%1").arg(i)))
                        shown.items[i] = box->text().toStdString();
                QWidget *cancel = dialog->findChild<QWidget *>("cmdCancel");
                EXPECT_TRUE(ClickOn(cancel, cancel->rect().center())) << LastClickReport();
                EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000))
                    << "Cancel did not close the dialog";
                if (dialog->isVisible())
                    dialog->close();
            });
        EXPECT_TRUE(came) << "no Model Parameters dialog";
        return shown;
    }
};

TEST_F(ModelParamsNoSchedule, TheBuiltInParametersUnderThePlainCaptionOnceTheScheduleIsClosed)
{
    ASSERT_EQ(NoXTest(), "");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("custom.qsc"));
    ASSERT_NE(w, nullptr);
    // A schedule with a model of its own, as its file gives it: an earlier
    // acrophase and a small reservoir.
    ModelParameterSet custom = Schedule::BuiltInModel();
    custom.P24 = 17.5f;
    custom.Rc = 1000;
    w->doc().Header.Model = custom;
    w->doc().SetParamsForm();

    const Shown own = showParameters();
    EXPECT_EQ(own.caption, "Model Parameters: custom.qsc");
    EXPECT_EQ(own.items.at(0), "17.5");
    EXPECT_EQ(own.items.at(8), "1000");

    // Its window closed with the close button of its title bar.
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    QPointer<QMdiSubWindow> gone(sub);
    const QPoint close = DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(PointAt(sub, close - QPoint(3, 0)));
    ASSERT_TRUE(ClickOn(sub, close, true)) << LastClickReport();
    ASSERT_TRUE(WaitUntil([&] { return gone.isNull() && p.scheduleWindows().empty(); }, 5000))
        << "the schedule window did not close";

    const Shown none = showParameters();
    EXPECT_EQ(none.caption, "Model Parameters");
    EXPECT_EQ(none.items, BuiltInTexts);
    EXPECT_TRUE(p.ui.script.allAnswered());
}

} // namespace
} // namespace quav::desktop
