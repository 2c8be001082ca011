// The event dialog driven through its controls, with every message
// scripted. The schedule: three days from Monday 2 March 2026, home at
// Washington (zulu delta -5), minute 4321 = 03/02/2026 00:00 base,
// MaxE = 8640; a critical event "Take-off" at 5000 and a waypoint "Paris"
// (zone +1) at 6000 already exist.

#include "editors/EventForm.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EventKinds.h"
#include "support/core/TestEvents.h"
#include "support/core/TestPlatform.h"
#include "support/core/TestTexts.h"
#include "support/gui/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace quav {
namespace {

using platform::Icon;
using test::CrewText;
using test::MakeEvent;
using test::Rocket;
using test::times;

// The window system's queue as far as the dialog can tell: pending input
// (a click's release, say) is delivered by a pump that lets input run.
class QueuedInputPlatform : public test::TestPlatform
{
public:
    std::function<void()> queuedInput;
    void processEvents() override
    {
        TestPlatform::processEvents();
        if (queuedInput)
            std::exchange(queuedInput, nullptr)();
    }
    void processEventsExceptInput() override { TestPlatform::processEvents(); }
};

struct EventFormFixture : ::testing::Test
{
    QueuedInputPlatform ui;
    AppState app{ui};
    std::unique_ptr<EventForm> form;
    static constexpr std::int32_t MaxE = 8640;

    void SetUp() override
    {
        ScheduleHeader &h = app.ActiveHeader;
        h.Name = "Crossing";
        h.Days = 3;
        h.StartDate = DateSerial(2026, 3, 2);
        h.ZuluDelta = -5;
        h.Lat = 38.85;
        h.Lon = -77.04;
        h.Version = 6;
        app.ActiveStatus.redim(1, MaxE);
        app.ActiveLatTrack.redim(FirstMinute, MaxE);
        app.ActiveLonTrack.redim(FirstMinute, MaxE);
        for (std::int32_t m = FirstMinute; m <= MaxE; ++m) {
            // At home until minute 6000, then in Paris.
            app.ActiveLatTrack[m] = m < 6000 ? 38.85 : 48.85;
            app.ActiveLonTrack[m] = m < 6000 ? -77.04 : 2.35;
        }
        app.ActiveEvents.redim(1, 2);
        app.ActiveEvents[1] = MakeEvent(Critical, 5000, "Take-off", 38.85, -77.04, -5);
        app.ActiveEvents[2] = MakeEvent(Waypoint, 6000, "Paris", 48.85, 2.35, 1);
        h.EventCount = 2;
    }

    // Opens the dialog over CurrentEvent as the Define event command does
    // (with the blank entry it adds while the dialog is open) or as an edit.
    void open(const EventRecord &e, bool editing = false, int tableDisplay = -1)
    {
        app.CurrentEvent = e;
        app.EditingEvent = vbBool(editing);
        if (!editing) {
            app.ActiveHeader.EventCount = 3;
            app.ActiveEvents.redimPreserve(3);
        }
        form = std::make_unique<EventForm>(app, tableDisplay);
        form->show();
    }

    template <typename T> T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString label(const char *name) { return child<QLabel>(name)->text(); }
    QComboBox *combo(const char *name) { return child<QComboBox>(name); }
    QString date() { return combo("EventDate")->currentText(); }
    QString time() { return combo("EventTime")->currentText(); }
    void typeDate(const QString &t) { combo("EventDate")->setEditText(t); }
    void typeTime(const QString &t) { combo("EventTime")->setEditText(t); }
    void describe(const QString &t) { child<QLineEdit>("Description")->setText(t); }
    bool focused(const QString &name)
    {
        QWidget *w = child<QWidget>(name);
        QWidget *f = form->focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    void ok() { child<QPushButton>("cmdEventOK")->click(); }
    // The Define event command's blank entry, open in the dialog.
    void openBlank() { open(MakeEvent(Critical, 6301, "", 38.85, -77.04, -5)); }
    // Typed into the description key by key, as a keyboard delivers letters
    // of any script.
    void typeKeys(const std::string &text)
    {
        QLineEdit *box = child<QLineEdit>("Description");
        for (const QChar c : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }
};

TEST_F(EventFormFixture, ActivationShowsTheEventOnTheThreeClocksInTheEntryClock)
{
    const struct
    {
        int timeBase;
        int tableDisplay;
        int entry;
        const char *date;
        const char *time;
    } cases[] = {
        {0, -1, 0, "03/03/2026", "09:00"},
        {1, -1, 1, "03/03/2026", "09:00"},
        {2, -1, 2, "03/03/2026z", "14:00z"},
        {3, -1, 0, "03/03/2026", "09:00"},  // Mission time enters base times
        {0, 2, 2, "03/03/2026z", "14:00z"}, // opened over the table: its display
    };
    for (const auto &c : cases) {
        app.TimeBase = static_cast<std::int16_t>(c.timeBase);
        // 6301 is 03/03 09:00 base; home zone, so local equals base.
        open(MakeEvent(Critical, 6301, "", 38.85, -77.04, -5), false, c.tableDisplay);
        EXPECT_EQ(form->AdjustMode, c.entry) << c.timeBase;
        EXPECT_EQ(combo("cboAdjust")->currentIndex(), c.entry);
        EXPECT_EQ(date(), c.date) << c.timeBase;
        EXPECT_EQ(time(), c.time) << c.timeBase;
        EXPECT_EQ(label("bTime"), "09:00");
        EXPECT_EQ(label("lTime"), "09:00");
        EXPECT_EQ(label("zTime"), "14:00z");
        EXPECT_EQ(combo("EventDate")->count(), 4);
        EXPECT_EQ(combo("EventTime")->count(), 24);
        EXPECT_TRUE(form->Activated);
    }
    EXPECT_EQ(child<QLineEdit>("Description")->text(), "enter a description");
    EXPECT_TRUE(child<QRadioButton>("eType_2")->isChecked());
    EXPECT_FALSE(child<QPushButton>("cmdLocation")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkDST")->isEnabled());
    EXPECT_EQ(label("lblLat_0"), "38");
    EXPECT_EQ(label("lblLat_1"), "51");
    EXPECT_EQ(label("lblLat_2"), "N");
    EXPECT_EQ(label("lblLon_2"), "W");
    EXPECT_EQ(label("lblLon_3"), "-77.040");
    EXPECT_EQ(label("lblZDelta"), "-5");
}

TEST_F(EventFormFixture, OkRefusesWithItsMessagesAndFocus)
{
    const struct
    {
        const char *what;
        const char *date;
        const char *time;
        const char *description;
        const char *text;
        const char *title;
        Icon icon;
        const char *focus;
    } cases[] = {
        {"no date", "", "09:00", "Landing", "The event must have a Date", "No Date",
         Icon::Exclamation, "EventDate"},
        {"no time", "03/03/2026", "", "Landing", "The event must have a Time", "No Time",
         Icon::Exclamation, "EventTime"},
        // A box of blanks is as empty as one with nothing in it.
        {"blank date", "   ", "09:00", "Landing", "The event must have a Date", "No Date",
         Icon::Exclamation, "EventDate"},
        {"blank time", "03/03/2026", "  ", "Landing", "The event must have a Time", "No Time",
         Icon::Exclamation, "EventTime"},
        {"prompt only", "03/03/2026", "09:00", "enter a description",
         "The event must have a description", "No Description", Icon::Exclamation, "Description"},
        {"same description", "03/03/2026", "09:00", "Take-off",
         "An event with this description already exists", "QUAV", Icon::Exclamation, "Description"},
        {"blanks match the blank new entry", "03/03/2026", "09:00", "   ",
         "An event with this description already exists", "QUAV", Icon::Exclamation, "Description"},
        {"same minute", "03/02/2026", "11:19", "Landing",
         "An event is already defined at this time", "QUAV", Icon::Exclamation, "EventTime"},
    };
    for (const auto &c : cases) {
        open(MakeEvent(Critical, 6301, "", 38.85, -77.04, -5));
        typeDate(c.date);
        typeTime(c.time);
        form->ChangeDT();
        describe(c.description);
        ui.expectMessage(c.text);
        ok();
        ASSERT_FALSE(ui.prompts.empty());
        EXPECT_EQ(ui.prompts.back().text, c.text) << c.what;
        EXPECT_EQ(ui.prompts.back().title, c.title) << c.what;
        EXPECT_EQ(ui.prompts.back().icon, c.icon) << c.what;
        EXPECT_TRUE(focused(c.focus)) << c.what;
        EXPECT_TRUE(form->isVisible()) << c.what;
    }
}

TEST_F(EventFormFixture, DuplicateChecksAreCaseSensitiveAndOffWhileEditing)
{
    open(MakeEvent(Critical, 6301, "", 38.85, -77.04, -5));
    describe("take-off");
    ok();
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.Description.text(), "take-off");
    EXPECT_EQ(app.EventsChanged, VbTrue);

    // Editing the waypoint onto the take-off's minute and name is allowed.
    open(app.ActiveEvents[2], true);
    typeDate("03/02/2026");
    typeTime("11:19");
    form->ChangeDT();
    describe("Take-off");
    ok();
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 5000);
}

TEST_F(EventFormFixture, UnchangedEventsCountAsCanceled)
{
    // A waypoint with daylight-saving time after it: the sign travels
    // through the box.
    app.ActiveEvents[2].EventType = -Waypoint;
    open(app.ActiveEvents[2], true);
    EXPECT_TRUE(child<QCheckBox>("chkDST")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkDST")->isEnabled());
    ok();
    EXPECT_TRUE(form->Canceled);
    EXPECT_EQ(app.EventsChanged, VbFalse);
    EXPECT_EQ(app.CurrentEvent.EventType, -Waypoint);

    // A critical event handed in negative is stored without its sign.
    open(MakeEvent(-Critical, 6301, "Nap", 38.85, -77.04, -5), true);
    ok();
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.EventType, Critical);
}

TEST_F(EventFormFixture, ExistingDrugAndTimeZoneChangeEventsShowAndKeepTheirValues)
{
    EventRecord dose = MakeEvent(DrugAdministration, 5500, "Coffee", 38.85, -77.04, -5);
    dose.DrugText = "2";
    dose.Dose = 1.5f;
    open(dose, true);
    EXPECT_TRUE(child<QWidget>("fDrug")->isVisibleTo(form.get()));
    EXPECT_TRUE(child<QRadioButton>("Drug_2")->isChecked());
    EXPECT_EQ(child<QLineEdit>("DrugDose")->text(), "1.5");
    EXPECT_EQ(label("Units"), "cups");
    ok();
    EXPECT_TRUE(form->Canceled) << "confirmed unchanged";

    open(dose, true);
    child<QRadioButton>("Drug_3")->click();
    EXPECT_EQ(label("Units"), "drinks");
    child<QLineEdit>("DrugDose")->setText("2");
    ok();
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(DrugIndex(app.CurrentEvent.DrugText.text()), 3);
    EXPECT_FLOAT_EQ(app.CurrentEvent.Dose, 2);

    open(dose, true);
    child<QLineEdit>("DrugDose")->setText("0");
    ui.expectMessage("Parameter error");
    ok();
    EXPECT_TRUE(focused("DrugDose"));

    EventRecord change = MakeEvent(TimeZoneChange, 5500, "Shift", 38.85, -77.04, -3);
    open(change, true);
    EXPECT_TRUE(child<QWidget>("fTZC")->isVisibleTo(form.get()));
    EXPECT_EQ(child<QLineEdit>("PDelta")->text(), "-3");
    ok();
    EXPECT_TRUE(form->Canceled) << "-3 round trip";
    EXPECT_FLOAT_EQ(app.CurrentEvent.ZuluDelta, -3);
}

TEST_F(EventFormFixture, TimeZoneChangeIsTestedForZeroRangeAndWholeHours)
{
    const struct
    {
        const char *text;
        int messages;
    } cases[] = {{"12.5", 2}, {"0.5", 1}, {"0", 1}, {"abc", 1}, {"-11", 0}, {"4", 0}};
    for (const auto &c : cases) {
        open(MakeEvent(TimeZoneChange, 5500, "Shift", 38.85, -77.04, -3), true);
        child<QLineEdit>("PDelta")->setText(c.text);
        for (int i = 0; i < c.messages; ++i)
            ui.expectMessage("Parameter error");
        const std::size_t before = ui.prompts.size();
        ok();
        EXPECT_EQ(ui.prompts.size() - before, static_cast<std::size_t>(c.messages)) << c.text;
        EXPECT_EQ(form->isVisible(), c.messages > 0) << c.text;
        if (c.messages == 0)
            EXPECT_FLOAT_EQ(app.CurrentEvent.ZuluDelta, static_cast<float>(Val(c.text)));
        else
            EXPECT_TRUE(focused("PDelta"));
    }
}

TEST_F(EventFormFixture, UnreadableEntriesKeepTheEvent)
{
    open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5));
    // Left with a text that does not read: a beep, the event keeps its
    // minute, and the text stays as typed for mending.
    form->EventTime_GotFocus();
    typeTime("25:99");
    form->EventTime_LostFocus();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
    EXPECT_EQ(time(), "25:99");
    typeTime("09:00");
    form->EventTime_LostFocus();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
    const double lat = app.CurrentEvent.Lat;

    typeDate("tomorrow");
    form->EventDate_LostFocus();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
    EXPECT_EQ(date(), "tomorrow");
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, lat) << "the event stays where it was on the track";
    typeDate("03/03/2026");
    form->EventDate_LostFocus();

    // Enter tests the time first: 7:30 is not five characters.
    typeTime("7:30");
    ui.expectMessage("7:30 is NOT a valid time");
    form->EventTime_Click();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
    // Leaving the box converts it without that test.
    form->EventTime_LostFocus();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 4321 + 1440 + 450);
}

TEST_F(EventFormFixture, EntriesOutsideTheScheduleAreHeldAtItsEnds)
{
    open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5));
    const int beeps = ui.beeps;
    typeDate("03/05/2026");
    typeTime("00:01");
    form->ChangeDT();
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, MaxE);
    EXPECT_EQ(date(), "03/04/2026");
    EXPECT_EQ(time(), "23:59");
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, 48.85) << "placed on the track at the last minute";

    typeDate("02/20/2026");
    typeTime("10:00");
    form->ChangeDT();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 1);
    EXPECT_EQ(ui.beeps, beeps + 1) << "an earlier entry holds at 1 without a beep";
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, 38.85) << "before the track: home";

    // However far away the date lies.
    const struct
    {
        const char *date;
        std::int32_t minute;
        int beeps;
        const char *shown;
    } far[] = {
        {"01/01/2500", MaxE, 1, "03/04/2026"},
        {"01/01/9999", MaxE, 1, "03/04/2026"},
        {"01/01/0100", 1, 0, "02/27/2026"},
    };
    for (const auto &c : far) {
        open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5));
        const int before = ui.beeps;
        typeDate(c.date);
        typeTime("10:00");
        form->ChangeDT();
        EXPECT_EQ(app.CurrentEvent.MinuteIndex, c.minute) << c.date;
        EXPECT_EQ(ui.beeps - before, c.beeps) << c.date;
        EXPECT_EQ(date().toStdString(), c.shown) << c.date;
    }
}

TEST_F(EventFormFixture, DaylightSavingBoxMovesTheLocalTextNotTheEvent)
{
    // A waypoint in a zone three hours east of base (E - H = 3), entered in
    // local time.
    app.TimeBase = 1;
    open(MakeEvent(Waypoint, 6301, "Azores", 30, -30, -2), true);
    EXPECT_EQ(time(), "12:00");
    child<QCheckBox>("chkDST")->click();
    EXPECT_EQ(time(), "13:00+");
    EXPECT_EQ(date(), "03/03/2026+");
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
    EXPECT_EQ(label("lTime"), "13:00+");
    EXPECT_EQ(label("bTime"), "09:00");
    EXPECT_NE(app.ActiveStatus[6301] & Flag::DST, 0);
    form->ChangeDT();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301) << "the next conversion takes the hour off again";

    // Across midnight the date moves too.
    typeDate("03/04/2026+");
    typeTime("00:30+");
    form->ChangeDT();
    const std::int32_t late = app.CurrentEvent.MinuteIndex;
    EXPECT_EQ(late, 4321 + 1440 + 20 * 60 + 30);
    child<QCheckBox>("chkDST")->click();
    EXPECT_EQ(time(), "23:30");
    EXPECT_EQ(date(), "03/03/2026");
    EXPECT_EQ(app.ActiveStatus[late] & Flag::DST, 0);
    form->ChangeDT();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, late);
    child<QCheckBox>("chkDST")->click();
    EXPECT_EQ(time(), "00:30+");
    EXPECT_EQ(date(), "03/04/2026+");

    ok();
    EXPECT_EQ(app.CurrentEvent.EventType, -Waypoint);
}

TEST_F(EventFormFixture, DaylightSavingBoxLeavesZuluAndBaseTextsAlone)
{
    app.TimeBase = 2;
    open(MakeEvent(Waypoint, 6936 - 600, "Ship", 30, -30, -2), true);
    typeDate("03/03/2026z");
    typeTime("14:35z");
    form->ChangeDT();
    const std::int32_t m = app.CurrentEvent.MinuteIndex;
    child<QCheckBox>("chkDST")->click();
    EXPECT_EQ(time(), "14:35z");
    form->ChangeDT();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, m);
    child<QCheckBox>("chkDST")->click();
    EXPECT_EQ(time(), "14:35z");

    // Switching the entry clock never moves the event either.
    combo("cboAdjust")->setCurrentIndex(0);
    form->cboAdjust_Click(0);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, m);
    EXPECT_EQ(time(), label("bTime"));
    form->ChangeDT();
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, m);
}

TEST_F(EventFormFixture, OnlyWaypointsMarkDaylightSavingTime)
{
    // Define event at a cursor under daylight-saving time: Critical, box
    // ticked but disabled; converting marks no minute.
    open(MakeEvent(-Critical, 6301, "", 38.85, -77.04, -5));
    EXPECT_TRUE(child<QCheckBox>("chkDST")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkDST")->isEnabled());
    typeTime("10:00");
    form->ChangeDT();
    EXPECT_EQ(app.ActiveStatus[app.CurrentEvent.MinuteIndex] & Flag::DST, 0);
}

TEST_F(EventFormFixture, KindsMoveTheEventOntoTheTrack)
{
    // A waypoint keeps its place; choosing Critical puts it on the track.
    open(MakeEvent(Waypoint, 6301, "Somewhere", 10, 20, 3), true);
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, 10);
    EXPECT_TRUE(child<QPushButton>("cmdLocation")->isEnabled());
    child<QRadioButton>("eType_2")->click();
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, 48.85);
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lon, 2.35);
    EXPECT_FALSE(child<QPushButton>("cmdLocation")->isEnabled());
    EXPECT_EQ(label("lblLat_0"), "48");
}

TEST_F(EventFormFixture, UnknownPlaceTakesAnEarlierEventsZone)
{
    LocationRecord unknown;
    unknown.Name = "Unknown reef";
    unknown.Code = "UNK";
    unknown.Lat = 10;
    unknown.Lon = 20;
    unknown.ZuluDelta = 0;
    app.CityTable = {unknown};
    app.CityCount = 1;
    app.ActiveEvents[1] = MakeEvent(Waypoint, 5000, "Reef", 10, 20, 4);

    open(MakeEvent(Waypoint, 6500, "", 10, 20, 0));
    EXPECT_EQ(label("lblZDelta"), "4");
    EXPECT_FALSE(child<QLabel>("lblEstimated")->isVisibleTo(form.get()));

    open(MakeEvent(Waypoint, 6500, "", 10.01, 20, 0));
    EXPECT_TRUE(child<QLabel>("lblEstimated")->isVisibleTo(form.get()));
}

TEST_F(EventFormFixture, TypingReplacesThePromptAndEnterMovesToTheKinds)
{
    open(MakeEvent(Critical, 6301, "", 38.85, -77.04, -5));
    QLineEdit *description = child<QLineEdit>("Description");
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(description, &a);
    EXPECT_EQ(description->text(), "a");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(description, &enter);
    EXPECT_TRUE(focused("eType_2"));
    EXPECT_EQ(description->text(), "a");
}

TEST_F(EventFormFixture, EditLocationNamesTheEventAfterItsPlace)
{
    LocationRecord paris;
    paris.Name = "PARIS";
    paris.Code = "PAR";
    paris.Lat = 48.85;
    paris.Lon = 2.35;
    paris.ZuluDelta = 1;
    app.CityTable = {paris};
    app.CityCount = 1;
    open(MakeEvent(Waypoint, 6301, "Stop", 48.85, 2.35, 1), true);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmLocation" && w->isVisible()) {
                seen = true;
                w->findChild<QPushButton *>("cmdCancel")->click();
            }
    });
    child<QPushButton>("cmdLocation")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(child<QLineEdit>("Description")->text(), "PARIS - PAR");
    EXPECT_DOUBLE_EQ(app.CurrentEvent.Lat, 48.85);
    EXPECT_EQ(app.CurrentEvent.LocCode.text(), "PAR");
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 6301);
}

// A waypoint moved to a place the location tables know takes that place's
// zulu delta, not the one it had before: shown in the location dialog, in
// the event dialog and stored by OK.
TEST_F(EventFormFixture, EditLocationToAKnownPlaceTakesItsZone)
{
    LocationRecord washington;
    washington.Name = "WASHINGTON";
    washington.Code = "WAS";
    washington.Lat = 38.9;
    washington.Lon = -77.05;
    washington.ZuluDelta = -5;
    // As cities.txt has it: LONDON,LHR,5128N,00027W,0.
    LocationRecord london;
    london.Name = "LONDON";
    london.Code = "LHR";
    london.Lat = 51 + 28 / 60.0;
    london.Lon = -(27 / 60.0);
    london.ZuluDelta = 0;
    app.CityTable = {washington, london};
    app.CityCount = 2;
    open(MakeEvent(Waypoint, 6301, "Stop", 38.85, -77.04, -5), true);
    ASSERT_EQ(label("lblZDelta"), "-5");

    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmLocation" && w->isVisible()) {
                const std::pair<const char *, const char *> typing[] = {
                    {"tLat_0", "51"}, {"tLat_1", "28"}, {"tLon_0", "0"}, {"tLon_1", "27"}};
                for (const auto &[name, text] : typing)
                    w->findChild<QLineEdit *>(name)->setText(text);
                shown = w->findChild<QLineEdit *>("tZuluDelta")->text();
                w->findChild<QPushButton *>("cmdOK")->click();
            }
    });
    child<QPushButton>("cmdLocation")->click();
    EXPECT_EQ(shown, "0") << "the location dialog's zulu delta box";
    EXPECT_EQ(label("lblName"), "LONDON - LHR");
    EXPECT_EQ(label("lblZDelta"), "0");
    ok();
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.LocCode.text(), "LHR");
    EXPECT_NEAR(app.CurrentEvent.Lat, 51 + 28 / 60.0, 1e-5);
    EXPECT_FLOAT_EQ(app.CurrentEvent.ZuluDelta, 0);
}

TEST_F(EventFormFixture, TypedEntriesFollowTheRulesWhicheverWayTheyAreLeft)
{
    // The event: 6301 = 03/03/2026 09:00 base; MaxE 8640 = 03/04 23:59.
    enum class Leave { Tab, Enter, Ok };
    const struct
    {
        const char *box;
        const char *text;
        Leave leave;
        std::int32_t minute;
        int beeps;
        const char *message; // the message shown, if any
        bool stays;          // the dialog is still open afterwards
        const char *shown;   // the box's text afterwards
    } cases[] = {
        // Past the schedule's end: a beep, the event held at its last minute.
        {"EventDate", "03/10/2026", Leave::Tab, MaxE, 1, nullptr, true, "03/04/2026"},
        {"EventDate", "03/10/2026", Leave::Enter, MaxE, 1, nullptr, true, "03/04/2026"},
        {"EventDate", "03/10/2026", Leave::Ok, MaxE, 1, nullptr, false, "03/04/2026"},
        // Not a time, left with Tab: a beep, the event keeps its minute, the
        // text stays and the focus goes back to it.
        {"EventTime", "25:99", Leave::Tab, 6301, 1, nullptr, true, "25:99"},
        // ... and OK, pressed straight from the box, refuses it in Enter's
        // words.
        {"EventTime", "25:99", Leave::Ok, 6301, 1, "25:99 is NOT a valid time", true, "25:99"},
        {"EventTime", "24:00", Leave::Ok, 6301, 1, "24:00 is NOT a valid time", true, "24:00"},
        {"EventTime", "12:60", Leave::Ok, 6301, 1, "12:60 is NOT a valid time", true, "12:60"},
        {"EventTime", "24:00", Leave::Enter, 6301, 1, "24:00 is NOT a valid time", true, "24:00"},
        {"EventTime", "abc", Leave::Ok, 6301, 1, "abc is NOT a valid time", true, "abc"},
        // Enter tests the time first (a beep and its message); leaving the
        // box does not.
        {"EventTime", "7:30", Leave::Enter, 6301, 1, "7:30 is NOT a valid time", true, "7:30"},
        {"EventTime", "7:30", Leave::Tab, 4321 + 1440 + 450, 0, nullptr, true, "7:30"},
        // A date that does not read, however it is confirmed.
        {"EventDate", "13/45/2026", Leave::Ok, 6301, 1, "13/45/2026 is NOT a valid date", true,
         "13/45/2026"},
        {"EventDate", "13/45/2026", Leave::Enter, 6301, 1, "13/45/2026 is NOT a valid date", true,
         "13/45/2026"},
        {"EventDate", "13/45/2026", Leave::Tab, 6301, 1, nullptr, true, "13/45/2026"},
        // A date-time in the date box: the date is at fault.
        {"EventDate", "03/05/2024 07:00", Leave::Ok, 6301, 1,
         "03/05/2024 07:00 is NOT a valid date", true, "03/05/2024 07:00"},
        {"EventDate", "2024-03-05T10:00", Leave::Enter, 6301, 1,
         "2024-03-05T10:00 is NOT a valid date", true, "2024-03-05T10:00"},
        // A box of blanks is refused as an empty one, however it is left.
        {"EventDate", "   ", Leave::Ok, 6301, 0, "The event must have a Date", true, "   "},
        {"EventDate", "   ", Leave::Enter, 6301, 0, "The event must have a Date", true, "   "},
        {"EventDate", "   ", Leave::Tab, 6301, 1, nullptr, true, "   "},
        {"EventTime", "   ", Leave::Ok, 6301, 0, "The event must have a Time", true, "   "},
        {"EventTime", "   ", Leave::Tab, 6301, 1, nullptr, true, "   "},
        // A date in the schedule, straight to OK.
        {"EventDate", "03/04/2026", Leave::Ok, 6301 + 1440, 0, nullptr, false, "03/04/2026"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text + ", left with " +
                     (c.leave == Leave::Tab     ? "Tab"
                      : c.leave == Leave::Enter ? "Enter"
                                                : "OK"));
        open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5), true);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        const int beeps = ui.beeps;
        // "abc" holds no digit: the time's test first says so.
        if (std::string(c.text) == "abc")
            ui.expectMessage("Invalid time");
        if (c.message)
            ui.expectMessage(c.message);
        QComboBox *box = combo(c.box);
        test::typeInto(box, c.text);
        switch (c.leave) {
        case Leave::Tab:
            QTest::keyClick(box, Qt::Key_Tab);
            break;
        case Leave::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Leave::Ok:
            QTest::mouseClick(child<QPushButton>("cmdEventOK"), Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
        EXPECT_TRUE(ui.allAnswered());
        EXPECT_EQ(app.CurrentEvent.MinuteIndex, c.minute);
        EXPECT_EQ(ui.beeps - beeps, c.beeps);
        EXPECT_EQ(form->isVisible(), c.stays);
        EXPECT_EQ(box->currentText().toStdString(), c.shown);
        if (c.stays && c.minute == 6301) {
            // Refused: the text waits in its box, selected, for mending.
            EXPECT_TRUE(focused(c.box));
            EXPECT_EQ(box->lineEdit()->selectedText().toStdString(), c.shown);
        }
    }
    // A refused OK stays refused until the text is mended: the event is
    // never stored at a time the planner did not type.
    open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5), true);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    test::typeInto(combo("EventTime"), "25:99");
    for (int i = 0; i < 2; ++i) {
        ui.expectMessage("25:99 is NOT a valid time");
        QTest::mouseClick(child<QPushButton>("cmdEventOK"), Qt::LeftButton);
        EXPECT_TRUE(ui.allAnswered());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(time(), "25:99");
    }
    test::typeInto(combo("EventTime"), "10:15");
    QTest::mouseClick(child<QPushButton>("cmdEventOK"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 4321 + 1440 + 615);
}

TEST_F(EventFormFixture, AClickOnOkThatTakesATypedTimeIsNotLost)
{
    // The press on OK takes the focus from the time box, whose text is then
    // converted; the click's release is already queued meanwhile. It must
    // reach OK after the press, so that OK still stores the event.
    open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5), true);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QComboBox *box = combo("EventTime");
    test::typeInto(box, "11:30");
    auto *ok = child<QPushButton>("cmdEventOK");
    bool released = false;
    ui.queuedInput = [&] {
        released = true;
        QTest::mouseRelease(ok, Qt::LeftButton);
    };
    QTest::mousePress(ok, Qt::LeftButton);
    if (!released) {
        ui.queuedInput = nullptr;
        QTest::mouseRelease(ok, Qt::LeftButton);
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.MinuteIndex, 4321 + 1440 + 690);
}

TEST_F(EventFormFixture, CancelAndEscapeCancel)
{
    open(MakeEvent(Critical, 6301, "Nap", 38.85, -77.04, -5));
    describe("Changed");
    form->reject();
    EXPECT_TRUE(form->Canceled);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Activated);
}

// ---- texts the schedule file keeps ----------------------------------------------

TEST_F(EventFormFixture, FiftyTwoByteLettersAreKeptWhole)
{
    openBlank();
    const std::string typed = "a" + times("\xC3\xA9", 49); // "a" and 49 "é"
    typeKeys(typed);
    ASSERT_EQ(child<QLineEdit>("Description")->text().toStdString(), typed)
        << "the box takes all 50";
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.Description.text(), typed);
}

TEST_F(EventFormFixture, ACharacterTheScheduleFileCannotKeepIsRefusedInWords)
{
    openBlank();
    const struct
    {
        const char *typed;
        const char *character;
    } cases[] = {
        {"Przyjazd \xC5\x82odzi\xC4\x85", "\xC5\x82"}, // ł
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5"},  // 日本
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        child<QLineEdit>("Description")->setFocus();
        child<QLineEdit>("Description")->selectAll();
        typeKeys(c.typed);
        ui.expectMessage(std::string("The character \"") + c.character +
                         "\" cannot be kept in a schedule file: use letters of Western European "
                         "languages only.");
        const int beeps = ui.beeps;
        ok();
        EXPECT_EQ(ui.beeps, beeps + 1);
        ASSERT_FALSE(ui.prompts.empty());
        EXPECT_EQ(ui.prompts.back().title, "QUAV");
        EXPECT_EQ(ui.prompts.back().icon, Icon::Exclamation);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->focusWidget(), child<QLineEdit>("Description"));
        EXPECT_EQ(child<QLineEdit>("Description")->text(), QString::fromUtf8(c.typed))
            << "the text stays to mend";
        EXPECT_EQ(app.CurrentEvent.Description.text(), "") << "nothing stored";
        EXPECT_EQ(app.EventsChanged, VbFalse);
    }
    // Mended, it is taken.
    child<QLineEdit>("Description")
        ->setText(QString::fromUtf8("Przyjazd \xC3\xA0 L\xC3\xB3"
                                    "dz"));
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(app.CurrentEvent.Description.text(), "Przyjazd \xC3\xA0 L\xC3\xB3"
                                                   "dz");
}

// An event's description from a file is its own text, whatever its
// letters: OK takes it as shown and with typing around it; only a typed
// character the schedule file cannot keep is refused, named readably.
TEST_F(EventFormFixture, ADescriptionFromAFileIsTakenAndOnlyTypedLettersRefused)
{
    const std::string odprawa = "Odprawa w \xC5\x81odzi";
    open(MakeEvent(Critical, 6301, odprawa.c_str(), 38.85, -77.04, -5), true);
    EXPECT_EQ(child<QLineEdit>("Description")->text().toStdString(), odprawa);
    const std::size_t prompts = ui.prompts.size();
    ok();
    EXPECT_FALSE(form->isVisible()) << "taken as shown";
    EXPECT_EQ(ui.prompts.size(), prompts);
    EXPECT_EQ(app.CurrentEvent.Description.text(), odprawa);

    open(MakeEvent(Critical, 6301, odprawa.c_str(), 38.85, -77.04, -5), true);
    const struct
    {
        std::string typed;
        std::string named;
    } refused[] = {
        {odprawa + " \xC5\x82", "\"\xC5\x82\""}, // ł typed
        {odprawa + " \xCC\x81", "U+0301"},       // an accent on a blank
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.named);
        describe(QString::fromStdString(c.typed));
        ui.expectMessage("The character " + c.named +
                         " cannot be kept in a schedule file: use letters of Western European "
                         "languages only.");
        ok();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(focused("Description"));
    }
    describe(QString::fromStdString(odprawa + " Cafe\xCC\x81"));
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(app.CurrentEvent.Description.text(), odprawa + " Caf\xC3\xA9")
        << "typed around it, e and its accent composed";
}

TEST_F(EventFormFixture, ALetterTypedWithASeparateAccentIsTheAccentedLetter)
{
    openBlank();
    typeKeys("Cafe\xCC\x81");
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(app.CurrentEvent.Description.text(), "Caf\xC3\xA9");

    openBlank();
    typeKeys("\xCC\x81");
    ui.expectMessage("The character U+0301 cannot be kept in a schedule file: use letters of "
                     "Western European languages only.");
    ok();
    EXPECT_TRUE(form->isVisible());
}

// A description from a file (an XML schedule, a name an older system wrote
// in its 8-bit code page) is shown and kept whole: the box counts
// characters, and OK without a change keeps the event as it was.
TEST_F(EventFormFixture, ADescriptionOfAnyLettersStaysWholeThroughAnUnchangedOK)
{
    const struct
    {
        std::string stored; // as the event record was given it
        std::string shown;  // the text, as the box shows it and OK keeps it
    } cases[] = {
        {CrewText(), CrewText()},
        {times(Rocket, 50), times(Rocket, 50)},
        {"Caf\xE9 au lait", "Caf\xC3\xA9 au lait"}, // a byte of the 8-bit code page
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        open(MakeEvent(Critical, 6301, c.stored.c_str(), 38.85, -77.04, -5), true);
        EXPECT_EQ(child<QLineEdit>("Description")->text().toStdString(), c.shown);
        const std::size_t prompts = ui.prompts.size();
        ok();
        EXPECT_FALSE(form->isVisible()) << "OK refused the event's own description";
        EXPECT_EQ(ui.prompts.size(), prompts) << "OK said something";
        EXPECT_TRUE(form->Canceled) << "the event counts as changed";
        EXPECT_EQ(app.CurrentEvent.Description.text(), c.shown);
    }
}

// Fifty characters fit, whatever their plane: a description of 49 letters
// beyond the plane from a file takes a fiftieth typed letter, and no more.
TEST_F(EventFormFixture, TheDescriptionHoldsFiftyCharactersOfAnyPlane)
{
    open(MakeEvent(Critical, 6301, times(Rocket, 49).c_str(), 38.85, -77.04, -5), true);
    ASSERT_NO_FATAL_FAILURE(test::typeBeyondTheFiftiethCharacter(child<QLineEdit>("Description")));
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(app.CurrentEvent.Description.text(), times(Rocket, 49) + "\xC3\xA9");
}

} // namespace
} // namespace quav
