// A dialog closed with the X server's pointer or keyboard, also one whose
// closing runs the model: the main window is the window manager's active
// window again and has the keyboard focus, and a key typed on the keyboard
// reaches the schedule window in front, without a click.
//
// When a question box and the dialog under it close together, a window
// manager that learns of it late (on a loaded desktop) looks for a window to
// activate while it still takes the dialog, gone by then, for the modal
// child of the main window, and activates nothing; the model's run that
// follows keeps the program from answering anything meanwhile. Such rounds
// make the window manager busy as the last click goes down.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/DesktopProgram.h"
#include "desktop/EventTimeTyping.h"
#include "desktop/GraphMarkers.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

constexpr unsigned KeyRight = 0xFF53;
constexpr unsigned KeyEscape = 0xFF1B;

class KeysAfterDialogs : public WeekClickedOnDesktop
{
public:
    // Clicks `button` of `dialog` with the pointer, and Yes in the desktop's
    // own question box it brings up when `question` names a text of that
    // box. With `busy` the window manager is made busy as each click goes
    // down.
    void confirm(QWidget *dialog, const char *button, const char *question, bool busy)
    {
        const auto click = [busy](QWidget *control) {
            const QPoint middle = control->rect().center();
            const bool clicked =
                busy ? ClickWhileWindowManagerBusy(control, middle) : ClickOn(control, middle);
            EXPECT_TRUE(clicked) << control->objectName().toStdString() << ": "
                                 << LastClickReport();
            return clicked;
        };
        auto *control = dialog->findChild<QWidget *>(button);
        ASSERT_NE(control, nullptr) << "no " << button;
        if (!question) {
            click(control);
            return;
        }
        const auto questionBox = [question]() -> QWidget * {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && box->text().contains(question) ? box : nullptr;
        };
        bool answered = false;
        p.ui.realMessages = true;
        const bool asked = p.whenFound(
            questionBox, [&] { click(control); },
            [&](QWidget *box) {
                QAbstractButton *yes = static_cast<QMessageBox *>(box)->button(QMessageBox::Yes);
                QTimer::singleShot(0, yes, [&, yes] { answered = click(yes); });
            });
        p.ui.realMessages = false;
        EXPECT_TRUE(asked) << button << " asked nothing";
        EXPECT_TRUE(answered) << "Yes was not clicked";
    }

    // The main window is active on the X server, and Right typed on the
    // keyboard moves the cursor one minute: the graph has the keys.
    void keysReachTheGraph()
    {
        ASSERT_TRUE(WaitUntil([this] { return ActiveOnX(&p.main()); }, 5000))
            << "the main window is not active: " << ActivationReport();
        const std::int32_t before = p.app.CursorMinute;
        ASSERT_TRUE(TypeKeyOnKeyboard(KeyRight));
        ASSERT_TRUE(WaitUntil([&] { return p.app.CursorMinute == before + 1; }, 5000))
            << "Right did not reach the graph: the cursor is at minute " << p.app.CursorMinute
            << ", was at " << before << "; " << ActivationReport();
    }
};

// The toolbar's AutoSleep button, Apply and Yes, each clicked with the
// pointer: the question box and Auto Sleep Options close together, and the
// estimate runs at once. Round after round, without a click in between;
// every other round with the window manager busy.
TEST_F(KeysAfterDialogs, AutoSleepAppliedTwentyTimesLeavesTheKeysWithTheGraph)
{
    QWidget *button = p.main().Toolbar->widgetForAction(
        p.main().button(static_cast<int>(ToolbarSlot::AutoSleep)));
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int runs = p.ui.progressShown;
        const bool shown = p.whenShown(
            "AutoSlp", [button] { ClickOn(button, button->rect().center()); },
            [&](QWidget *dialog) {
                QTimer::singleShot(0, dialog, [this, dialog, round] {
                    confirm(dialog, "cmdApply", "This will erase", round % 2 == 0);
                });
            });
        ASSERT_TRUE(shown) << "Auto Sleep Options did not come";
        ASSERT_FALSE(HasFailure());
        ASSERT_GT(p.ui.progressShown, runs) << "the estimate did not run the model";
        ASSERT_NO_FATAL_FAILURE(keysReachTheGraph());
    }
}

// A dialog opened from its menu item, worked and closed with the pointer or
// the keyboard.
struct Closing
{
    const char *name;
    // The dialog's object name and the menu item that opens it.
    const char *dialog;
    const char *command;
    // Closing it runs the model.
    bool modelRuns;
    // Readies the program (a setting, the event chosen) before it opens.
    std::function<void(KeysAfterDialogs &)> ready;
    // Works the dialog and closes it, as the planner does.
    std::function<void(KeysAfterDialogs &, QWidget *)> close;
};

std::ostream &operator<<(std::ostream &out, const Closing &c)
{
    return out << c.name;
}

// `change`, then OK (`button`) clicked with the window manager busy, and Yes
// in the question box that brings up, where `question` names one.
std::function<void(KeysAfterDialogs &, QWidget *)>
changeThenConfirm(std::function<void(QWidget *)> change, const char *button,
                  const char *question = nullptr)
{
    return [change, button, question](KeysAfterDialogs &t, QWidget *dialog) {
        ASSERT_NO_FATAL_FAILURE(change(dialog));
        t.confirm(dialog, button, question, true);
    };
}

// The dialog has the keyboard (the window manager gave it the activation as
// it came), then Escape is typed, with the window manager busy.
void escape(KeysAfterDialogs &, QWidget *dialog)
{
    ASSERT_TRUE(WaitUntil([dialog] { return ActiveOnX(dialog); }, 5000))
        << "the dialog is not active: " << ActivationReport();
    BusyWindowManager();
    ASSERT_TRUE(TypeKeyOnKeyboard(KeyEscape));
}

void cancel(KeysAfterDialogs &t, QWidget *dialog)
{
    t.confirm(dialog, "cmdCancel", nullptr, true);
}

// What the planner changes before OK, so that OK runs the model.
void deleteFirstNight(QWidget *editor)
{
    auto *table = editor->findChild<QTableView *>("SleepTable");
    ASSERT_NE(table, nullptr);
    const QModelIndex first = table->model()->index(0, 1);
    ASSERT_TRUE(ClickOn(table->viewport(), table->visualRect(first).center())) << LastClickReport();
    ASSERT_TRUE(ClickNamed(editor, "cmdDelete"));
}
void newDescription(QWidget *properties)
{
    properties->findChild<QLineEdit *>("SchedDesc")->setText("The tests' week, described anew");
}
void newFirstParameter(QWidget *parameters)
{
    parameters->findChild<QLineEdit *>("pValue_0")->setText("19");
}
void otherPercentile(QWidget *options)
{
    const bool third = options->findChild<QRadioButton *>("optPercentile_3")->isChecked();
    ASSERT_TRUE(ClickNamed(options, third ? "optPercentile_2" : "optPercentile_3"));
}
// Denver an hour later.
void laterWaypoint(QWidget *form)
{
    ASSERT_TRUE(TypeEventTime(form, "09:00"));
}

void asItIs(KeysAfterDialogs &) {}
void parametersUnlocked(KeysAfterDialogs &t)
{
    t.p.app.ModelParams.Unlocked = true;
}
// The week's first waypoint chosen on the graph.
void waypointChosen(KeysAfterDialogs &t)
{
    ASSERT_TRUE(ClickMarker(t.w, 1));
}

class KeysAfterDialog : public KeysAfterDialogs, public ::testing::WithParamInterface<Closing>
{};

TEST_P(KeysAfterDialog, ClosedLeavesTheKeysWithTheGraph)
{
    const Closing &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.ready(*this));
    const int runs = p.ui.progressShown;
    bool closed = false;
    const bool shown = p.whenShown(
        c.dialog, [&] { p.main().item(c.command)->trigger(); },
        [&](QWidget *dialog) {
            c.close(*this, dialog);
            closed = WaitUntil([dialog] { return !dialog->isVisible(); }, 5000);
            if (!closed)
                dialog->close();
        });
    ASSERT_TRUE(shown) << c.dialog << " did not come";
    ASSERT_TRUE(closed) << c.dialog << " did not close";
    ASSERT_EQ(p.ui.progressShown > runs, c.modelRuns)
        << "the model ran " << (p.ui.progressShown - runs) << " times";
    keysReachTheGraph();
}

const Closing Closings[] = {
    // The editor's OK asks about the week's nap, which lies in a working day.
    {"the interval editor, a night deleted, OK and Yes", "SleepWizard", "mnuSleepTable", true,
     asItIs, changeThenConfirm(deleteFirstNight, "cmdOK", "overlap")},
    {"the interval editor, Cancel", "SleepWizard", "mnuSleepTable", false, asItIs, cancel},
    {"Schedule Properties, a new description, OK", "SchedProperties", "mEditSchedProperties", true,
     asItIs, changeThenConfirm(newDescription, "cmdSchedOK")},
    {"Schedule Properties, Escape", "SchedProperties", "mEditSchedProperties", false, asItIs,
     escape},
    {"Model Parameters, a parameter changed, OK", "ModelParams", "mParameters", true,
     parametersUnlocked, changeThenConfirm(newFirstParameter, "cmdOK")},
    {"Model Parameters, Escape", "ModelParams", "mParameters", false, asItIs, escape},
    {"Display Options, another low percentile, OK", "DisplayOptions", "mnuDisplay", true, asItIs,
     changeThenConfirm(otherPercentile, "cmdOK")},
    {"Display Options, Escape", "DisplayOptions", "mnuDisplay", false, asItIs, escape},
    {"the event dialog, a waypoint moved, OK", "EventForm", "mEditEventProperties", true,
     waypointChosen, changeThenConfirm(laterWaypoint, "cmdEventOK")},
    {"the event dialog, Escape", "EventForm", "mEditEventProperties", false, waypointChosen,
     escape},
    {"Auto Sleep Options, Escape", "AutoSlp", "mnuAutoSleep", false, asItIs, escape},
};

INSTANTIATE_TEST_SUITE_P(Closings, KeysAfterDialog, ::testing::ValuesIn(Closings));

} // namespace
} // namespace quav::desktop
