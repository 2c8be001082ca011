// Zones typed in the location dialog as a user types them, at a position no
// table knows (10 N 20 E), and taken into a waypoint, into a schedule's home
// location and into an import. Each schedule is saved and opened again: the
// zone reads back as the hours typed, or the dialog refuses it in words and
// nothing is made of it. A zone typed before the position is moved stays.

#include "core/Convert.h"
#include "frame/EventCommands.h"
#include "frame/MainWindowFixture.h"
#include "frame/ScheduleCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "support/core/ZoneWords.h"
#include "support/gui/ShownDialogs.h"
#include "view/EventPanel.h"
#include "view/ScheduleWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace quav {
namespace {

using test::closeWith;
using test::dialogUp;
using test::in;
using test::shownDialog;
using test::up;
using test::ZoneTakes;
using test::ZoneWritten;

const std::string OutOfRange = "cannot be used: " + ZoneTakes + ".";
const std::string NoNumber = "is not a number of hours: " + ZoneWritten;
const std::string ThreeDecimals = "has more than two decimals: " + ZoneWritten;

struct Zone
{
    const char *typed;
    double hours;    // as read back
    std::string why; // for a refused zone; empty when it is kept
    bool kept() const { return why.empty(); }
    std::string refusal() const
    {
        return *typed ? std::string("Zulu Delta (hours) \"") + typed + "\" " + why
                      : "Zulu Delta (hours) is empty: " + ZoneWritten;
    }
};

const Zone Zones[] = {
    {"0.3", 0, OutOfRange},
    {"-0.25", 0, OutOfRange},
    {"-0.49", 0, OutOfRange},
    {"14.5", 0, OutOfRange},
    {"-20", 0, OutOfRange},
    {"abc", 0, NoNumber},
    {"5,5", 0, NoNumber},
    {"", 0, "empty"},
    {"5.125", 0, ThreeDecimals},
    {"5.555", 0, ThreeDecimals},
    {"0.5", 0.5, ""},
    {"5.5", 5.5, ""},
    {"5.55", 5.55, ""},
    {"5.75", 5.75, ""},
    {"-9.5", -9.5, ""},
    {"14", 14, ""},
    {"-14", -14, ""},
    {"0", 0, ""},
};

// The location dialog, once it is up; nullptr (a failure, every modal
// dialog closed) when it is not.
QWidget *locationDialog()
{
    QWidget *d = shownDialog("frmLocation");
    up(d, "the location dialog");
    return d;
}

// OK in the location dialog; a zone it refuses is cancelled. Whether OK
// closed it.
bool pressOK(QWidget *d)
{
    if (auto *ok = in<QPushButton>(d, "cmdOK"))
        ok->click();
    const bool accepted = !d->isVisible();
    if (!accepted)
        if (auto *cancel = in<QPushButton>(d, "cmdCancel"))
            cancel->click();
    return accepted;
}

// Inside the location dialog: the position 10 N 20 E, then the zone, then OK; a
// zone the dialog refuses is cancelled. Records whether OK closed it.
void answerLocation(const char *typed, bool &accepted)
{
    QWidget *d = locationDialog();
    if (!d)
        return;
    const std::pair<const char *, const char *> position[] = {
        {"tLat_0", "10"}, {"tLat_1", "0"}, {"tLon_0", "20"}, {"tLon_1", "0"}};
    for (const auto &[box, text] : position)
        if (auto *b = in<QLineEdit>(d, box))
            b->setText(text);
    if (auto *b = in<QLineEdit>(d, "tZuluDelta"))
        b->setText(typed);
    accepted = pressOK(d);
}

// Inside the location dialog at 0 N 0 E, where no table knows a place: the
// hemisphere E, the zone typed key by key (none when `typed` is null), then
// the longitude's degrees typed as 150 and Tab pressed, then OK. Records the
// zone shown before OK.
void answerMovedLocation(const char *typed, std::string &shown, bool &accepted)
{
    QWidget *d = locationDialog();
    if (!d)
        return;
    for (const char *box : {"tLat_0", "tLat_1", "tLon_0", "tLon_1"})
        if (auto *b = in<QLineEdit>(d, box))
            b->setText("0");
    if (auto *ew = in<QComboBox>(d, "EW"))
        ew->setCurrentText("E");
    auto *zone = in<QLineEdit>(d, "tZuluDelta");
    auto *lon = in<QLineEdit>(d, "tLon_0");
    if (!zone || !lon)
        return;
    if (typed) {
        zone->setFocus();
        zone->selectAll();
        QTest::keyClicks(zone, typed);
    }
    lon->setFocus();
    lon->selectAll();
    QTest::keyClicks(lon, "150");
    QTest::keyClick(lon, Qt::Key_Tab);
    shown = zone->text().toStdString();
    accepted = pressOK(d);
}

// Inside the location dialog: the Bases list, the base whose item holds
// `base` picked from it, then OK.
void answerBase(const char *base, bool &accepted)
{
    QWidget *d = locationDialog();
    if (!d)
        return;
    if (auto *bases = in<QRadioButton>(d, "LocList_1"))
        bases->click();
    auto *list = in<QComboBox>(d, "LLList");
    const int index = list ? list->findText(base, Qt::MatchContains) : -1;
    if (index < 0) {
        ADD_FAILURE() << "no base " << base;
    } else {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    accepted = pressOK(d);
}

// Works the dialog `name` that the next command opens: `first` runs in it,
// then its Edit Location button opens the location dialog, where `answer`
// runs, and `button` or `cancel` closes it, as the location dialog took the
// zone or not.
void throughLocation(const char *name, const char *locationButton,
                     std::function<void(bool &)> answer, const char *button, const char *cancel,
                     bool &accepted, std::function<void(QWidget *)> first = {})
{
    QTimer::singleShot(0, [=, &accepted] {
        QWidget *d = dialogUp(name);
        if (!d)
            return;
        if (first)
            first(d);
        QTimer::singleShot(0, [answer, &accepted] { answer(accepted); });
        if (auto *b = in<QPushButton>(d, locationButton))
            b->click();
        closeWith(d, accepted ? button : cancel);
    });
}

// The location dialog answered with the zone typed at 10 N 20 E.
std::function<void(bool &)> typing(const char *typed)
{
    return [typed](bool &accepted) { answerLocation(typed, accepted); };
}

struct TypedZoneInMain : MainWindowFixture
{
    // The event and properties commands, wired as the program wires them.
    std::unique_ptr<QtEditorsHost> editors;
    std::unique_ptr<EventCommands> events;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        events = std::make_unique<EventCommands>(app, *main, *editors);
        ScheduleCommands::Install(*main);
    }
    void TearDown() override
    {
        closeAll();
        events.reset();
        editors.reset();
        MainWindowFixture::TearDown();
    }

    // The schedule saved at `path`, opened again in a window of its own.
    Schedule *reopened(Schedule *doc, const std::string &path)
    {
        doc->SchChanged = false;
        area()->setActiveSubWindow(subOf(doc));
        area()->closeActiveSubWindow();
        QApplication::processEvents();
        const std::size_t before = windows().size();
        app.PendingOpenFile = path;
        commands().mOpen_Click();
        EXPECT_EQ(windows().size(), before + 1) << path;
        return windows().size() == before + 1 ? windows().back() : nullptr;
    }

    // Edit > Events > Define Event for a waypoint at the cursor, whose
    // location `answer` gives.
    void defineWaypoint(std::function<void(bool &)> answer, bool &accepted)
    {
        throughLocation("EventForm", "cmdLocation", std::move(answer), "cmdEventOK",
                        "cmdEventCancel", accepted, [](QWidget *form) {
                            if (auto *kind = in<QRadioButton>(form, "eType_3"))
                                kind->click();
                        });
        QAction *define = main->item("mEvent");
        define->setEnabled(true);
        define->trigger();
        QApplication::processEvents();
    }

    // Edit > Edit/View Schedule Properties, the home location from `answer`.
    void editHome(std::function<void(bool &)> answer, bool &accepted)
    {
        throughLocation("SchedProperties", "cmdLocation", std::move(answer), "cmdSchedOK",
                        "cmdSchedCancel", accepted);
        EXPECT_TRUE(main->actions().run("mEditSchedProperties"));
        QApplication::processEvents();
    }

    // Edit > Edit/View Schedule Properties with only the description
    // changed, then OK; records the origin's place and zone as shown.
    void describe(const char *description, std::string &place, std::string &zone)
    {
        QTimer::singleShot(0, [&place, &zone, description] {
            QWidget *d = shownDialog("SchedProperties");
            if (!up(d, "Schedule Properties"))
                return;
            if (auto *l = in<QLabel>(d, "lblName"))
                place = l->text().toStdString();
            if (auto *l = in<QLabel>(d, "lblZDelta"))
                zone = l->text().toStdString();
            if (auto *b = in<QLineEdit>(d, "SchedDesc"))
                b->setText(description);
            closeWith(d, "cmdSchedOK");
        });
        EXPECT_TRUE(main->actions().run("mEditSchedProperties"));
        QApplication::processEvents();
    }

    // Edit > Events > Define Event, made a waypoint, described and
    // confirmed at the place the dialog proposes; records the place it names.
    void defineWaypointHere(std::string &place)
    {
        QTimer::singleShot(0, [&place] {
            QWidget *form = shownDialog("EventForm");
            if (!up(form, "the event dialog"))
                return;
            if (auto *kind = in<QRadioButton>(form, "eType_3"))
                kind->click();
            if (auto *l = in<QLabel>(form, "lblName"))
                place = l->text().toStdString();
            if (auto *d = in<QLineEdit>(form, "Description"))
                d->setText("back home");
            closeWith(form, "cmdEventOK");
        });
        QAction *define = main->item("mEvent");
        define->setEnabled(true);
        define->trigger();
        QApplication::processEvents();
    }

    // A recording of a few minutes named `name` dropped on the main window,
    // imported at the location `answer` gives; returns its .qsc.
    std::string importAt(const std::string &name, std::function<void(bool &)> answer,
                         bool &accepted)
    {
        const std::string file = dir.file("work/" + name + ".ebe");
        test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
        throughLocation("Import", "cmdChangeLocation", std::move(answer), "cmdImportOK",
                        "cmdImportCancel", accepted);
        main->dropFile(file);
        QApplication::processEvents();
        return dir.file("work/" + name + ".qsc");
    }

    // Hours between two clocks of minute m of a schedule.
    double localAhead(Schedule &s, std::int32_t m)
    {
        s.EpochToDate(m);
        return (app.LocalDateTime - app.BaseDateTime) * 24;
    }
    double zuluBehind(Schedule &s, std::int32_t m)
    {
        s.EpochToDate(m);
        return (app.BaseDateTime - app.ZuluDateTime) * 24;
    }
};

TEST_F(TypedZoneInMain, AWaypointsZoneReadsBackAsTypedOrIsRefusedInWords)
{
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        Schedule *doc = newSchedule(("waypoint" + std::to_string(++n)).c_str(), "3");
        ASSERT_NE(doc, nullptr);
        const double home = doc->ZDelta;
        const std::int32_t at = FirstMinute + 720;
        app.CursorMinute = at;
        if (!z.kept())
            ui.expectMessage(z.refusal());
        bool accepted = false;
        defineWaypoint(typing(z.typed), accepted);
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept());
        if (!z.kept()) {
            EXPECT_EQ(doc->Header.EventCount, 0) << "nothing is made of a refused zone";
            continue;
        }
        ASSERT_EQ(doc->Header.EventCount, 1);

        Schedule *again = reopened(doc, saveAs(doc, "waypoint" + std::to_string(n) + ".qsc"));
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->Header.EventCount, 1);
        const EventRecord &e = again->Events[1];
        EXPECT_EQ(e.MinuteIndex, at);
        EXPECT_NEAR(Schedule::ZuluHours(e.ZuluDelta), z.hours, 1e-6);
        // Local time there is the waypoint's zone less the home zone ahead.
        EXPECT_NEAR(localAhead(*again, at), z.hours - home, 1e-6);
    }
}

TEST_F(TypedZoneInMain, AHomeZoneReadsBackAsTypedOrIsRefusedInWords)
{
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        Schedule *doc = newSchedule(("home" + std::to_string(++n)).c_str(), "3");
        ASSERT_NE(doc, nullptr);
        const std::int16_t homeBefore = doc->Header.ZuluDelta;
        if (!z.kept())
            ui.expectMessage(z.refusal());
        bool accepted = false;
        editHome(typing(z.typed), accepted);
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept());
        if (!z.kept()) {
            EXPECT_EQ(doc->Header.ZuluDelta, homeBefore) << "the home zone stays";
            continue;
        }

        Schedule *again = reopened(doc, saveAs(doc, "home" + std::to_string(n) + ".qsc"));
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->ZDelta, z.hours, 1e-6);
        EXPECT_NEAR(Schedule::ZuluHours(again->Header.ZuluDelta), z.hours, 1e-6);
        EXPECT_NEAR(zuluBehind(*again, FirstMinute), z.hours, 1e-6);
    }
}

TEST_F(TypedZoneInMain, AnImportsZoneReadsBackAsTypedOrIsRefusedInWords)
{
    app.ImportSmooth = false;
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        if (!z.kept())
            ui.expectMessage(z.refusal());
        bool accepted = false;
        const std::size_t before = windows().size();
        const std::string qsc = importAt("night" + std::to_string(++n), typing(z.typed), accepted);
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept());
        if (!z.kept()) {
            EXPECT_EQ(windows().size(), before) << "nothing is imported";
            EXPECT_FALSE(fs::exists(qsc));
            continue;
        }
        ASSERT_EQ(windows().size(), before + 1);
        Schedule *again = reopened(windows().back(), qsc);
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->ZDelta, z.hours, 1e-6);
        EXPECT_NEAR(Schedule::ZuluHours(again->Header.ZuluDelta), z.hours, 1e-6);
    }
}

// At 150 E no table knows a place: a zone typed before the longitude was
// moved there stays; without one the dialog proposes the longitude's 10
// hours, not the zone of the record it opened with.
TEST_F(TypedZoneInMain, AZoneTypedBeforeThePositionIsMovedStays)
{
    app.ImportSmooth = false;
    const struct
    {
        const char *typed;
        const char *shown;
        double hours;
    } cases[] = {{"-9.5", "-9.5", -9.5}, {"5.5", "5.5", 5.5}, {nullptr, "10.0", 10}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "no zone typed");
        ++n;
        std::string shown;
        const auto answer = [&c, &shown](bool &accepted) {
            answerMovedLocation(c.typed, shown, accepted);
        };

        // A waypoint.
        Schedule *doc = newSchedule(("moved" + std::to_string(n)).c_str(), "3");
        ASSERT_NE(doc, nullptr);
        const std::int32_t at = FirstMinute + 720;
        app.CursorMinute = at;
        bool accepted = false;
        defineWaypoint(answer, accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(doc->Header.EventCount, 1);
        Schedule *again = reopened(doc, saveAs(doc, "moved" + std::to_string(n) + ".qsc"));
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->Header.EventCount, 1);
        EXPECT_NEAR(again->Events[1].Lon, 150, 1e-6);
        EXPECT_NEAR(Schedule::ZuluHours(again->Events[1].ZuluDelta), c.hours, 1e-6);

        // The home location.
        shown.clear();
        editHome(answer, accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(shown, c.shown);
        again = reopened(again, saveAs(again, "moved" + std::to_string(n) + "b.qsc"));
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->Header.Lon, 150, 1e-6);
        EXPECT_NEAR(again->ZDelta, c.hours, 1e-6);

        // An import.
        shown.clear();
        const std::size_t before = windows().size();
        const std::string qsc = importAt("movednight" + std::to_string(n), answer, accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(windows().size(), before + 1);
        again = reopened(windows().back(), qsc);
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->Header.Lon, 150, 1e-6);
        EXPECT_NEAR(again->ZDelta, c.hours, 1e-6);
        ASSERT_TRUE(ui.allAnswered());
    }
}

// A base looked up for a waypoint (picked in its location dialog, or named
// when its marker is clicked) leaves its code in the shared location record.
// Neither the schedule's origin nor a new event is named by that code: home
// stays in its own zone through Schedule Properties, a save and an opening.
TEST_F(TypedZoneInMain, ABaseLookedUpForAWaypointLeavesHomeAndNewEventsAlone)
{
    // Home at 10 N 20 E, where no table knows a place, in zone -7.
    Schedule *doc = newSchedule("night_shifts", "3");
    ASSERT_NE(doc, nullptr);
    bool accepted = false;
    editHome(typing("-7"), accepted);
    ASSERT_TRUE(accepted);
    doc = reopened(doc, saveAs(doc, "night_shifts.qsc"));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->Header.ZuluDelta, -7);

    // A waypoint at SCOTT AFB (zone -6) on the second day.
    const std::int32_t atScott = FirstMinute + 1440 + 720;
    app.CursorMinute = atScott;
    accepted = false;
    defineWaypoint([](bool &a) { answerBase("SCOTT AFB", a); }, accepted);
    ASSERT_TRUE(accepted);
    ASSERT_EQ(doc->Header.EventCount, 1);
    EXPECT_EQ(Trim(doc->Events[1].LocCode.text()), "KBLV");
    EXPECT_NEAR(Schedule::ZuluHours(doc->Events[1].ZuluDelta), -6, 1e-6);

    std::string place, zone;
    describe("waypoint defined", place, zone);
    EXPECT_EQ(place.find("SCOTT"), std::string::npos) << place;
    EXPECT_EQ(zone, "-7");
    EXPECT_EQ(doc->Header.ZuluDelta, -7);
    doc = reopened(doc, saveAs(doc, "night_shifts.qsc"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Header.ZuluDelta, -7);
    EXPECT_NEAR(doc->ZDelta, -7, 1e-6);

    // In the file opened again, a click on the waypoint's marker names it,
    // on a record of its own.
    activate(doc);
    windowOf(doc)->ShowEventProperties(1);
    ASSERT_NE(windowOf(doc)->EventProperties()->lines().back().find("KBLV"), std::string::npos)
        << "the marker names the base";
    place.clear();
    zone.clear();
    describe("marker clicked", place, zone);
    EXPECT_EQ(place.find("SCOTT"), std::string::npos) << place;
    EXPECT_EQ(zone, "-7");
    doc = reopened(doc, saveAs(doc, "night_shifts.qsc"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Header.ZuluDelta, -7);
    EXPECT_EQ(doc->Header.Description.text(), "marker clicked");

    // A new waypoint on the first day, on the way from home to the base
    // where no table knows a place, keeps the zone it was preset with, the
    // home zone; it is not named by the base the last lookup named.
    activate(doc);
    windowOf(doc)->ShowEventProperties(1);
    const std::int32_t onTheWay = FirstMinute + 720;
    app.CursorMinute = onTheWay;
    place.clear();
    defineWaypointHere(place);
    ASSERT_EQ(doc->Header.EventCount, 2);
    EXPECT_EQ(place.find("SCOTT"), std::string::npos) << place;
    const EventRecord &added = doc->Events[1];
    EXPECT_EQ(added.MinuteIndex, onTheWay);
    EXPECT_EQ(Trim(added.LocCode.text()), "");
    EXPECT_NEAR(Schedule::ZuluHours(added.ZuluDelta), -7, 1e-6);
    EXPECT_TRUE(ui.allAnswered());
}

} // namespace
} // namespace quav
