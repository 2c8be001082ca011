// The event table over the active copies, with the event dialog replaced by
// a scripted stand-in. The schedule: two days from Monday 2 March 2026,
// zulu delta -5, minute 4321 = 03/02/2026 00:00 base, MaxE = 7200.

#include "editors/EventTable.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "platform/RecordingCanvas.h"
#include "support/core/RecordingPrintJob.h"
#include "support/core/TestPlatform.h"
#include "support/gui/LayoutAudit.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quav {
namespace {

using platform::Answer;

// Builds an event at the schedule's home position and zulu delta, so that tests differ only in
// type, minute and description. Minutes count from 4321 at the first midnight: 5000 is 679 minutes
// later, 11:19 on Monday, and 6000 is 1679 minutes later, 03:59 on Tuesday.
EventRecord event(std::int16_t type, std::int32_t minute, const char *description)
{
    EventRecord e;
    e.EventType = type;
    e.MinuteIndex = minute;
    e.Description = description;
    e.Lat = 38.85;
    e.Lon = -77.04;
    e.ZuluDelta = -5;
    return e;
}

// Drives a real EventTable through its buttons and selectRow(), and checks both the grid and the
// active copies in app. Add and Edit reach the scripted dialog through table->eventForm, which
// changes app.CurrentEvent and says whether it was canceled; questions are answered from what ui
// was told to expect. Grid row 0 holds the headings, so event n stands in row n and SelectedRow 0
// means no selection.
struct EventTableFixture : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<EventTable> table;
    // What the stand-in dialog does with CurrentEvent; returns Canceled.
    std::function<bool(EventRecord &)> dialog;
    std::vector<std::string> captions;

    void SetUp() override
    {
        ScheduleHeader &h = app.ActiveHeader;
        // The spaces around the name are there on purpose: the window title is expected without
        // them.
        h.Name = " Short trip ";
        h.Days = 2;
        h.StartDate = DateSerial(2026, 3, 2);
        h.ZuluDelta = -5;
        h.Lat = 38.85;
        h.Lon = -77.04;
        app.ActiveStatus.redim(1, MaxEFor(2));
        app.ActiveEffectiveness.redim(1, MaxEFor(2));
        app.ActiveEvents.redim(1, 2);
        app.ActiveEvents[1] = event(Critical, 5000, "Briefing");
        app.ActiveEvents[2] = event(Critical, 6000, "Landing");
        h.EventCount = 2;
        table = std::make_unique<EventTable>(app);
        table->eventForm = [this](const std::string &caption) {
            captions.push_back(caption);
            return dialog ? dialog(app.CurrentEvent) : true;
        };
    }

    QString cell(int row, int column)
    {
        QTableWidgetItem *item = table->grid()->item(row, column);
        // A missing item and a blank cell both come back as an empty string.
        return item ? item->text().trimmed() : QString();
    }
    QPushButton *button(const char *name) { return table->findChild<QPushButton *>(name); }
    bool yellow(int row)
    {
        // Only column 0 is looked at, for the whole row. The row must exist, because its item is
        // used without a check.
        return table->grid()->item(row, 0)->background().color() == QColor(255, 255, 0);
    }
};

TEST_F(EventTableFixture, ShowsEveryEventOnTheChosenClock)
{
    // Time base 2 is Zulu, the same number as display() and as the button optTB_2. With a delta of
    // -5, Zulu is five hours ahead of base.
    app.TimeBase = 2;
    table->show();
    EXPECT_TRUE(table->Activated);
    EXPECT_FALSE(table->Canceled);
    EXPECT_EQ(table->display(), 2);
    EXPECT_EQ(table->windowTitle(), "Event Table: Short trip -- Times are Zulu times");
    ASSERT_EQ(table->grid()->rowCount(), 3);
    EXPECT_EQ(cell(0, 8), "Description");
    // 5000 is 03/02 11:19 base, 16:19 Zulu.
    EXPECT_EQ(cell(1, 2), "16:19z");
    EXPECT_EQ(cell(2, 8), "Landing");
    // Nothing is selected when the table opens, so there is no event to edit.
    EXPECT_FALSE(button("cmdEdit")->isEnabled());

    table->findChild<QRadioButton *>("optTB_0")->click();
    EXPECT_EQ(cell(1, 2), "11:19");
    EXPECT_EQ(table->windowTitle(), "Event Table: Short trip -- Times are Base times");
    table->findChild<QRadioButton *>("optTB_1")->click();
    EXPECT_EQ(table->windowTitle(), "Event Table: Short trip -- Times are Local times");
}

TEST_F(EventTableFixture, MissionTimeShowsBaseAndEmptyTablesStillHaveACaption)
{
    // The table has displays for base (0), local (1) and Zulu (2) only; mission time, 3, falls
    // back to base.
    app.TimeBase = 3;
    // The event array keeps its two entries: the count alone decides how many rows are filled.
    app.ActiveHeader.EventCount = 0;
    table->show();
    EXPECT_EQ(table->display(), 0);
    EXPECT_EQ(table->grid()->rowCount(), 1);
    EXPECT_EQ(table->windowTitle(), "Event Table: Short trip -- Times are Base times");
}

// Every column is as wide as its heading, whatever its cells hold: with no
// events the headings alone set the widths, and a short description does
// not cut "Description".
TEST_F(EventTableFixture, HeadingsStayWholeWithFewOrNoEvents)
{
    struct Case
    {
        const char *what;
        std::int16_t events;
    };
    for (const Case &c : {Case{"two short events", 2}, Case{"no events", 0}}) {
        SCOPED_TRACE(c.what);
        app.ActiveEvents[1].Description = "A";
        app.ActiveEvents[2].Description = "B";
        app.ActiveHeader.EventCount = c.events;
        table = std::make_unique<EventTable>(app);
        table->show();
        QCoreApplication::sendPostedEvents(); // the layout takes the filled grid's size
        const test::Findings faults = test::AuditLayout(*table, "event table");
        EXPECT_TRUE(faults.empty()) << test::Describe(faults);
        for (int column = 0; column < table->grid()->columnCount(); ++column)
            EXPECT_FALSE(cell(0, column).isEmpty());
    }
}

TEST_F(EventTableFixture, AddAndEditHighlightTheEventWhereverItLands)
{
    table->show();
    // Add with no row selected copies the last event one minute later.
    dialog = [](EventRecord &e) {
        EXPECT_EQ(e.MinuteIndex, 6001);
        EXPECT_EQ(e.Description.text(), "");
        // 4500 lies before both events at 5000 and 6000, so the new event must sort to row 1
        // although it began as a copy of the last one.
        e.MinuteIndex = 4500;
        e.Description = "Wake";
        return false;
    };
    button("cmdAdd")->click();
    EXPECT_EQ(captions.back(), "Define an event");
    EXPECT_EQ(app.ActiveHeader.EventCount, 3);
    EXPECT_EQ(app.EventsChanged, VbTrue);
    EXPECT_EQ(table->SelectedRow, 1);
    EXPECT_EQ(cell(1, 8), "Wake");
    EXPECT_TRUE(yellow(1));
    EXPECT_FALSE(yellow(2));
    EXPECT_TRUE(button("cmdEdit")->isEnabled());

    // Edit moves the first event behind the others.
    dialog = [this](EventRecord &e) {
        // The flag is checked inside the dialog because it is set only while the dialog runs;
        // after Edit it must be VbFalse again.
        EXPECT_EQ(app.EditingEvent, VbTrue);
        // 7000 is later than 5000 and 6000, so the event moves from row 1 to row 3 and the
        // selection has to follow it.
        e.MinuteIndex = 7000;
        return false;
    };
    button("cmdEdit")->click();
    EXPECT_EQ(captions.back(), "Edit an event");
    EXPECT_EQ(app.EditingEvent, VbFalse);
    EXPECT_EQ(table->SelectedRow, 3);
    EXPECT_EQ(cell(3, 8), "Wake");
    EXPECT_TRUE(yellow(3));

    // Switching the display keeps the row.
    table->findChild<QRadioButton *>("optTB_2")->click();
    EXPECT_EQ(table->SelectedRow, 3);
    EXPECT_TRUE(yellow(3));

    // A cancelled dialog changes nothing.
    dialog = [](EventRecord &e) {
        // The minute is changed before the cancel to show that an edited CurrentEvent does not
        // reach the table's events.
        e.MinuteIndex = 4400;
        return true;
    };
    button("cmdAdd")->click();
    EXPECT_EQ(app.ActiveHeader.EventCount, 3);
}

TEST_F(EventTableFixture, DeleteAsksFirst)
{
    table->show();
    table->selectRow(1);
    ui.expectMessage("Are you sure you want to delete this event?", Answer::No);
    button("cmdDelete")->click();
    EXPECT_EQ(app.ActiveHeader.EventCount, 2);
    EXPECT_EQ(ui.prompts.back().title, "Confirm Delete");

    // Row 1 is not selected again: after the answer No the selection still stands, and this click
    // deletes "Briefing". Part of the question is enough for expectMessage.
    ui.expectMessage("Are you sure", Answer::Yes);
    button("cmdDelete")->click();
    EXPECT_EQ(app.ActiveHeader.EventCount, 1);
    EXPECT_EQ(cell(1, 8), "Landing");
    EXPECT_EQ(table->SelectedRow, 0);
    EXPECT_FALSE(button("cmdDelete")->isEnabled());

    // The deletion cleared the selection and switched Delete off, so a row must be chosen before
    // the button works again.
    table->selectRow(1);
    ui.expectMessage("Are you sure", Answer::Yes);
    button("cmdDelete")->click();
    EXPECT_EQ(app.ActiveHeader.EventCount, 0);
    // Only the heading row is left once the last event is gone.
    EXPECT_EQ(table->grid()->rowCount(), 1);
    EXPECT_EQ(app.EventsChanged, VbTrue);
}

// A row is yellow exactly when it is the selected one: losing the
// selection (by deleting the event, or by a click on the headings or below
// the last row) leaves no row looking selected while Edit and Delete are
// off, and a later click marks only the row chosen.
TEST_F(EventTableFixture, NoRowLooksSelectedOnceTheSelectionIsGone)
{
    const struct
    {
        const char *how;
        // The table is passed in because each case builds a new one; a lambda that kept the
        // fixture's first table would point to a destroyed object.
        std::function<void(EventTable &, test::TestPlatform &)> lose;
        int rowsLeft;
    } cases[] = {
        {"Delete",
         [](EventTable &t, test::TestPlatform &ui) {
             ui.expectMessage("Are you sure", Answer::Yes);
             t.findChild<QPushButton *>("cmdDelete")->click();
         },
         2},
        {"a click on the headings", [](EventTable &t, test::TestPlatform &) { t.selectRow(0); }, 3},
        {"a click below the rows", [](EventTable &t, test::TestPlatform &) { t.selectRow(-1); }, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        app.ActiveEvents.redim(1, 3);
        app.ActiveEvents[1] = event(Critical, 5000, "Briefing");
        app.ActiveEvents[2] = event(Critical, 6000, "Landing");
        app.ActiveEvents[3] = event(Critical, 7000, "Debriefing");
        app.ActiveHeader.EventCount = 3;
        table = std::make_unique<EventTable>(app);
        table->show();

        // The middle row is chosen so that after a deletion another event, "Debriefing", moves up
        // into row 2, where a leftover yellow would show.
        table->selectRow(2);
        ASSERT_TRUE(yellow(2));
        c.lose(*table, ui);
        // The heading row adds one to the events left.
        ASSERT_EQ(table->grid()->rowCount(), c.rowsLeft + 1);
        EXPECT_EQ(table->SelectedRow, 0);
        EXPECT_FALSE(button("cmdEdit")->isEnabled());
        EXPECT_FALSE(button("cmdDelete")->isEnabled());
        for (int row = 1; row <= c.rowsLeft; ++row)
            EXPECT_FALSE(yellow(row)) << "row " << row;

        table->selectRow(1);
        EXPECT_TRUE(yellow(1));
        for (int row = 2; row <= c.rowsLeft; ++row)
            EXPECT_FALSE(yellow(row)) << "row " << row;
        EXPECT_TRUE(button("cmdDelete")->isEnabled());
    }
}

TEST_F(EventTableFixture, TheCloseBoxAsksAboutChanges)
{
    // Yes closes and keeps the changes. No closes as Cancel does and clears EventsChanged. Cancel
    // returns to the open table with the changes still pending.
    const struct
    {
        Answer answer;
        bool visible;
        bool canceled;
        std::int16_t changed;
    } cases[] = {
        {Answer::Yes, false, false, VbTrue},
        {Answer::No, false, true, VbFalse},
        {Answer::Cancel, true, false, VbTrue},
    };
    for (const auto &c : cases) {
        table->show();
        table->selectRow(2);
        // One deletion makes the change that the close box then asks about.
        ui.expectMessage("Are you sure", Answer::Yes);
        button("cmdDelete")->click();
        ui.expectMessage("Save changes?", c.answer);
        table->reject(); // Esc acts as the close box
        EXPECT_EQ(table->isVisible(), c.visible);
        EXPECT_EQ(table->Canceled, c.canceled);
        EXPECT_EQ(app.EventsChanged, c.changed);
        table->hide();
        // The Cancel case leaves the table open and active. Hiding it and clearing Activated lets
        // the next show() start a new session, and the deleted event is put back by hand.
        table->Activated = false;
        app.ActiveEvents.redim(1, 2);
        app.ActiveEvents[1] = event(Critical, 5000, "Briefing");
        app.ActiveEvents[2] = event(Critical, 6000, "Landing");
        app.ActiveHeader.EventCount = 2;
    }

    // Without changes the close box asks nothing.
    table->show();
    table->close();
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(table->Canceled);
}

TEST_F(EventTableFixture, OkKeepsAndCancelDropsTheChanges)
{
    table->show();
    table->selectRow(1);
    ui.expectMessage("Are you sure", Answer::Yes);
    button("cmdDelete")->click();
    // Cancel asks nothing, although a deletion is pending. Clearing Activated is what lets the
    // same table be filled anew at its next showing.
    button("cmdCancel")->click();
    EXPECT_TRUE(table->Canceled);
    EXPECT_EQ(app.EventsChanged, VbFalse);
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(table->Activated);

    // The next showing starts afresh.
    app.ActiveHeader.EventCount = 2;
    // The test puts the deleted event back itself and does not count on Cancel to do so.
    app.ActiveEvents.redim(1, 2);
    app.ActiveEvents[1] = event(Critical, 5000, "Briefing");
    app.ActiveEvents[2] = event(Critical, 6000, "Landing");
    table->show();
    EXPECT_FALSE(table->Canceled);
    EXPECT_EQ(table->grid()->rowCount(), 3);
    table->selectRow(1);
    ui.expectMessage("Are you sure", Answer::Yes);
    button("cmdDelete")->click();
    button("cmdOK")->click();
    EXPECT_FALSE(table->Canceled);
    EXPECT_EQ(app.EventsChanged, VbTrue);
}

// The event dialog's OK says whether the one event it showed changed; an
// event added before in the same table stays a change when another is then
// confirmed unchanged, and OK takes the table's events back.
TEST_F(EventTableFixture, AnEventConfirmedUnchangedKeepsTheChangesMadeBefore)
{
    table->show();
    dialog = [this](EventRecord &e) {
        e.Description = "Added";
        // 5500 falls between the two events, so the added one takes row 2 and row 1 is still
        // "Briefing" for the edit below.
        e.MinuteIndex = 5500;
        app.EventsChanged = VbTrue; // the dialog's OK after a change
        return false;
    };
    button("cmdAdd")->click();
    ASSERT_EQ(app.ActiveHeader.EventCount, 3);

    table->selectRow(1);
    dialog = [this](EventRecord &) {
        app.EventsChanged = VbFalse; // the dialog's OK without a change
        // True tells the table that the dialog brought nothing back. The script has also
        // overwritten the shared flag by now, so the table must remember the earlier addition for
        // the OK below.
        return true;
    };
    button("cmdEdit")->click();
    button("cmdOK")->click();
    EXPECT_FALSE(table->Canceled);
    EXPECT_EQ(app.EventsChanged, VbTrue) << "the added event would be dropped";
    EXPECT_EQ(app.ActiveHeader.EventCount, 3);
}

TEST_F(EventTableFixture, PopupCopiesAndPrintsTheRows)
{
    table->show();
    ASSERT_NE(table->popup(), nullptr);
    EXPECT_EQ(table->popup()->actions().size(), 2);
    table->mnuGridOut_Click(0);
    // Rows are joined by tabs and end in CR LF, the headings included. Two tabs after 0.00 are the
    // empty location. The sign of a coordinate becomes a letter: 38.85 is 38 degrees and 0.85 * 60
    // = 51 minutes N, and -77.04 is 77 degrees and 2.4 minutes W, shown as 2.
    EXPECT_EQ(ui.clipboard,
              "Day\tDate\tTime\tType\tEff.\tLocation\tLat\tLon\tDescription\r\n"
              "Mon\t03/02/2026\t11:19\tC\t0.00\t\t38\xC2\xB0 51' N\t77\xC2\xB0 2' W\tBriefing\r\n"
              "Tue\t03/03/2026\t03:59\tC\t0.00\t\t38\xC2\xB0 51' N\t77\xC2\xB0 2' W\tLanding\r\n");

    // The job is shared so that the test can still read the recorded drawing after printing has
    // ended.
    auto job = std::make_shared<test::RecordingPrintJob>();
    platform::PrinterChoice choice;
    choice.accepted = true;
    choice.job = job;
    ui.expectPrinter(choice);
    table->mnuGridOut_Click(1);
    EXPECT_TRUE(job->finished);
    const platform::RecordingCanvas::Op *caption =
        job->rec.findText("Event Table: Short trip -- Times are Base times");
    const platform::RecordingCanvas::Op *row = job->rec.findText("Landing");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(row, nullptr);
    // A smaller y is higher on the page: the caption is printed above the rows.
    EXPECT_LT(caption->y1, row->y1);
}

} // namespace
} // namespace quav
