// What a modal window leaves behind it as it closes, on the desktop: the
// activation goes back to the main window only when the modal window had
// it, and the schedule a dialog acted on stays the main window's active
// child.
//
// The About box closes by itself, ten seconds after it came (its timer is
// made to run out at once here). When the planner went on to another
// program meanwhile, that program keeps the activation and the keys, and
// stays over the main window; when the box was still in front, the main
// window takes the activation back with the keys in the graph.
//
// A dialog that acts on the active schedule, closed while that schedule's
// window is minimised, leaves that window the active child, minimised as it
// was, with the keys on its icon: no other schedule or statistics window
// comes forward, neither then nor when the planner comes back from another
// program, and the next command acts on the same schedule.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/OtherProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

constexpr unsigned KeyRight = 0xFF53;
constexpr unsigned KeyEscape = 0xFF1B;

struct AboutClosing
{
    const char *name;
    // The planner clicked into another program while the box was up.
    bool otherProgramInFront;
};

void PrintTo(const AboutClosing &c, std::ostream *out)
{
    *out << c.name;
}

struct Cancelling
{
    const char *name;
    // The dialog's object name and the menu item that opens it; nullptr:
    // no dialog, the minimised window only.
    const char *dialog;
    const char *command;
    // Its Cancel button, clicked with the window manager busy; nullptr:
    // Escape typed on the keyboard instead, with the window manager busy.
    const char *cancel;
};

void PrintTo(const Cancelling &c, std::ostream *out)
{
    *out << c.name;
}

// The test week open with its graph clicked, on the screen of 1600 x 1000 or
// on the larger of two monitors.
template <class Screen> class ModalClosedOn : public WeekOn<Screen>
{
protected:
    void SetUp() override
    {
        WeekOn<Screen>::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(this->clickGraph(this->w));
    }

    // The main window is active on the X server, and Right typed on the
    // keyboard moves the cursor one minute: the graph has the keys.
    void keysReachTheGraph()
    {
        DesktopProgram &p = this->p;
        ASSERT_TRUE(WaitUntil([&p] { return ActiveOnX(&p.main()); }, 5000))
            << "the main window is not active: " << ActivationReport();
        const std::int32_t before = p.app.CursorMinute;
        ASSERT_TRUE(TypeKeyOnKeyboard(KeyRight));
        ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == before + 1; }, 5000))
            << "Right did not reach the graph; " << ActivationReport();
    }

public:
    void aboutClosesByItself(bool otherProgramInFront);
    void minimisedScheduleStaysInFront(const Cancelling &c);
};

// ---- the About box --------------------------------------------------------

template <class Screen> void ModalClosedOn<Screen>::aboutClosesByItself(bool otherProgramInFront)
{
    DesktopProgram &p = this->p;
    std::optional<OtherProgram> other;
    bool closed = false;
    const bool shown = p.whenShown(
        "About", [&p] { p.main().item("mContents_2")->trigger(); },
        [&](QWidget *about) {
            EXPECT_TRUE(WaitUntil([about] { return ActiveOnX(about); }, 5000))
                << "the About box is not active: " << ActivationReport();
            if (otherProgramInFront) {
                // It comes up over the main window, at the top left, clear
                // of the About box in the middle of the screen.
                other.emplace(QPoint(40, 40));
                EXPECT_TRUE(other->shown()) << other->problem();
                EXPECT_TRUE(other->click()) << other->problem();
                // The program has heard that it is in the background.
                EXPECT_TRUE(WaitUntil([] { return QApplication::activeWindow() == nullptr; }, 5000))
                    << "the program still takes itself for the active one";
            }
            // Its ten seconds run out now.
            about->findChild<QTimer *>("Timer1")->start(0);
            closed = WaitUntil([about] { return !about->isVisible(); }, 5000);
            if (!closed)
                about->close();
        });
    ASSERT_TRUE(shown) << "the About box did not come";
    ASSERT_TRUE(closed) << "the About box did not close by itself";
    ASSERT_FALSE(::testing::Test::HasFailure());
    // Whatever the program asked of the window manager as the box closed, it
    // has done by now.
    ASSERT_TRUE(test::RunPendingEvents());
    ASSERT_TRUE(WindowManagerCaughtUp()) << "the window manager does not answer";
    if (otherProgramInFront) {
        EXPECT_TRUE(other->active())
            << "the other program lost the activation: " << ActivationReport();
        EXPECT_GT(other->stackingPosition(), StackingPosition(&p.main()))
            << "the main window was raised over the other program";
    } else {
        keysReachTheGraph();
    }
}

using AboutClosingByItself = ModalClosedOn<DesktopTest>;
using TwoMonitorsAboutClosingByItself = ModalClosedOn<TwoMonitorsTest>;

class AboutClosings : public AboutClosingByItself,
                      public ::testing::WithParamInterface<AboutClosing>
{};
class TwoMonitorsAboutClosings : public TwoMonitorsAboutClosingByItself,
                                 public ::testing::WithParamInterface<AboutClosing>
{};

TEST_P(AboutClosings, GivesTheActivationBackOnlyWhenItHadIt)
{
    aboutClosesByItself(GetParam().otherProgramInFront);
}

TEST_P(TwoMonitorsAboutClosings, GivesTheActivationBackOnlyWhenItHadIt)
{
    aboutClosesByItself(GetParam().otherProgramInFront);
}

const AboutClosing AboutCases[] = {
    {"WhileAnotherProgramIsInFront", true},
    {"WhileItIsInFront", false},
};

std::string AboutName(const ::testing::TestParamInfo<AboutClosing> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Desktop, AboutClosings, ::testing::ValuesIn(AboutCases), AboutName);
// Named so that the run on the two monitors takes it.
INSTANTIATE_TEST_SUITE_P(TwoMonitors, TwoMonitorsAboutClosings, ::testing::ValuesIn(AboutCases),
                         AboutName);

// ---- a dialog over a minimised schedule ------------------------------------

template <class Screen>
void ModalClosedOn<Screen>::minimisedScheduleStaysInFront(const Cancelling &c)
{
    DesktopProgram &p = this->p;
    view::ScheduleWindow *first = this->w;
    // The first schedule's statistics window, and a second schedule, in
    // front, minimised with the button of its title bar.
    p.main().item("mIntStats")->trigger();
    ASSERT_TRUE(WaitUntil([&p] { return p.findShown("Stats") != nullptr; }, 5000))
        << "no statistics window";
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(second);
    ASSERT_EQ(p.area().activeSubWindow(), sub);
    ASSERT_TRUE(ClickOn(sub, DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarMinButton), true))
        << LastClickReport();
    ASSERT_TRUE(WaitUntil([sub] { return sub->isMinimized(); }, 5000))
        << "the button did not minimise the window";
    ASSERT_TRUE(test::RunPendingEvents());
    ASSERT_EQ(p.area().activeSubWindow(), sub) << "the minimised window is not the active one";

    if (c.dialog) {
        bool closed = false;
        const bool shown = p.whenShown(
            c.dialog, [&] { p.main().item(c.command)->trigger(); },
            [&](QWidget *dialog) {
                EXPECT_TRUE(WaitUntil([dialog] { return ActiveOnX(dialog); }, 5000))
                    << "the dialog is not active: " << ActivationReport();
                if (c.cancel) {
                    auto *cancel = dialog->findChild<QWidget *>(c.cancel);
                    ASSERT_NE(cancel, nullptr) << "no " << c.cancel;
                    EXPECT_TRUE(ClickWhileWindowManagerBusy(cancel, cancel->rect().center()))
                        << LastClickReport();
                } else {
                    BusyWindowManager();
                    EXPECT_TRUE(TypeKeyOnKeyboard(KeyEscape));
                }
                closed = WaitUntil([dialog] { return !dialog->isVisible(); }, 5000);
                if (!closed)
                    dialog->close();
            });
        ASSERT_TRUE(shown) << c.dialog << " did not come";
        ASSERT_TRUE(closed) << c.dialog << " did not close";
    }
    ASSERT_TRUE(WaitUntil([&p] { return ActiveOnX(&p.main()); }, 5000))
        << "the main window is not active: " << ActivationReport();
    ASSERT_TRUE(test::RunPendingEvents());
    ASSERT_TRUE(WindowManagerCaughtUp());
    ASSERT_TRUE(test::RunPendingEvents());

    QMdiSubWindow *front = p.area().activeSubWindow();
    EXPECT_EQ(front, sub) << "the window in front is "
                          << (front ? front->windowTitle().toStdString() : "none");
    EXPECT_TRUE(sub->isMinimized()) << "the schedule's window is no longer minimised";
    EXPECT_EQ(QApplication::focusWidget(), sub) << "the keys are not on the minimised window";
    EXPECT_TRUE(DesktopProgram::subWindowOf(first)->isVisible());
    // The planner goes on to another program and comes back by the main
    // window's title bar: the main window's activation finds the keys where
    // the dialog's closing left them.
    OtherProgram other(QPoint(40, 40));
    ASSERT_TRUE(other.shown()) << other.problem();
    ASSERT_TRUE(other.click()) << other.problem();
    ASSERT_TRUE(WindowManagerCaughtUp());
    const std::optional<QRect> frame = FrameOnScreen(&p.main());
    ASSERT_TRUE(frame.has_value());
    const int titleBar = p.main().geometry().top() - frame->top();
    ASSERT_GT(titleBar, 4) << "the window manager draws no title bar";
    ASSERT_TRUE(
        ClickOnScreen(QPoint(frame->left() + frame->width() / 3, frame->top() + titleBar / 2)));
    if (!WaitUntil([&p] { return ActiveOnX(&p.main()); }, 5000)) {
        // On a heavily loaded machine the window manager has been seen to
        // let that click go by. Whether it activates on a click is its own
        // affair; what is tested here is where the keys are once it has. A
        // click in the menu bar where no menu is, which the program is seen
        // to receive, activates the window as well.
        std::cerr << "the title bar's click did not activate the main window ("
                  << ActivationReport() << "); clicking its menu bar\n";
        QMenuBar *bar = p.main().menuBar();
        const QPoint empty(bar->width() - 8, bar->height() / 2);
        ASSERT_EQ(bar->actionAt(empty), nullptr) << "the menu bar has no empty part";
        ASSERT_TRUE(ClickOn(bar, empty)) << LastClickReport();
        ASSERT_TRUE(WaitUntil([&p] { return ActiveOnX(&p.main()); }, 5000))
            << "the main window is not active: " << ActivationReport();
    }
    ASSERT_TRUE(test::RunPendingEvents());
    front = p.area().activeSubWindow();
    EXPECT_EQ(front, sub) << "back in the main window, the window in front is "
                          << (front ? front->windowTitle().toStdString() : "none");
    EXPECT_EQ(QApplication::focusWidget(), sub)
        << "back in the main window, the keys are not on the minimised window";

    // The next command acts on the same schedule: Schedule Properties shows
    // its name.
    std::string named;
    ASSERT_TRUE(p.whenShown(
        "SchedProperties", [&p] { p.main().item("mEditSchedProperties")->trigger(); },
        [&](QWidget *properties) {
            named = properties->findChild<QLineEdit *>("SchedName")->text().toStdString();
            properties->findChild<QAbstractButton *>("cmdSchedCancel")->click();
        }));
    EXPECT_EQ(named, second->doc().SchedName) << "the next command acted on another schedule";
}

using MinimisedSchedule = ModalClosedOn<DesktopTest>;
using TwoMonitorsMinimisedSchedule = ModalClosedOn<TwoMonitorsTest>;

class MinimisedScheduleDialogs : public MinimisedSchedule,
                                 public ::testing::WithParamInterface<Cancelling>
{};
class TwoMonitorsMinimisedScheduleDialogs : public TwoMonitorsMinimisedSchedule,
                                            public ::testing::WithParamInterface<Cancelling>
{};

TEST_P(MinimisedScheduleDialogs, StaysTheActiveChildAfterTheDialogCloses)
{
    minimisedScheduleStaysInFront(GetParam());
}

TEST_P(TwoMonitorsMinimisedScheduleDialogs, StaysTheActiveChildAfterTheDialogCloses)
{
    minimisedScheduleStaysInFront(GetParam());
}

const Cancelling Cancellings[] = {
    {"NoDialog", nullptr, nullptr, nullptr},
    {"SchedulePropertiesCancel", "SchedProperties", "mEditSchedProperties", "cmdSchedCancel"},
    {"SchedulePropertiesEscape", "SchedProperties", "mEditSchedProperties", nullptr},
    {"AutoSleepOptionsCancel", "AutoSlp", "mnuAutoSleep", "cmdCancel"},
    {"AutoSleepOptionsEscape", "AutoSlp", "mnuAutoSleep", nullptr},
    {"IntervalEditorCancel", "SleepWizard", "mnuSleepTable", "cmdCancel"},
    {"ScheduleGridOK", "ScheduleGrid", "mnuScheduleGrid", "cmdOK"},
    {"EventTableOK", "EventTable", "mnuEventTable", "cmdOK"},
};

std::string CancellingName(const ::testing::TestParamInfo<Cancelling> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Desktop, MinimisedScheduleDialogs, ::testing::ValuesIn(Cancellings),
                         CancellingName);
INSTANTIATE_TEST_SUITE_P(TwoMonitors, TwoMonitorsMinimisedScheduleDialogs,
                         ::testing::ValuesIn(Cancellings), CancellingName);

} // namespace
} // namespace quav::desktop
