// What a window keeps is its own, whatever another window or dialog showed
// or looked up in between: an edited waypoint keeps its zone after Schedule
// Properties looked up the home place, a critical event made from a base's
// waypoint is not named after that base wherever it lies, and Model
// Parameters shows, and takes back, the set of the schedule in front.
// Everything is done with the X server's pointer and keys, as a user does.

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "view/EventPanel.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quav::desktop {
namespace {

std::int32_t minuteOf(int day, int hour)
{
    return FirstMinute + (day - 1) * 1440 + hour * 60;
}

EventRecord waypoint(std::int32_t minute, const char *description, double lat, double lon,
                     float zone, const char *code = "")
{
    EventRecord e;
    e.EventType = EventKind::Waypoint;
    e.MinuteIndex = minute;
    e.Description = description;
    e.Lat = lat;
    e.Lon = lon;
    e.ZuluDelta = zone;
    e.LocCode = code;
    return e;
}

void setEvents(Schedule &s, const std::vector<EventRecord> &events)
{
    s.Header.EventCount = static_cast<std::int16_t>(events.size());
    s.Events.redim(1, static_cast<long>(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i) {
        s.Events[static_cast<long>(i + 1)] = events[i];
        s.Events[static_cast<long>(i + 1)].EventDate = s.EpochToBaseDate(events[i].MinuteIndex);
    }
}

class OwnState : public StartedOnDesktop
{
protected:
    bool click(const QWidget *w, QPoint at = {})
    {
        const bool clicked = ClickOn(w, at.isNull() ? w->rect().center() : at);
        EXPECT_TRUE(clicked) << w->objectName().toStdString() << ": " << LastClickReport();
        return clicked;
    }

    // A click on the marker of event `n` of the window's graph.
    static bool clickMarker(view::ScheduleWindow *w, std::int16_t n) { return ClickMarker(w, n); }

    // The window menu, opened on the menu bar with the pointer, and the
    // entry of the window titled `title` chosen from it.
    bool bringToFront(view::ScheduleWindow *w)
    {
        QMenuBar *bar = p.main().menuBar();
        QMenu *menu = p.main().menu("mWindow");
        if (!click(bar, bar->actionGeometry(menu->menuAction()).center()))
            return false;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the Window menu did not open";
            return false;
        }
        QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
        for (QAction *a : menu->actions())
            if (a->property("windowEntry").toBool() && a->text().endsWith(sub->windowTitle())) {
                if (!click(menu, menu->actionGeometry(a).center()))
                    return false;
                return WaitUntil([this, sub] { return p.area().activeSubWindow() == sub; }, 5000);
            }
        ADD_FAILURE() << "the Window menu lists no " << sub->windowTitle().toStdString();
        menu->close();
        return false;
    }

    // Edit > Edit/View Schedule Properties, left with Cancel.
    void propertiesCancelled()
    {
        ASSERT_TRUE(p.whenShown(
            "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
            [this](QWidget *dialog) {
                ClickNamed(dialog, "cmdSchedCancel");
                EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000));
                if (dialog->isVisible())
                    dialog->close();
            }));
    }

    // The description box's text replaced by `text`.
    void retypeDescription(QWidget *form, const char *text)
    {
        auto *box = form->findChild<QLineEdit *>("Description");
        ASSERT_TRUE(click(box));
        ASSERT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // A week with a waypoint at SCOTT AFB (code KBLV, zone -6) at noon on
    // its first day and one at London at noon on its fourth.
    view::ScheduleWindow *openScottToLondon(const std::string &name)
    {
        return p.openFromFileMenu(p.writeWeek(name, [](Schedule &s) {
            setEvents(s, {waypoint(minuteOf(1, 12), "SCOTT AFB - KBLV", 38.55, -89.85, -6, "KBLV"),
                          waypoint(minuteOf(4, 12), "LONDON - LHR", 51.4667, -0.45, 0, "LHR")});
        }));
    }

    // The date box's text replaced by `text`.
    void typeDate(QWidget *form, const char *text)
    {
        auto *date = form->findChild<QComboBox *>("EventDate");
        ASSERT_TRUE(click(date->lineEdit()));
        ASSERT_TRUE(WaitUntil([date] { return date->hasFocus(); }, 5000));
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, text);
    }

    // A click on the marker of event `n`: its panel names no base, and the
    // event keeps the zone it had.
    void markerNamesNoBaseAndKeepsTheZone(view::ScheduleWindow *w, std::int16_t n)
    {
        const float zone = w->doc().Events[n].ZuluDelta;
        ASSERT_TRUE(clickMarker(w, n));
        const std::vector<std::string> lines = w->EventProperties()->lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().find("SCOTT"), std::string::npos) << lines.back();
        EXPECT_EQ(w->doc().Events[n].ZuluDelta, zone) << "the marker gave the event another zone";
    }

    void okCloses(QWidget *form)
    {
        ClickNamed(form, "cmdEventOK");
        EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000)) << "OK did not close";
        if (form->isVisible())
            form->close();
    }
};

// A waypoint placed where no table knows a place, with a zone of its own,
// keeps that zone when its properties are edited after Schedule Properties
// looked the home place up.
TEST_F(OwnState, AnEditedWaypointKeepsItsZoneAfterSchedulePropertiesLookedUpHome)
{
    const struct
    {
        float stored;
        double hours;
        const char *shown;
    } cases[] = {{350, 3.5, "3.5"}, {575, 5.75, "5.75"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string name = std::string("denver_") + (c.stored == 350 ? "a" : "b") + ".qsc";
        view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek(name, [&](Schedule &s) {
            // Home at Denver (zone -7), a waypoint over the Atlantic.
            s.Header.Lat = 39.86;
            s.Header.Lon = -104.67;
            s.Header.ZuluDelta = -7;
            setEvents(s, {waypoint(minuteOf(2, 8), "Atlantic", 30, -40, c.stored)});
        }));
        ASSERT_NE(w, nullptr);
        Schedule &doc = w->doc();
        ASSERT_TRUE(clickMarker(w, 1));
        propertiesCancelled();

        std::string zoneShown;
        ASSERT_TRUE(p.whenShown(
            "EventForm", [this] { p.main().item("mEditEventProperties")->trigger(); },
            [&](QWidget *form) {
                zoneShown = form->findChild<QLabel *>("lblZDelta")->text().toStdString();
                retypeDescription(form, "Atlantic crossing");
                okCloses(form);
            }));
        EXPECT_EQ(zoneShown, c.shown);
        ASSERT_EQ(doc.Header.EventCount, 1);
        EXPECT_EQ(doc.Events[1].Description.text(), "Atlantic crossing");
        EXPECT_NEAR(Schedule::ZuluHours(doc.Events[1].ZuluDelta), c.hours, 1e-6);
        doc.SchChanged = false;
        doc.RecalcNeeded = false;
    }
    EXPECT_TRUE(p.ui.script.allAnswered());
}

// A waypoint at a base, turned into a critical event and moved to a day on
// the way to London, lies over the ocean: it no longer carries the base's
// code, is not named after the base, and a click on its marker keeps its
// zone.
TEST_F(OwnState, ACriticalEventMadeFromABasesWaypointIsNotNamedAfterTheBase)
{
    view::ScheduleWindow *w = openScottToLondon("bases.qsc");
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    ASSERT_TRUE(clickMarker(w, 1));

    ASSERT_TRUE(p.whenShown(
        "EventForm", [this] { p.main().item("mEditEventProperties")->trigger(); },
        [&](QWidget *form) {
            ClickNamed(form, "eType_2");
            typeDate(form, "12/16/2026"); // the third day of the week
            retypeDescription(form, "Over the ocean");
            EXPECT_EQ(form->findChild<QLabel *>("lblName")->text().indexOf("SCOTT"), -1)
                << form->findChild<QLabel *>("lblName")->text().toStdString();
            okCloses(form);
        }));
    ASSERT_EQ(doc.Header.EventCount, 2);
    const EventRecord &moved = doc.Events[1];
    ASSERT_EQ(std::abs(moved.EventType), EventKind::Critical);
    EXPECT_EQ(moved.MinuteIndex, minuteOf(3, 12));
    EXPECT_GT(moved.Lon, -80) << "the event did not move along the way to London";
    EXPECT_EQ(Trim(moved.LocCode.text()), "") << "the base's code stayed with the event";
    markerNamesNoBaseAndKeepsTheZone(w, 1);
    doc.SchChanged = false;
    doc.RecalcNeeded = false;
    EXPECT_TRUE(p.ui.script.allAnswered());
}

// The event table's Add, with a base's waypoint selected, makes a critical
// event elsewhere on the route: a copy of the waypoint's place only until it
// is moved, then found from where it lies.
TEST_F(OwnState, AnEventAddedFromABasesRowIsNotNamedAfterTheBase)
{
    view::ScheduleWindow *w = openScottToLondon("table.qsc");
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();

    ASSERT_TRUE(p.whenShown(
        "EventTable", [this] { p.main().item("mnuEventTable")->trigger(); },
        [&](QWidget *table) {
            auto *grid = table->findChild<QTableWidget *>("EventGrid");
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(click(grid->viewport(), grid->visualItemRect(grid->item(1, 0)).center()));
            EXPECT_TRUE(p.whenShown(
                "EventForm", [&] { ClickNamed(table, "cmdAdd"); },
                [&](QWidget *form) {
                    ClickNamed(form, "eType_2");
                    typeDate(form, "12/16/2026");
                    retypeDescription(form, "Added over the ocean");
                    okCloses(form);
                }));
            ClickNamed(table, "cmdOK");
            EXPECT_TRUE(WaitUntil([table] { return !table->isVisible(); }, 5000));
            if (table->isVisible())
                table->close();
        }));
    ASSERT_EQ(doc.Header.EventCount, 3);
    const EventRecord &added = doc.Events[2];
    ASSERT_EQ(added.Description.text(), "Added over the ocean");
    EXPECT_GT(added.Lon, -80) << "the event did not move along the way to London";
    EXPECT_EQ(Trim(added.LocCode.text()), "") << "the base's code came with the copy";
    EXPECT_NE(Schedule::ZuluHours(added.ZuluDelta), -6) << "the event took the base's zone";
    markerNamesNoBaseAndKeepsTheZone(w, 2);
    doc.SchChanged = false;
    doc.RecalcNeeded = false;
    EXPECT_TRUE(p.ui.script.allAnswered());
}

// Two schedules with models of their own: Model Parameters shows the set of
// the schedule brought to the front, and OK takes a change of one item into
// that schedule with its other values as they were.
TEST_F(OwnState, ModelParametersShowsAndTakesBackTheSetOfTheScheduleInFront)
{
    view::ScheduleWindow *builtIn = p.openFromFileMenu(p.writeWeek("08_builtin.qsc"));
    ASSERT_NE(builtIn, nullptr);
    view::ScheduleWindow *own = p.openFromFileMenu(p.writeWeek("09_own.qsc", [](Schedule &s) {
        s.Header.Model.P24 = 17.5f;
        s.Header.Model.Rc = 1000;
    }));
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(bringToFront(builtIn));

    // Changes are open to the administrator; the lock is not what is tried.
    p.app.ModelParams.Unlocked = true;
    std::string caption, p24, rc;
    ASSERT_TRUE(p.whenShown(
        "ModelParams", [this] { p.main().item("mParameters")->trigger(); },
        [&](QWidget *dialog) {
            caption = dialog->windowTitle().toStdString();
            p24 = dialog->findChild<QLineEdit *>("pValue_0")->text().toStdString();
            rc = dialog->findChild<QLineEdit *>("pValue_8")->text().toStdString();
            // One item changed: P12 from 3 to 4.
            auto *p12 = dialog->findChild<QLineEdit *>("pValue_1");
            ASSERT_TRUE(click(p12));
            ASSERT_TRUE(WaitUntil([p12] { return p12->hasFocus(); }, 5000));
            QTest::keyClick(p12, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(p12, "4");
            ClickNamed(dialog, "cmdOK");
            EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000));
            if (dialog->isVisible())
                dialog->close();
        }));
    EXPECT_EQ(caption, "Model Parameters: 08_builtin.qsc");
    EXPECT_EQ(p24, "18");
    EXPECT_EQ(rc, "2880");

    const ModelParameterSet &m = builtIn->doc().Header.Model;
    EXPECT_EQ(m.P12, 4);
    EXPECT_EQ(m.P24, 18) << "the other schedule's acrophase was taken";
    EXPECT_EQ(m.Rc, 2880) << "the other schedule's reservoir was taken";
    EXPECT_EQ(own->doc().Header.Model.P24, 17.5f);
    builtIn->doc().SchChanged = false;
    own->doc().SchChanged = false;
    EXPECT_TRUE(p.ui.script.allAnswered());
}

} // namespace
} // namespace quav::desktop
