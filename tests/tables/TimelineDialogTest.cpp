// "Define Timeline Printout" driven through its controls: design state and
// object names, the prepared lists, the checks of Print, the event choices,
// Cancel and the close box, and a three-page timeline written as PDF.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "core/TimelinePrint.h"
#include "core/TimelineStore.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/PdfPrint.h"
#include "tables/Timeline.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quav::test {
namespace {

// Makes a Critical event. The position matters as much as the minute: the dialog names the base
// after the place found there, so 50, 60 gives DELTA BASE and 10, 20 gives ALPHA.
EventRecord event(const char *description, std::int32_t minute, double lat, double lon)
{
    EventRecord e;
    e.EventType = Critical;
    e.Description = description;
    e.MinuteIndex = minute;
    e.Lat = lat;
    e.Lon = lon;
    return e;
}

// Four days from Monday 8 January 2024 with three events: Depart at 00:00 of
// the first day (at a base of the table), Turn at noon (at a city) and
// Arrive 149 half hours after Depart, so the span is 150 rows.
struct TimelineDialogFixture : ::testing::Test
{
    // The order of these members matters: app is built on ui and s on app. The dialog is a child
    // of owner, which is declared last and so destroyed first, while the state the dialog works on
    // still exists.
    TestPlatform ui;
    AppState app{ui};
    Schedule s{app};
    QWidget owner;

    TimelineDialogFixture()
    {
        app.VersionText = "9.8";
        app.CityTable = {MakePlace("ALPHA", "AAA", 10, 20)};
        app.BaseTable = {MakePlace("DELTA BASE", "DDDD", 50, 60)};
        app.CityCount = 1;
        app.BaseCount = 1;
        // What a fresh settings file leaves: no column chosen.
        app.Timeline.Column.fill(false);
        s.Header.Name = "Ferry";
        // The days are laid out first because the next line sizes Effectiveness by s.MaxE.
        test::LayOutDays(s, 4);
        s.Effectiveness.redim(1, s.MaxE);
        std::fill(s.Effectiveness.data().begin(), s.Effectiveness.data().end(), 95.0f);
        s.Header.EventCount = 3;
        // Events count from 1, and EventCount has to agree with the upper bound. These numbers
        // come back as the Tag of the StartEvent and EndEvent labels.
        s.Events.redim(1, 3);
        s.Events[1] = event("Depart", FirstMinute, 50, 60);
        s.Events[2] = event("Turn", FirstMinute + 720, 10, 20);
        // 149 * 30 is 4470 minutes, that is three days (4320) and 150 minutes, so Arrive falls at
        // 02:30 on the fourth day.
        s.Events[3] = event("Arrive", FirstMinute + 149 * 30, 0, 0);
    }

    // Runs the print command; `script` works the dialog while it is shown.
    void run(std::function<void(QDialog &)> script)
    {
        bool ran = false;
        // The timer is set before the print command because that call returns only when the dialog
        // is closed. The script therefore runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = owner.findChild<QDialog *>("Timeline");
            if (!dialog) {
                // Without the named dialog, some other modal window may be holding up the print
                // command; closing it lets the test fail instead of hang.
                test::closeModalDialogs(); // `ran` stays false: checked below
                return;
            }
            EXPECT_TRUE(dialog->isVisible());
            ran = true;
            script(*dialog);
            // A script has to close the dialog itself. If it did not, the failure is recorded and
            // the dialog rejected, so that PrintMissionTimeline can return.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
        PrintMissionTimeline(&owner, s);
        EXPECT_TRUE(ran);
    }
};

// Finds a control by object name and type. A missing one is reported by its name and returned as
// null, since ASSERT_NE cannot be used in a function that returns a value.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST_F(TimelineDialogFixture, DesignStateAndObjectNames)
{
    // The fixture cleared every column, so a new store is put back to show the defaults. The
    // dialog is built directly, not through the print command, so no schedule has filled its lists
    // or labels.
    app.Timeline = TimelineStore{};
    Timeline dialog(app);
    EXPECT_EQ(dialog.objectName(), "Timeline");
    EXPECT_EQ(dialog.windowTitle(), "Define Timeline Printout");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdOK")->text(), "Print");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdCancel")->text(), "Cancel");
    struct Column
    {
        const char *caption;
        bool checked;
        const char *tag;
    };
    // The position in this array is the number in the control's name: entry 2, "Base time", is
    // checked against Column_2.
    const Column columns[] = {
        {"Day number", false, "Day;6"}, {"Date", true, "Date;10"},
        {"Base time", true, "Base;6"},  {"Local time", true, "Local;6"},
        {"Zulu time", true, "Zulu;6"},  {"Effectiveness", true, "Eff;8"},
        {"Lat / Lon", true, "Loc;19"},  {"Illumination", true, "Light;6"},
        {"Sleep", false, "Sleep;6"},    {"Work", false, "Work;6"},
        {"Events", true, "Events;10"},
    };
    for (int i = 0; i < 11; ++i) {
        auto *box = child<QCheckBox>(dialog, QString("Column_%1").arg(i).toUtf8().constData());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), columns[i].caption);
        EXPECT_EQ(box->isChecked(), columns[i].checked) << i;
        EXPECT_EQ(box->property("Tag").toString().toStdString(), columns[i].tag);
    }
    auto *rList = child<QListWidget>(dialog, "rList");
    ASSERT_EQ(rList->count(), 2);
    EXPECT_EQ(rList->item(0)->text(), "30");
    EXPECT_EQ(rList->item(1)->text(), "60");
    EXPECT_EQ(rList->toolTip(), "Select a value from the list");
    EXPECT_EQ(child<QLabel>(dialog, "resolution")->text(), "30");
    EXPECT_EQ(child<QLabel>(dialog, "StartEvent")->text(), "none");
    EXPECT_EQ(child<QLabel>(dialog, "EndEvent")->text(), "none");
    // One entry before a schedule is prepared; the next test finds four with its three events.
    EXPECT_EQ(child<QListWidget>(dialog, "eList1")->count(), 1);
    EXPECT_EQ(child<QLineEdit>(dialog, "tWidth")->text(), "8.5");
    EXPECT_EQ(child<QLineEdit>(dialog, "tWidth")->toolTip(), "Minimum 4, maximum 8.5");
    EXPECT_EQ(child<QLineEdit>(dialog, "tHeight")->text(), "11");
    EXPECT_EQ(child<QLineEdit>(dialog, "tHeight")->toolTip(), "Minimum 4, maximum 11");
    auto *colors = child<QCheckBox>(dialog, "Colors");
    EXPECT_EQ(colors->text(), "Enable color highlights");
    EXPECT_TRUE(colors->isChecked());
    EXPECT_NE(child<QLineEdit>(dialog, "Base"), nullptr);
    EXPECT_NE(child<QLineEdit>(dialog, "MissionTitle"), nullptr);
}

TEST_F(TimelineDialogFixture, ChecksChoicesAndAThreePagePdf)
{
    TempDir dir;
    const std::string path = dir.file("timeline.pdf");
    // A real PDF writer replaces the test platform's default, so the printed pages can be read
    // back from the file.
    ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    ui.expectMessage("No Elements are selected for the timeline");
    run([&](QDialog &d) {
        auto *width = child<QLineEdit>(d, "tWidth");
        auto *eList1 = child<QListWidget>(d, "eList1");
        auto *eList2 = child<QListWidget>(d, "eList2");
        auto *ok = child<QPushButton>(d, "cmdOK");
        // Prepared: first to last event, the base named after Depart's place.
        ASSERT_EQ(eList1->count(), 4);
        // Row 0 is "none", so a row number in these lists equals the event number: row 3 is event
        // 3.
        EXPECT_EQ(eList2->item(3)->text(), "Arrive");
        EXPECT_EQ(child<QLabel>(d, "StartEvent")->text(), "Depart");
        EXPECT_EQ(child<QLabel>(d, "StartEvent")->property("Tag").toString(), "1");
        EXPECT_EQ(child<QLabel>(d, "EndEvent")->text(), "Arrive");
        EXPECT_EQ(child<QLabel>(d, "EndEvent")->property("Tag").toString(), "3");
        EXPECT_EQ(child<QLineEdit>(d, "Base")->text(), "DELTA BASE - DDDD");
        EXPECT_EQ(child<QLineEdit>(d, "MissionTitle")->text(), "Ferry");
        EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "MissionTitle"));

        ok->click(); // no column yet: the message
        EXPECT_TRUE(d.isVisible());
        child<QCheckBox>(d, "Column_2")->click();
        width->setText("");
        // 3 is below the minimum of 4, so Print puts 4 in the box, moves the focus there and
        // leaves the dialog open for another look.
        width->setText("3");
        ok->click(); // width corrected, no message
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(width->text(), "4");
        EXPECT_EQ(d.focusWidget(), width);
        width->clear();
        width->setText("8.5");

        // Start "none": base unknown; an event again: its place's name.
        eList1->setCurrentRow(0);
        EXPECT_EQ(child<QLabel>(d, "StartEvent")->text(), "none");
        EXPECT_EQ(child<QLineEdit>(d, "Base")->text(), "unknown");
        // Row 2 is Turn at 10, 20, the position of ALPHA in the city table.
        eList1->setCurrentRow(2);
        EXPECT_EQ(child<QLineEdit>(d, "Base")->text(), "ALPHA - AAA");
        EXPECT_EQ(child<QLabel>(d, "StartEvent")->property("Tag").toString(), "2");
        // The list accepts the choice and the label follows; the order of the events is checked
        // only when Print is clicked. Start and end are then both event 2, and start must come
        // strictly before end.
        eList2->setCurrentRow(2); // start equal to end: refused
        EXPECT_EQ(child<QLabel>(d, "EndEvent")->text(), "Turn");
        ui.expectMessage("Start Event must precede End Event");
        ok->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), eList1);
        // Back to Depart and Arrive, so that the whole span is printed and the base is DELTA BASE
        // again, as the page texts below expect.
        eList1->setCurrentRow(1);
        eList2->setCurrentRow(3);
        ui.expectPrintToPdf(path);
        ok->click();
        EXPECT_FALSE(d.isVisible());
    });
    const AppState &a = app;
    // The choices made in the dialog are found in the store after it has closed.
    EXPECT_EQ(a.Timeline.Width, "8.5");
    EXPECT_TRUE(a.Timeline.Column[TimelineCol::BaseTime]);

    const std::string pdf = readFile(path);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(pdf), 3u);
    std::vector<std::string> texts = PdfTexts(pdf);
    // Trailing blanks are cut because count() compares whole strings. For the same reason "Base"
    // below does not also count the "Base: DELTA BASE - DDDD" line.
    for (std::string &t : texts)
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
    auto count = [&texts](const std::string &t) {
        return std::count(texts.begin(), texts.end(), t);
    };
    // The base, start and end lines appear once in the whole printout, while the mission line is
    // repeated on each of the three pages.
    EXPECT_EQ(count("Base: DELTA BASE - DDDD"), 1);
    EXPECT_EQ(count("Start: Depart 01/08/2024 0000"), 1);
    EXPECT_EQ(count("End: Arrive 01/11/2024 0230"), 1);
    EXPECT_EQ(count("Mission: Ferry"), 3);
    EXPECT_EQ(count("Page 2"), 1);
    EXPECT_EQ(count("Page 3"), 1);
    // The first page carries no page number.
    EXPECT_EQ(count("Page 1"), 0);
    EXPECT_EQ(count("QUAV V 9.8 Mission Timeline -- for planning use only"), 3);
    EXPECT_EQ(count("Base"), 3);  // the heading on each page
    // Half-hour rows from 00:00 on day 1 give 48 on each of three days and six on day 4, 00:00 to
    // 02:30, which makes the 150 rows. The "0230" in the End line has no colon and is not counted.
    EXPECT_EQ(count("02:30"), 4); // a row on each day, the last row on day 4
}

TEST_F(TimelineDialogFixture, CancelEscapeAndTheCloseBoxPrintNothing)
{
    // With all columns chosen, the check for an empty selection could not be what stops a printout
    // here.
    app.Timeline.Column.fill(true);
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &d) { d.findChild<QPushButton *>("cmdCancel")->click(); },
        [](QDialog &d) { d.reject(); },
        [](QDialog &d) { d.close(); },
    };
    for (const auto &way : ways) {
        run(way);
        EXPECT_TRUE(app.Timeline.Cancelled);
    }
    // One dialog for the run.
    EXPECT_EQ(owner.findChildren<QDialog *>("Timeline").size(), 1);
    // A blank name shows as "unknown", and the store keeps the choice.
    s.Header.Name = " ";
    // The title is taken from the schedule again at this showing, although the earlier ones had
    // "Ferry". Row 1 of rList is 60, and it stays in the store even though the dialog is rejected.
    run([](QDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("MissionTitle")->text(), "unknown");
        d.findChild<QListWidget *>("rList")->setCurrentRow(1);
        EXPECT_EQ(d.findChild<QLabel *>("resolution")->text(), "60");
        d.reject();
    });
    EXPECT_EQ(app.Timeline.Resolution(), "60");
}

// At the size it opens at, the resolution and event lists each show two
// entries, and the widest event description is whole.
TEST_F(TimelineDialogFixture, ListsShowTwoWholeEntries)
{
    // Set before run(), because the event lists are filled when the dialog is prepared.
    s.Events[2].Description = "Turn around at the second waypoint of the ferry leg";
    std::vector<std::string> faults;
    run([&](QDialog &dialog) {
        // The layout is measured while the dialog is on screen, at its opening size. Faults from
        // the dialog and from the three lists are gathered in one vector, so a failure describes
        // them all together.
        faults = AuditLayout(dialog, "timeline dialog");
        for (const char *name : {"rList", "eList1", "eList2"})
            for (std::string &f :
                 AuditItemView(*child<QListWidget>(dialog, name), "timeline dialog"))
                faults.push_back(f);
        dialog.reject();
    });
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

} // namespace
} // namespace quav::test
