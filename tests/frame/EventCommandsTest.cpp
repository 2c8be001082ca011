// The event and AutoSleep commands of the main window's menus, run through
// the real dialogs on a schedule window stand-in: two days from Monday
// 2 March 2026, home zone -5, the cursor at 03/02 12:00 base (minute 5041).

#include "frame/EventCommands.h"

#include "StandInWindows.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "editors/EventForm.h"
#include "editors/EventTable.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ShownDialogs.h"
#include "support/gui/Typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quav {
namespace {

using platform::Answer;
using test::up;

// Runs menu commands by triggering the main window's actions and drives the modal dialogs they
// open from steps queued beforehand. Triggering an action blocks while its dialog is up, so a test
// first queues its step and any expected message, then triggers, then checks the schedule. Steps
// that open a dialog from another dialog queue a second step in the same way. Schedule windows are
// replaced by a plain widget holding a schedule whose view counts redraws instead of painting. The
// fixture's schedule, application state and scripted platform are shared by the helpers and the
// tests.
class CountingView : public ScheduleView
{
public:
    int draws = 0;
    void DrawSched() override { ++draws; }
};

// The schedule is given the address of the view, so the view is declared first: it is constructed
// before the schedule and destroyed after it.
class ScheduleStandIn : public QWidget
{
public:
    explicit ScheduleStandIn(AppState &app) : doc(app, &view) {}
    CountingView view;
    Schedule doc;
};

// The first visible top-level window of a class, once the modal loop runs.
template <typename T> T *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    // With no match the caller gets null, so each step passes the result through up() and returns
    // early before touching the dialog.
    return nullptr;
}

// Runs `step` inside the next modal dialog's event loop.
void whenShown(std::function<void()> step)
{
    // A zero timer fires only when an event loop runs. Queued just before a blocking command, the
    // step therefore runs in the loop of the dialog that command opens. Queued after the command
    // it would come too late, because the command returns only once the dialog has closed.
    QTimer::singleShot(0, std::move(step));
}

struct EventCommandsFixture : ::testing::Test
{
    // The order of these members matters: app is built on ui, and the windows and commands below
    // are built on app.
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<Main> main;
    std::unique_ptr<QtEditorsHost> editors;
    std::unique_ptr<EventCommands> commands;
    Schedule *doc = nullptr;

    // The days are laid out before the effectiveness array is sized, because the size is read from
    // MaxE. The window is shown and the menus configured only once the schedule is filled in. The
    // cursor comes last, so no earlier step decides its value.
    void SetUp() override
    {
        main = std::make_unique<Main>(app, nullptr, test::standIns<ScheduleStandIn>(app));
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        commands = std::make_unique<EventCommands>(app, *main, *editors);
        main->show();
        doc = &main->createScheduleWindow();
        Schedule &s = *doc;
        s.Header.Name = "Trip";
        test::LayOutDays(s, 2, DateSerial(2026, 3, 2));
        s.Header.ZuluDelta = -5;
        s.Header.Version = -1; // no location: no daylight to compute
        s.Header.Model = Schedule::BuiltInModel();
        s.ZDelta = -5;
        s.Effectiveness.redim(1, s.MaxE);
        main->showScheduleWindow(s);
        main->ConfigureMenus();
        app.CursorMinute = 5041;
    }
    // Released in the reverse order of creation: the commands were given both the main window and
    // the editors, and the editors were given the main window. Events still pending are then
    // handled before the next test starts.
    void TearDown() override
    {
        commands.reset();
        editors.reset();
        main.reset();
        QApplication::processEvents();
    }
    // Looks the action up by its item name. A failed assertion here leaves only this helper, so
    // the calling test carries on with its own checks.
    void trigger(const char *name)
    {
        QAction *a = main->item(name);
        ASSERT_NE(a, nullptr) << name;
        // QAction::trigger does nothing on a disabled action, so the item is enabled first. These
        // tests therefore check what a command does, not when the menu offers it.
        a->setEnabled(true);
        a->trigger();
    }
    // Events count from 1, so the new one goes to EventCount + 1 and the array is resized before
    // it is written. Nothing is sorted here; the callers add events in ascending minute order.
    void addEvent(std::int32_t minute, const char *description)
    {
        Schedule &s = *doc;
        const std::int16_t n = static_cast<std::int16_t>(s.Header.EventCount + 1);
        s.Events.redimPreserve(n);
        EventRecord e;
        e.EventType = Critical;
        e.MinuteIndex = minute;
        e.Description = description;
        s.Events[n] = e;
        s.Header.EventCount = n;
    }
};

TEST_F(EventCommandsFixture, DefineEventOpensTheDialogAtTheCursor)
{
    // Set inside the step and checked after the trigger. If the command opened no dialog, the
    // expectations in the step would not have run in time, and this flag shows it.
    bool seen = false;
    whenShown([&] {
        EventForm *form = shown<EventForm>();
        if (!up(form, "the event dialog"))
            return;
        seen = true;
        EXPECT_EQ(form->windowTitle(), "Define an event");
        EXPECT_EQ(form->findChild<QLineEdit *>("Description")->text(), "enter a description");
        form->findChild<QLineEdit *>("Description")->setText("Briefing");
        form->findChild<QPushButton *>("cmdEventOK")->click();
    });
    trigger("mEvent");
    EXPECT_TRUE(seen);
    ASSERT_EQ(doc->Header.EventCount, 1);
    // The step typed only a description, so the minute must have come from the cursor.
    EXPECT_EQ(doc->Events[1].MinuteIndex, 5041);
    EXPECT_EQ(Trim(doc->Events[1].Description.text()), "Briefing");
    EXPECT_TRUE(doc->SchChanged);
}

TEST_F(EventCommandsFixture, EditAndDeleteWorkOnTheEventUnderTheCursor)
{
    addEvent(5000, "Briefing");
    addEvent(6000, "Landing");
    // The commands take their event from this 1-based number; the test sets it directly instead of
    // moving the cursor.
    doc->EventNumber = 2;
    whenShown([&] {
        EventForm *form = shown<EventForm>();
        if (!up(form, "the event dialog"))
            return;
        EXPECT_EQ(form->windowTitle(), "Edit an event");
        form->findChild<QLineEdit *>("Description")->setText("Arrival");
        form->findChild<QPushButton *>("cmdEventOK")->click();
    });
    trigger("mEditEventProperties");
    EXPECT_EQ(Trim(doc->Events[2].Description.text()), "Arrival");

    doc->EventNumber = 1;
    ui.expectMessage("Are you sure you want to delete this event?", Answer::Yes);
    trigger("mDeleteEvent");
    ASSERT_EQ(doc->Header.EventCount, 1);
    // With event 1 gone, the former event 2 has moved down into slot 1.
    EXPECT_EQ(Trim(doc->Events[1].Description.text()), "Arrival");
}

TEST_F(EventCommandsFixture, EventTableFromTheMenuTakesItsChangesBack)
{
    addEvent(5000, "Briefing");
    addEvent(6000, "Landing");
    whenShown([&] {
        EventTable *table = shown<EventTable>();
        if (!up(table, "the event table"))
            return;
        EXPECT_EQ(table->windowTitle(), "Event Table: Trip -- Times are Base times");
        // Row 1 is the first event, Briefing, so Landing is the one that must remain.
        table->selectRow(1);
        table->findChild<QPushButton *>("cmdDelete")->click();
        table->findChild<QPushButton *>("cmdOK")->click();
    });
    // Queued before the trigger although it stands below the step: the question is asked when the
    // step clicks Delete, which happens inside the trigger call.
    ui.expectMessage("Are you sure you want to delete this event?", Answer::Yes);
    trigger("mnuEventTable");
    ASSERT_EQ(doc->Header.EventCount, 1);
    EXPECT_EQ(Trim(doc->Events[1].Description.text()), "Landing");
    EXPECT_TRUE(doc->SchChanged);
    EXPECT_FALSE(app.Editors->EventTableVisible());

    // The event dialog opened over the table enters the table's clock.
    whenShown([&] {
        EventTable *table = shown<EventTable>();
        if (!up(table, "the event table"))
            return;
        EXPECT_TRUE(app.Editors->EventTableVisible());
        table->findChild<QWidget *>("optTB_2")->setProperty("checked", true);
        // Queued from within the table's own loop. The click on Add then blocks in the event
        // dialog until this inner step rejects it, and only afterwards is Cancel clicked on the
        // table.
        whenShown([&] {
            EventForm *form = shown<EventForm>();
            if (!up(form, "the event dialog"))
                return;
            EXPECT_EQ(form->AdjustMode, 2);
            form->reject();
        });
        table->findChild<QPushButton *>("cmdAdd")->click();
        table->findChild<QPushButton *>("cmdCancel")->click();
    });
    trigger("mnuEventTable");
    EXPECT_EQ(doc->Header.EventCount, 1);
}

// How a typed entry is left: every way must convert it.
enum class Leave { Tab, Enter, ClickElsewhere, Ok };
// How the dialog was opened.
enum class Way { DefineEvent, TableAdd, TableEdit };

const char *name(Leave l)
{
    switch (l) {
    case Leave::Tab:
        return "Tab";
    case Leave::Enter:
        return "Enter";
    case Leave::ClickElsewhere:
        return "click on the description";
    case Leave::Ok:
        return "OK";
    }
    return "";
}

const char *name(Way w)
{
    switch (w) {
    case Way::DefineEvent:
        return "Define Event";
    case Way::TableAdd:
        return "Event Table Add";
    case Way::TableEdit:
        return "Event Table Edit";
    }
    return "";
}

// Runs six cases with four ways of leaving the box, 24 runs in all, each from the same two events.
// The checks are made twice: in the dialog before OK, and on the stored event afterwards.
TEST_F(EventCommandsFixture, TypedDatesAndTimesAreConvertedHoweverTheyAreLeft)
{
    // Events at 5000 (03/02 11:19 base) and 6000 (03/03 03:59). Define
    // Event starts at the cursor, 5041 (03/02 12:00); the table's Add after
    // the last event, 6001 (03/03 04:00); its Edit opens the first event.
    struct Case
    {
        Way way;
        const char *box;
        const char *text;
        // The expected base minute. Midnight of 03/02 is 4321, so 11:30 gives 4321 + 690 = 5011. A
        // changed date keeps the time of day: 6001 moved back to 03/02 is 6001 - 1440 = 4561,
        // which is 04:00.
        std::int32_t minute;
        const char *bDate;
        const char *bTime;
    };
    const Case cases[] = {
        {Way::DefineEvent, "EventTime", "11:30", 4321 + 690, "03/02/2026", "11:30"},
        {Way::DefineEvent, "EventDate", "03/03/2026", 5041 + 1440, "03/03/2026", "12:00"},
        {Way::TableAdd, "EventTime", "11:30", 4321 + 1440 + 690, "03/03/2026", "11:30"},
        {Way::TableAdd, "EventDate", "03/02/2026", 6001 - 1440, "03/02/2026", "04:00"},
        {Way::TableEdit, "EventTime", "11:30", 4321 + 690, "03/02/2026", "11:30"},
        {Way::TableEdit, "EventDate", "03/03/2026", 5000 + 1440, "03/03/2026", "11:19"},
    };
    for (const Case &c : cases) {
        for (const Leave leave : {Leave::Tab, Leave::Enter, Leave::ClickElsewhere, Leave::Ok}) {
            const std::string what = std::string(name(c.way)) + ", " + c.box + " " + c.text +
                                     ", left with " + name(leave);
            SCOPED_TRACE(what);
            // Dropping the count to zero makes addEvent refill slots 1 and 2, which discards what
            // the previous run left.
            doc->Header.EventCount = 0;
            addEvent(5000, "Briefing");
            addEvent(6000, "Landing");
            app.CursorMinute = 5041;
            // Also the key by which the event is found afterwards. An edited event keeps its own
            // description; a new one gets a name that neither existing event has.
            const char *description = c.way == Way::TableEdit ? "Briefing" : "Nap";

            auto inTheDialog = [&] {
                EventForm *form = shown<EventForm>();
                if (!up(form, "the event dialog"))
                    return;
                // Focus moves only inside the active window.
                form->activateWindow();
                if (!QTest::qWaitForWindowActive(form)) {
                    ADD_FAILURE() << "the event dialog did not become active";
                    // Without this the modal loops would keep running and the trigger would not
                    // return.
                    test::closeModalDialogs();
                    return;
                }
                if (c.way != Way::TableEdit)
                    form->findChild<QLineEdit *>("Description")->setText(description);
                auto *box = form->findChild<QComboBox *>(c.box);
                test::typeInto(box, c.text);
                auto *ok = form->findChild<QPushButton *>("cmdEventOK");
                switch (leave) {
                case Leave::Tab:
                    QTest::keyClick(box, Qt::Key_Tab);
                    break;
                case Leave::Enter:
                    QTest::keyClick(box, Qt::Key_Return);
                    break;
                case Leave::ClickElsewhere:
                    // The click moves the focus to the description, so the box is left without any
                    // key being pressed in it.
                    QTest::mouseClick(form->findChild<QLineEdit *>("Description"), Qt::LeftButton);
                    break;
                case Leave::Ok:
                    break;
                }
                // For OK nothing has left the box yet, so there is no converted value to look at.
                // That run is judged by the stored event alone.
                if (leave != Leave::Ok) {
                    EXPECT_EQ(form->findChild<QLabel *>("bDate")->text().toStdString(), c.bDate);
                    EXPECT_EQ(form->findChild<QLabel *>("bTime")->text().toStdString(), c.bTime);
                    EXPECT_EQ(app.CurrentEvent.MinuteIndex, c.minute);
                }
                QTest::mouseClick(ok, Qt::LeftButton);
                EXPECT_FALSE(form->isVisible()) << "OK closes the dialog";
                // If OK did not close the dialog, it is rejected here so that the test goes on
                // instead of hanging in the dialog's loop.
                if (form->isVisible())
                    form->reject();
            };
            if (c.way == Way::DefineEvent) {
                whenShown(inTheDialog);
                trigger("mEvent");
            } else {
                whenShown([&] {
                    EventTable *table = shown<EventTable>();
                    if (!up(table, "the event table"))
                        return;
                    // Must be queued before Edit or Add is clicked, since either click blocks
                    // until the event dialog closes. The table's OK then takes the change back to
                    // the schedule.
                    whenShown(inTheDialog);
                    if (c.way == Way::TableEdit) {
                        table->selectRow(1);
                        table->findChild<QPushButton *>("cmdEdit")->click();
                    } else {
                        table->findChild<QPushButton *>("cmdAdd")->click();
                    }
                    table->findChild<QPushButton *>("cmdOK")->click();
                });
                trigger("mnuEventTable");
            }
            const Schedule &s = *doc;
            // An edit leaves the two events; Define Event and Add make a third.
            ASSERT_EQ(s.Header.EventCount, c.way == Way::TableEdit ? 2 : 3);
            bool found = false;
            // Searching by description keeps the check independent of the slot the event ends up
            // in.
            for (std::int16_t i = 1; i <= s.Header.EventCount; ++i)
                if (Trim(s.Events[i].Description.text()) == description) {
                    found = true;
                    EXPECT_EQ(s.Events[i].MinuteIndex, c.minute);
                }
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(EventCommandsFixture, AutoSleepOptionsFromTheMenu)
{
    app.AutoSlp.Form_Load();
    bool seen = false;
    whenShown([&] {
        AutoSlp *dialog = shown<AutoSlp>();
        if (!up(dialog, "the Auto Sleep options"))
            return;
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Auto Sleep Options");
        EXPECT_TRUE(dialog->findChild<QPushButton *>("cmdApply")->isEnabled());
        // Closes the dialog so that the trigger below can return.
        dialog->findChild<QPushButton *>("cmdCancel")->click();
    });
    trigger("mnuAutoSleep");
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace quav
