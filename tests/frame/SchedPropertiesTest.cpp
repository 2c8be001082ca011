#include "frame/SchedProperties.h"

#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "core/ScheduleDates.h"
#include "frame/HelpKey.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"
#include "support/core/TestTexts.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quav {
namespace {

using test::CrewText;
using test::MakePlace;
using test::Rocket;
using test::times;

using platform::Answer;

// What a schedule that starts before 31 December 1899 does without: only
// these displays leave its dates out (the Tabular View's rows, the Schedule
// Grid, the statistics and the Event Table show them).
const std::string EarlyDatesLeftOut =
    "the graph's day labels, the schedule information box and the header lines of the Tabular "
    "View show a schedule's dates only when it starts on 12/31/1899 or later.";

struct PropertiesFixture : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<Schedule> schedule;
    std::unique_ptr<SchedProperties> dialog;

    void SetUp() override
    {
        app.programFolder = "/opt/quav";
        app.CityTable = {MakePlace("DELHI", "DEL", 28.6, 77.2, 550),
                         MakePlace("WASHINGTON", "WAS", 38.9, -77.05, -5)};
        app.CityCount = 2;
        app.DefaultLocation = MakePlace("DELHI", "DEL", 28.6, 77.2, 550);
    }

    // The header the New command prepares.
    void prepareNew()
    {
        app.EditHeader = ScheduleHeader{};
        app.EditHeader.Name = "schedule1";
        app.EditHeader.StartDate = DateSerial(2026, 3, 2);
        app.EditHeader.Lat = app.DefaultLocation.Lat;
        app.EditHeader.Lon = app.DefaultLocation.Lon;
        app.EditHeader.Days = 7;
        app.EditHeader.Version = 6;
        app.NewSchedule = true;
        dialog = std::make_unique<SchedProperties>(app, [] { return nullptr; });
        dialog->show();
    }

    // A 10-day schedule from a file, with critical events at minutes 9000,
    // 12000 and 18000, shown in the active window.
    void prepareExisting(int days = 10, DateTime start = DateSerial(2024, 1, 8),
                         const std::string &name = "Night shifts",
                         const std::string &description = "Ten days")
    {
        schedule = std::make_unique<Schedule>(app);
        Schedule &s = *schedule;
        s.Header.Name = name;
        s.Header.Description = description;
        test::LayOutDays(s, days, start);
        s.Header.ZuluDelta = -5;
        s.Header.Lat = 38.9;
        s.Header.Lon = -77.05;
        s.Header.Version = -6;
        s.Header.PhaseShift = 1;
        s.SetDefaultModel();
        s.ZDelta = -5;
        const std::int32_t at[] = {9000, 12000, 18000};
        s.Events.redim(1, 3);
        for (int i = 0; i < 3; ++i) {
            s.Events[i + 1].MinuteIndex = at[i];
            s.Events[i + 1].EventType = Critical;
        }
        s.Header.EventCount = 3;
        s.FileSpec = "/data/Night shifts.qsc";
        app.NewSchedule = false;
        Schedule *active = schedule.get();
        dialog = std::make_unique<SchedProperties>(app, [active] { return active; });
        dialog->show();
    }

    template <typename T> T *child(const char *name)
    {
        T *w = dialog->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) { return child<QLabel>(name)->text(); }
    QLineEdit *box(const char *name) { return child<QLineEdit>(name); }
    void ok() { child<QPushButton>("cmdSchedOK")->click(); }
    // OK with `name` and `description` typed is refused with a beep and the
    // words naming `character` (as the message names it), the dialog stays
    // and the box named `focus` has the focus.
    void okRefuses(const std::string &name, const std::string &description, const char *focus,
                   const std::string &character)
    {
        box("SchedName")->setText(QString::fromStdString(name));
        box("SchedDesc")->setText(QString::fromStdString(description));
        ui.expectMessage("The character " + character +
                         " cannot be kept in a schedule file: use letters of Western European "
                         "languages only.");
        const int beeps = ui.beeps;
        ok();
        EXPECT_EQ(ui.beeps, beeps + 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), box(focus));
    }
};

TEST_F(PropertiesFixture, NewScheduleStartsAtTheDefaultLocationAndOKWritesTheHeader)
{
    app.FromConverter = true;
    prepareNew();
    EXPECT_FALSE(app.FromConverter) << "a new origin is found by position";
    EXPECT_EQ(box("SchedName")->text(), "schedule1");
    EXPECT_EQ(box("SchedDesc")->text(), "");
    EXPECT_EQ(box("DateStart")->text(), "03/02/2026");
    EXPECT_EQ(box("tbDays")->text(), "7");
    EXPECT_EQ(text("lblLat_0"), "28");
    EXPECT_EQ(text("lblLat_1"), "36");
    EXPECT_EQ(text("lblLat_2"), "N");
    EXPECT_EQ(text("lblLat_3"), "28.600");
    EXPECT_EQ(text("lblLon_2"), "E");
    EXPECT_EQ(text("lblZDelta"), "5.5");
    EXPECT_TRUE(text("lblName").contains("DELHI"));

    box("SchedName")->setText("night shift");
    box("SchedDesc")->setText("crew A");
    box("tbDays")->setText(" 10 ");
    box("DateStart")->setText("04/15/2026");
    child<QCheckBox>("chkDST")->setChecked(true);
    child<QCheckBox>("optPhaseShift")->setChecked(false);
    ok();

    EXPECT_FALSE(dialog->Canceled);
    EXPECT_FALSE(dialog->isVisible());
    const ScheduleHeader &h = app.EditHeader;
    EXPECT_EQ(h.Name.text(), "night shift");
    EXPECT_EQ(h.Description.text(), "crew A");
    EXPECT_EQ(h.Days, 10);
    EXPECT_DOUBLE_EQ(h.StartDate, DateSerial(2026, 4, 15));
    EXPECT_EQ(h.PhaseShift, 0);
    EXPECT_EQ(h.ZuluDelta, 550) << "5.5 hours are kept as hundredths";
    EXPECT_DOUBLE_EQ(h.Lat, 28.6);
    EXPECT_DOUBLE_EQ(h.Lon, 77.2);
    EXPECT_EQ(h.Version, 6);
    EXPECT_EQ(app.SchedProperties.chkDST, 1);
    EXPECT_EQ(app.SchedProperties.optPhaseShift, 0);
    EXPECT_EQ(app.SchedProperties.lblZDelta, "5.5");
}

TEST_F(PropertiesFixture, BadNameDaysOrDateAreRefusedAndNothingChanges)
{
    const struct
    {
        const char *name;
        const char *days;
        const char *date;
        const char *message;
    } cases[] = {
        {"changed", "0", "03/02/2026", "whole number of days"},
        {"changed", "-1", "03/02/2026", "whole number of days"},
        {"changed", "2.5", "03/02/2026", "whole number of days"},
        {"changed", "abc", "03/02/2026", "whole number of days"},
        {"changed", "", "03/02/2026", "whole number of days"},
        {"changed", "100000", "03/02/2026", "whole number of days"},
        {"changed", "7", "13/45/2026", "\"13/45/2026\" cannot be read"},
        {"changed", "7", "tomorrow", "cannot be read"},
        {"changed", "7", "", "cannot be read"},
        // a blank name would make a hidden file ".qsc"
        {"", "7", "03/02/2026", "needs a name"},
        {"   ", "7", "03/02/2026", "needs a name"},
    };
    prepareNew();
    const ScheduleHeader before = app.EditHeader;
    const SchedPropertiesStore storeBefore = app.SchedProperties;
    child<QCheckBox>("chkDST")->setChecked(!storeBefore.chkDST);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.days) + " / " + c.date);
        box("SchedName")->setText(c.name);
        box("tbDays")->setText(c.days);
        box("DateStart")->setText(c.date);
        ui.expectMessage(c.message);
        ok();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->Canceled);
        EXPECT_EQ(app.EditHeader.Name, before.Name);
        EXPECT_EQ(app.EditHeader.Days, before.Days);
        EXPECT_DOUBLE_EQ(app.EditHeader.StartDate, before.StartDate);
        EXPECT_EQ(app.SchedProperties.chkDST, storeBefore.chkDST);
    }
    EXPECT_EQ(ui.beeps, static_cast<int>(std::size(cases)));
    child<QPushButton>("cmdSchedCancel")->click();
}

// The name and the description are kept in the schedule file, one byte per
// character of its code page (1252): fifty letters of any width fit, a
// character the page has no byte for is refused in words.
TEST_F(PropertiesFixture, NameAndDescriptionTakeWhatTheScheduleFileKeeps)
{
    prepareExisting();
    const ScheduleHeader before = schedule->Header;
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA nights"; // Łódź nights
    const struct
    {
        std::string name, description;
        const char *focus;
        std::string character;
    } cases[] = {
        {lodz, "Ten days", "SchedName", "\xC5\x81"},
        {"Night shifts", "\xE6\x97\xA5\xE6\x9C\xAC", "SchedDesc", "\xE6\x97\xA5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        okRefuses(c.name, c.description, c.focus, "\"" + c.character + "\"");
        EXPECT_EQ(box("SchedName")->text().toStdString(), c.name) << "the texts stay to mend";
        EXPECT_EQ(box("SchedDesc")->text().toStdString(), c.description);
        EXPECT_EQ(schedule->Header.Name, before.Name) << "nothing stored";
        EXPECT_EQ(schedule->Header.Description, before.Description);
    }

    std::string accented = "D";
    for (int i = 0; i < 49; ++i)
        accented += "\xC3\xA9";
    box("SchedName")->setText("Night shifts");
    box("SchedDesc")->setText(QString::fromStdString(accented));
    ASSERT_EQ(box("SchedDesc")->text().size(), 50) << "the box takes all 50";
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(schedule->Header.Description.text(), accented);
}

// A name and description the schedule brought from its file or file name
// are its own texts, whatever their letters: OK takes them as shown, and
// with typing around them. Only a character typed that the schedule file
// cannot keep is refused, named so that it can be read.
TEST_F(PropertiesFixture, TextsTheScheduleBroughtAreTakenAndOnlyTypedLettersRefused)
{
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    const std::string odprawa = "Odprawa w \xC5\x81odzi";
    prepareExisting(10, DateSerial(2024, 1, 8), lodz, odprawa);
    EXPECT_EQ(box("SchedName")->text().toStdString(), lodz);
    EXPECT_EQ(box("SchedDesc")->text().toStdString(), odprawa);

    const struct
    {
        std::string name, description;
        const char *focus;
        std::string character;
    } refused[] = {
        {lodz, odprawa + " \xC5\x82", "SchedDesc", "\"\xC5\x82\""}, // ł typed
        {lodz + "\xCC\x81", odprawa, "SchedName", "U+0301"},        // an accent alone
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.focus);
        okRefuses(c.name, c.description, c.focus, c.character);
        EXPECT_EQ(schedule->Header.Name.text(), lodz) << "nothing stored";
    }

    // As shown, and typed around, with a letter typed as e and its accent.
    box("SchedName")->setText(QString::fromStdString(lodz + " Cafe\xCC\x81"));
    box("SchedDesc")->setText(QString::fromStdString(odprawa));
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(schedule->Header.Name.text(), lodz + " Caf\xC3\xA9");
    EXPECT_EQ(schedule->Header.Description.text(), odprawa);
}

// Left as they were shown, they go through OK without a word.
TEST_F(PropertiesFixture, ANameFromAFileNameOfAnyLettersPassesOKUnchanged)
{
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    prepareExisting(10, DateSerial(2024, 1, 8), lodz, "Odprawa w \xC5\x81odzi");
    const std::size_t prompts = ui.prompts.size();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(ui.prompts.size(), prompts);
    EXPECT_EQ(schedule->Header.Name.text(), lodz);
}

// Texts from a file (an XML schedule, a name an older system wrote in its
// 8-bit code page) are shown and kept whole: the boxes count characters,
// and OK without a change takes them as they are, without a word.
TEST_F(PropertiesFixture, TextsOfAnyLettersStayWholeThroughAnUnchangedOK)
{
    const struct
    {
        std::string name, description;    // as the header was given them
        std::string shownName, shownDesc; // the texts the boxes show and OK keeps
    } cases[] = {
        {CrewText(), times(Rocket, 50), CrewText(), times(Rocket, 50)},
        {"r\xE9sum\xE9.qsc", "Caf\xE9 au lait", "r\xC3\xA9sum\xC3\xA9.qsc", "Caf\xC3\xA9 au lait"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shownName);
        prepareExisting(10, DateSerial(2024, 1, 8), c.name, c.description);
        EXPECT_EQ(box("SchedName")->text().toStdString(), c.shownName);
        EXPECT_EQ(box("SchedDesc")->text().toStdString(), c.shownDesc);
        const std::size_t prompts = ui.prompts.size();
        ok();
        EXPECT_FALSE(dialog->isVisible()) << "OK refused the schedule's own texts";
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_EQ(ui.prompts.size(), prompts) << "OK said something";
        EXPECT_EQ(schedule->Header.Name.text(), c.shownName);
        EXPECT_EQ(schedule->Header.Description.text(), c.shownDesc);
    }

    // Fifty characters fit, whatever their plane: a description of 49
    // letters beyond the plane from the file takes a fiftieth typed letter,
    // and no more.
    prepareExisting(10, DateSerial(2024, 1, 8), "Night shifts", times(Rocket, 49));
    ASSERT_NO_FATAL_FAILURE(test::typeBeyondTheFiftiethCharacter(box("SchedDesc")));
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(schedule->Header.Description.text(), times(Rocket, 49) + "\xC3\xA9");
}

TEST_F(PropertiesFixture, StartDatesOutsideThoseAScheduleCanHaveAreRefused)
{
    const auto refusal = [](const std::string &schedule, const std::string &lastStart) {
        return "A schedule of " + schedule + ": it can start on a date from 12/31/1899 to " +
               lastStart +
               ", which keeps its base, local and Zulu times, in any time zone and with "
               "daylight saving time, within the dates the program can show, 01/01/0100 to "
               "12/31/9999.";
    };
    const auto typedTooEarly = [](const std::string &date) {
        return "A starting date of " + date + " cannot be typed: " + EarlyDatesLeftOut +
               " A schedule of 7 days can be given a starting date from 12/31/1899 to "
               "12/23/9999.";
    };
    const struct
    {
        const char *days;
        const char *date;
        std::string message; // empty: accepted
    } cases[] = {
        {"7", "12/26/9999", refusal("7 days cannot start on 12/26/9999", "12/23/9999")},
        {"999", "01/01/9999", refusal("999 days cannot start on 01/01/9999", "04/05/9997")},
        // Its last hour would read 23:59 on every clock ahead of base time.
        {"1", "12/31/9999", refusal("1 day cannot start on 12/31/9999", "12/29/9999")},
        {"1", "12/29/9999", ""},
        {"7", "12/23/9999", ""},
        // Typed as asked, but before the first day whose dates the windows
        // show.
        {"7", "12/15/1899", typedTooEarly("12/15/1899")},
        {"7", "12/30/1899", typedTooEarly("12/30/1899")},
        {"7", "12/31/1899", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.days) + " / " + c.date);
        prepareNew();
        const ScheduleHeader before = app.EditHeader;
        box("tbDays")->setText(c.days);
        box("DateStart")->setText(c.date);
        if (!c.message.empty())
            ui.expectMessage(c.message);
        ok();
        if (c.message.empty()) {
            EXPECT_FALSE(dialog->Canceled);
            EXPECT_EQ(FormatDateTime(app.EditHeader.StartDate, "MM/dd/yyyy"), c.date);
            continue;
        }
        ASSERT_FALSE(ui.prompts.empty());
        EXPECT_EQ(ui.prompts.back().text, c.message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->Canceled);
        EXPECT_EQ(app.EditHeader.Days, before.Days);
        EXPECT_DOUBLE_EQ(app.EditHeader.StartDate, before.StartDate);
        child<QPushButton>("cmdSchedCancel")->click();
    }
}

TEST_F(PropertiesFixture, AStartBefore1900LeftAsShownIsKeptAndATypedOneIsRefusedForItsOwnRule)
{
    // Files and imports may start a schedule before the first date that can
    // be typed; editing anything else keeps that start.
    for (const DateTime start : {DateSerial(1850, 6, 14), DateSerial(100, 1, 6)}) {
        const std::string shown = FormatDateTime(start, "MM/dd/yyyy");
        SCOPED_TRACE(shown);
        prepareExisting(2, start);
        EXPECT_EQ(box("DateStart")->text().toStdString(), shown);
        box("SchedDesc")->setText("Described");
        ok();
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(schedule->Header.Description.text(), "Described");
        EXPECT_EQ(schedule->Header.StartDate, start);

        // A longer schedule, the start shown with blanks around it.
        prepareExisting(2, start);
        box("tbDays")->setText("3");
        box("DateStart")->setText(QString::fromStdString(" " + shown + " "));
        ui.expectMessage("Do you want to lengthen the schedule to 3 days?", Answer::Yes);
        ok();
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_EQ(schedule->Header.Days, 3);
        EXPECT_EQ(schedule->Header.StartDate, start);
        EXPECT_TRUE(ui.allAnswered());
    }

    // The schedule's own start day, written another way, is the start left
    // as it was: a time of day in it names the same day, also before 1900,
    // where the day's number lies above the time's.
    for (const char *written :
         {"6/14/1850", "1850-06-14", "06/14/1850 00:00", "06/14/1850 12:00", "1850-06-14 23:59"}) {
        SCOPED_TRACE(written);
        prepareExisting(2, DateSerial(1850, 6, 14));
        box("DateStart")->setText(written);
        box("SchedDesc")->setText("Written another way");
        ok();
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(schedule->Header.Description.text(), "Written another way");
        EXPECT_EQ(schedule->Header.StartDate, DateSerial(1850, 6, 14));
    }
    EXPECT_TRUE(ui.allAnswered());

    // A start typed before 12/31/1899 is refused for the dates some displays
    // leave out, and the schedule stays as it was.
    prepareExisting(2, DateSerial(1850, 6, 14));
    box("DateStart")->setText("06/01/1850");
    box("SchedDesc")->setText("Moved");
    const std::string refusal =
        "A starting date of 06/01/1850 cannot be typed: " + EarlyDatesLeftOut +
        " A schedule of 2 days can be given a starting date from "
        "12/31/1899 to 12/28/9999.";
    ui.expectMessage(refusal);
    ok();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.StartDate, DateSerial(1850, 6, 14));
    EXPECT_EQ(schedule->Header.Description.text(), "Ten days");
    // With a time of day, the refusal names the day typed, not the one
    // before it.
    box("DateStart")->setText("06/01/1850 12:00");
    ui.expectMessage(refusal);
    ok();
    EXPECT_TRUE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.StartDate, DateSerial(1850, 6, 14));
    box("DateStart")->setText("12/31/1899");
    ok();
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.StartDate, DateSerial(1899, 12, 31));
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(PropertiesFixture, KeepingTheLengthKeepsTheStartDateWhenOnlyTheTypedLengthFits)
{
    // 10 days from 20 December 9999 end on the 29th, the last day there is
    // room for; 2 days from the 27th fit too, but 10 days from the 27th
    // would not.
    prepareExisting(10, DateSerial(9999, 12, 20));
    box("DateStart")->setText("12/27/9999");
    box("tbDays")->setText("2");
    ui.expectMessage("Do you want to shorten the schedule to 2 days?", Answer::No);
    ui.expectMessage("A schedule of 10 days cannot start on 12/27/9999: it can start on a date "
                     "from 01/06/0100 to 12/20/9999, which keeps its base, local and Zulu times, "
                     "in any time zone and with daylight saving time, within the dates the "
                     "program can show, 01/01/0100 to 12/31/9999.\r\n"
                     "The schedule keeps its start date, 12/20/9999.");
    ok();
    EXPECT_EQ(schedule->Header.Days, 10);
    EXPECT_DOUBLE_EQ(schedule->Header.StartDate, DateSerial(9999, 12, 20));
    EXPECT_TRUE(
        ScheduleDatesShown(schedule->Header.StartDate, schedule->Header.Days, schedule->ZDelta));

    // With the length taken, the typed start date is taken as well.
    prepareExisting(10, DateSerial(9999, 12, 20));
    box("DateStart")->setText("12/27/9999");
    box("tbDays")->setText("2");
    ui.expectMessage("Do you want to shorten the schedule to 2 days?", Answer::Yes);
    ok();
    EXPECT_EQ(schedule->Header.Days, 2);
    EXPECT_DOUBLE_EQ(schedule->Header.StartDate, DateSerial(9999, 12, 27));
}

TEST_F(PropertiesFixture, AStartDateThatMovesAnEventOffTheCalendarIsNotTaken)
{
    // Events after the end move with the start date. A third event a year
    // after the end of a schedule from 2024 is on the calendar; moved with a
    // start in December 9999 it would lie in 10000, and the file saved then
    // would not open again.
    const std::int32_t yearAfterEnd = MaxEFor(10) + 366 * 1440;
    struct Case
    {
        const char *date;
        std::int32_t third;
        const char *message; // empty: the start date is taken
    };
    const Case cases[] = {
        {"12/20/9999", yearAfterEnd,
         "With the start date 12/20/9999: Event 3, \"Far\", is set at minute 545760, after "
         "12/31/9999 on the base clock. An event's base, local and Zulu times, in any time zone "
         "and with daylight saving time, must lie within the dates the program can show, "
         "01/01/0100 to 12/31/9999.\r\nThe schedule keeps its start date, 01/08/2024."},
        // An event inside the schedule moves with it and stays on the calendar.
        {"12/20/9999", 18000, ""},
        {"01/08/2025", yearAfterEnd, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        prepareExisting(10, DateSerial(2024, 1, 8));
        schedule->Events[3].MinuteIndex = c.third;
        schedule->Events[3].Description = "Far";
        box("DateStart")->setText(c.date);
        if (*c.message)
            ui.expectMessage(c.message);
        ok();
        EXPECT_EQ(FormatDateTime(schedule->Header.StartDate, "MM/dd/yyyy"),
                  *c.message ? "01/08/2024" : c.date);
        EXPECT_EQ(schedule->Events[3].MinuteIndex, c.third);
    }
}

TEST_F(PropertiesFixture, ALengthBeyondWhatMayBeTypedIsKeptUntilThePlannerChangesIt)
{
    // Binary files hold up to 32767 days; the planner may type up to 999.
    prepareExisting(1000);
    EXPECT_EQ(box("tbDays")->text(), "1000");
    box("SchedName")->setText("Renamed");
    ok();
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.Name.text(), "Renamed");
    EXPECT_EQ(schedule->Header.Days, 1000);
    EXPECT_EQ(schedule->MaxE, MaxEFor(1000));

    // Blanks around the shown length leave it as it is too.
    prepareExisting(1000);
    box("tbDays")->setText(" 1000 ");
    box("SchedDesc")->setText("Thousand days");
    ok();
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.Days, 1000);
    EXPECT_EQ(schedule->Header.Description.text(), "Thousand days");

    // A length the planner types is held to 1..999.
    prepareExisting(1000);
    for (const char *typed : {"1001", "32767"}) {
        box("tbDays")->setText(typed);
        ui.expectMessage("The duration must be a whole number of days from 1 to 999.");
        ok();
        EXPECT_TRUE(dialog->isVisible()) << typed;
        EXPECT_TRUE(dialog->Canceled) << typed;
        EXPECT_EQ(schedule->Header.Days, 1000) << typed;
    }
    box("tbDays")->setText("999");
    ui.expectMessage("Do you want to shorten the schedule to 999 days?", Answer::Yes);
    ok();
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.Days, 999);
}

TEST_F(PropertiesFixture, ANewScheduleStartsInStandardTime)
{
    // The last schedule edited was in daylight-saving time.
    app.SchedProperties.chkDST = 1;
    prepareNew();
    EXPECT_FALSE(child<QCheckBox>("chkDST")->isChecked());
    ok();
    EXPECT_EQ(app.SchedProperties.chkDST, 0);

    // Ticked for the new schedule, it is taken.
    prepareNew();
    child<QCheckBox>("chkDST")->setChecked(true);
    ok();
    EXPECT_EQ(app.SchedProperties.chkDST, 1);

    // An existing schedule shows its own.
    prepareExisting();
    schedule->SetDSTEp(1, schedule->MaxE, 1);
    dialog = std::make_unique<SchedProperties>(app, [this] { return schedule.get(); });
    dialog->show();
    EXPECT_TRUE(child<QCheckBox>("chkDST")->isChecked());
    child<QPushButton>("cmdSchedCancel")->click();
}

TEST_F(PropertiesFixture, CancelLeavesHeaderStoreAndFlagsAsTheyWere)
{
    app.FromConverter = true;
    prepareNew();
    const ScheduleHeader before = app.EditHeader;
    box("SchedName")->setText("other");
    box("tbDays")->setText("3");
    child<QCheckBox>("chkDST")->setChecked(true);
    child<QPushButton>("cmdSchedCancel")->click();
    EXPECT_TRUE(dialog->Canceled);
    EXPECT_EQ(app.EditHeader.Name, before.Name);
    EXPECT_EQ(app.EditHeader.Days, 7);
    EXPECT_EQ(app.SchedProperties.chkDST, 0);
    EXPECT_TRUE(app.FromConverter);
}

TEST_F(PropertiesFixture, ExistingScheduleIsShortenedThroughItsOwnHeaderCheck)
{
    prepareExisting();
    EXPECT_EQ(box("SchedName")->text(), "Night shifts");
    EXPECT_EQ(box("tbDays")->text(), "10");
    EXPECT_EQ(box("DateStart")->text(), "01/08/2024");
    EXPECT_EQ(text("lblZDelta"), "-5");
    EXPECT_TRUE(text("lblName").contains("WASHINGTON"));

    box("tbDays")->setText("5");
    ui.expectMessage("Do you want to shorten the schedule to 5 days?", Answer::Yes);
    ok();
    EXPECT_FALSE(dialog->Canceled);
    EXPECT_EQ(schedule->Header.Days, 5);
    EXPECT_EQ(schedule->MaxE, MaxEFor(5));
    EXPECT_EQ(schedule->Header.EventCount, 1) << "events past the new end no longer count";
    EXPECT_TRUE(schedule->SchChanged);
}

TEST_F(PropertiesFixture, ExistingScheduleUnchangedWhenCancelled)
{
    prepareExisting();
    box("tbDays")->setText("5");
    box("SchedName")->setText("Renamed");
    child<QPushButton>("cmdSchedCancel")->click();
    EXPECT_EQ(schedule->Header.Days, 10);
    EXPECT_EQ(schedule->Header.Name.text(), "Night shifts");
    EXPECT_FALSE(schedule->SchChanged);
}

// The phase-shift box shows the schedule's own setting, not the one of the
// schedule or file the dialog showed last; OK with nothing changed changes
// nothing, and leaves the setting the planner chose last for new schedules
// and imports as it was. A change made here is such a choice.
TEST_F(PropertiesFixture, AnExistingScheduleShowsItsOwnPhaseShift)
{
    app.SchedProperties.optPhaseShift = 0;
    prepareExisting();
    EXPECT_TRUE(child<QCheckBox>("optPhaseShift")->isChecked());
    ok();
    EXPECT_EQ(schedule->Header.PhaseShift, 1);
    EXPECT_FALSE(schedule->SchChanged);
    EXPECT_EQ(app.SchedProperties.optPhaseShift, 0) << "the schedule's own is no choice";

    prepareExisting();
    child<QCheckBox>("optPhaseShift")->setChecked(false);
    child<QCheckBox>("optPhaseShift")->setChecked(true);
    ok();
    EXPECT_EQ(app.SchedProperties.optPhaseShift, 0) << "put back as it was shown";

    prepareExisting();
    child<QCheckBox>("optPhaseShift")->setChecked(false);
    ok();
    EXPECT_EQ(schedule->Header.PhaseShift, 0);
    EXPECT_EQ(app.SchedProperties.optPhaseShift, 0);
    app.SchedProperties.optPhaseShift = 1;
    prepareExisting();
    child<QCheckBox>("optPhaseShift")->setChecked(false);
    ok();
    EXPECT_EQ(app.SchedProperties.optPhaseShift, 0) << "changed: the planner's choice";
}

TEST_F(PropertiesFixture, PropertiesWithoutAScheduleWindowShowNothing)
{
    app.NewSchedule = false;
    EXPECT_FALSE(SchedProperties::showModal(app, [] { return nullptr; }));
    EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(PropertiesFixture, F1OpensTheDialogsHelpTopic)
{
    help::HelpKey helpKey(ui);
    prepareNew();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(box("SchedDesc"), &f1);
    ASSERT_EQ(ui.helpTopics.size(), 1u);
    EXPECT_EQ(ui.helpTopics[0], SchedProperties::HelpContext);
    child<QPushButton>("cmdSchedCancel")->click();
}

} // namespace
} // namespace quav

namespace quav {
namespace {

// Answers the location dialog that Edit Location opens.
void answerLocation(const char *button, const char *lat = nullptr)
{
    QTimer::singleShot(0, [button, lat] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != "frmLocation") {
            ADD_FAILURE() << "the location dialog is not up";
            test::closeModalDialogs();
            return;
        }
        if (lat)
            dialog->findChild<QLineEdit *>("tLat_0")->setText(lat);
        dialog->findChild<QPushButton *>(button)->click();
    });
}

TEST_F(PropertiesFixture, EditLocationKeepsTypedEntriesAndShowsTheNewOrigin)
{
    prepareNew();
    box("SchedName")->setText("edited name");
    answerLocation("cmdCancel", "10");
    child<QPushButton>("cmdLocation")->click();
    EXPECT_EQ(box("SchedName")->text(), "edited name");
    EXPECT_EQ(text("lblLat_0"), "28") << "a cancelled location leaves the origin";

    answerLocation("cmdOK", "12");
    child<QPushButton>("cmdLocation")->click();
    EXPECT_EQ(box("SchedName")->text(), "edited name");
    EXPECT_EQ(text("lblLat_0"), "12");
    ok();
    EXPECT_EQ(app.EditHeader.Name.text(), "edited name");
    EXPECT_NEAR(app.EditHeader.Lat, 12.6, 1e-5);
}

// Types a position into the location dialog that Edit Location opens,
// records the zulu delta it then shows and confirms it.
void typeLocation(std::vector<std::pair<const char *, const char *>> typing, QString &shown)
{
    QTimer::singleShot(0, [typing, &shown] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != "frmLocation") {
            ADD_FAILURE() << "the location dialog is not up";
            test::closeModalDialogs();
            return;
        }
        for (const auto &[name, text] : typing)
            dialog->findChild<QLineEdit *>(name)->setText(text);
        shown = dialog->findChild<QLineEdit *>("tZuluDelta")->text();
        dialog->findChild<QPushButton *>("cmdOK")->click();
    });
}

// An origin the location tables know shows the place's own zulu delta and
// OK stores that delta, in the header and in the text the new schedule
// window reads; the delta the origin had before does not survive.
TEST_F(PropertiesFixture, AnOriginTheTablesKnowShowsAndStoresItsOwnZuluDelta)
{
    // As cities.txt has them: LONDON,LHR,5128N,00027W,0.
    app.CityTable.push_back(MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), 0));
    app.CityCount = 3;
    const struct
    {
        const char *how;
        LocationRecord defaultLocation;
        std::vector<std::pair<const char *, const char *>> typing; // none: no Edit Location
    } cases[] = {
        {"typed in the location dialog",
         MakePlace("WASHINGTON", "WAS", 38.9, -77.05, -5),
         {{"tLat_0", "51"}, {"tLat_1", "28"}, {"tLon_0", "0"}, {"tLon_1", "27"}}},
        {"a default location kept with another zone's delta",
         MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), -6),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        app.DefaultLocation = c.defaultLocation;
        prepareNew();
        if (!c.typing.empty()) {
            EXPECT_EQ(text("lblZDelta"), "-5");
            QString shown;
            typeLocation(c.typing, shown);
            child<QPushButton>("cmdLocation")->click();
            EXPECT_EQ(shown, "0") << "the location dialog's zulu delta box";
        }
        EXPECT_EQ(text("lblName"), "LONDON - LHR");
        EXPECT_EQ(text("lblZDelta"), "0");
        ok();
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_NEAR(app.EditHeader.Lat, 51 + 28 / 60.0, 1e-5);
        EXPECT_NEAR(app.EditHeader.Lon, -(27 / 60.0), 1e-5);
        EXPECT_EQ(app.EditHeader.ZuluDelta, 0);
        EXPECT_EQ(app.SchedProperties.lblZDelta, "0");
    }
}

TEST_F(PropertiesFixture, HeaderWithoutLocationOpensTheLocationDialogAtTheDefault)
{
    prepareExisting();
    app.EditHeader.Lat = -999;
    app.CurrentLocation.Lat = 0;
    app.DefaultLocation.Lat = 28.6;
    answerLocation("cmdOK");
    child<QPushButton>("cmdLocation")->click();
    EXPECT_EQ(text("lblLat_3"), "28.600");
    EXPECT_TRUE(text("lblName").contains("DELHI"));
    child<QPushButton>("cmdSchedCancel")->click();
}

} // namespace
} // namespace quav
