// The location dialog's buttons pressed with the pointer through the X
// server, as a user presses them, while the zone box holds a zone the dialog
// cannot keep and has the focus: a real click moves the focus to the button
// before the button takes the click, so whatever the box does as it loses
// the focus happens in the middle of the click. Cancel and Default always
// work, and OK refuses the zone in words and keeps the dialog open.

#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/core/ZoneWords.h"
#include "view/ScheduleWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

using test::ZoneTakes;
using test::ZoneWritten;

struct Case
{
    const char *typed;
    // The refusal of OK, or empty when the case does not press OK first.
    std::string refusal;
    // The button that ends the case after OK (or at once): Cancel, or
    // Default followed by OK.
    const char *then;
};

const Case Cases[] = {
    {"14.5", "Zulu Delta (hours) \"14.5\" cannot be used: " + ZoneTakes + ".", "cmdCancel"},
    {"-20", "", "cmdCancel"},
    {"abc", "Zulu Delta (hours) \"abc\" is not a number of hours: " + ZoneWritten, "cmdCancel"},
    {"5,5", "Zulu Delta (hours) \"5,5\" is not a number of hours: " + ZoneWritten, "cmdDefault"},
    {"", "Zulu Delta (hours) is empty: " + ZoneWritten, "cmdCancel"},
    {"15", "", "cmdDefault"},
};

class ZoneBoxButtons : public DesktopTest
{
protected:
    DesktopProgram p;

    bool click(QWidget *dialog, const char *name)
    {
        auto *w = dialog->findChild<QWidget *>(name);
        if (!w) {
            ADD_FAILURE() << "no " << name;
            return false;
        }
        const bool clicked = ClickOn(w, w->rect().center());
        EXPECT_TRUE(clicked) << name << ": " << LastClickReport();
        return clicked;
    }

    // Works the location dialog for one case. What OK stored, after Default,
    // is checked by the caller.
    void work(QWidget *dialog, const Case &c)
    {
        QPointer<QWidget> guard(dialog);
        auto *zone = dialog->findChild<QLineEdit *>("tZuluDelta");
        ASSERT_NE(zone, nullptr);
        // A place no table knows, so that the zone box takes a typed zone.
        dialog->findChild<QLineEdit *>("tLat_0")->setText("10");
        dialog->findChild<QLineEdit *>("tLon_0")->setText("20");
        ASSERT_TRUE(zone->isEnabled());

        // Into the box with a click, the text selected, the zone typed.
        ASSERT_TRUE(click(dialog, "tZuluDelta"));
        ASSERT_TRUE(WaitUntil([zone] { return zone->hasFocus(); }, 5000));
        zone->selectAll();
        QTest::keyClick(zone, Qt::Key_Delete);
        QTest::keyClicks(zone, c.typed);
        ASSERT_EQ(zone->text().toStdString(), c.typed);

        if (!c.refusal.empty()) {
            p.ui.script.expectMessage(c.refusal);
            const int beeps = p.ui.script.beeps;
            ASSERT_TRUE(click(dialog, "cmdOK"));
            EXPECT_EQ(p.ui.script.beeps, beeps + 1) << "one beep, with the words";
            EXPECT_TRUE(WaitUntil([&] { return p.ui.script.allAnswered(); }, 5000))
                << "OK gave no words";
            QApplication::processEvents();
            ASSERT_TRUE(guard && dialog->isVisible()) << "OK took the zone";
            EXPECT_EQ(zone->text().toStdString(), c.typed) << "the text stays for mending";
            EXPECT_TRUE(WaitUntil([zone] { return zone->hasFocus(); }, 5000));
            EXPECT_EQ(zone->selectedText().toStdString(), c.typed);
        }

        const std::string then = c.then;
        const int beeps = p.ui.script.beeps;
        ASSERT_TRUE(click(dialog, c.then));
        EXPECT_EQ(p.ui.script.beeps, beeps) << c.then << " drops the zone without a beep";
        if (then == "cmdDefault") {
            // Default puts the default place in and the dialog stays open;
            // OK then takes it.
            ASSERT_TRUE(WaitUntil([&] { return zone->text() == "-6"; }, 5000))
                << "Default did not work: the box holds " << zone->text().toStdString();
            ASSERT_TRUE(guard && dialog->isVisible());
            ASSERT_TRUE(click(dialog, "cmdOK"));
        }
        EXPECT_TRUE(WaitUntil([&] { return !guard || !dialog->isVisible(); }, 5000))
            << c.then << " did not close the dialog";
    }
};

TEST_F(ZoneBoxButtons, CancelDefaultAndOKAnswerThePointerWhateverTheZoneBoxHolds)
{
    ASSERT_EQ(NoXTest(), "");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    // The default place: Chicago's position and zone.
    p.app.DefaultLocation.Lat = 41.98;
    p.app.DefaultLocation.Lon = -87.9;
    p.app.DefaultLocation.ZuluDelta = -6;
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc"));
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    const std::int16_t homeZone = doc.Header.ZuluDelta;
    const std::int16_t events = doc.Header.EventCount;

    for (const Case &c : Cases) {
        SCOPED_TRACE(std::string("zone typed \"") + c.typed + "\", then " + c.then);
        const bool viaDefault = std::string(c.then) == "cmdDefault";

        // A waypoint's location, from Edit > Events > Define Event.
        bool worked = false;
        const bool shown = p.whenShown(
            "EventForm", [&p = p] { p.main().item("mEvent")->trigger(); },
            [&](QWidget *form) {
                auto *waypoint = form->findChild<QAbstractButton *>("eType_3");
                ASSERT_NE(waypoint, nullptr);
                waypoint->click();
                auto *location = form->findChild<QAbstractButton *>("cmdLocation");
                worked = p.whenShown(
                    "frmLocation",
                    [location] { QTimer::singleShot(0, location, &QAbstractButton::click); },
                    [&](QWidget *dialog) { work(dialog, c); });
                if (viaDefault)
                    EXPECT_FLOAT_EQ(p.app.CurrentLocation.ZuluDelta, -6);
                else
                    EXPECT_NEAR(p.app.CurrentLocation.Lat, 41.98, 0.01)
                        << "Cancel put the place back";
                QTimer::singleShot(0, form->findChild<QAbstractButton *>("cmdEventCancel"),
                                   &QAbstractButton::click);
            });
        ASSERT_TRUE(shown);
        EXPECT_TRUE(worked) << "the location dialog did not come";
        EXPECT_EQ(doc.Header.EventCount, events);

        // The schedule's home location, from Edit > Edit/View Schedule
        // Properties.
        worked = false;
        ASSERT_TRUE(p.whenShown(
            "SchedProperties", [&p = p] { p.main().item("mEditSchedProperties")->trigger(); },
            [&](QWidget *properties) {
                auto *location = properties->findChild<QAbstractButton *>("cmdLocation");
                worked = p.whenShown(
                    "frmLocation",
                    [location] { QTimer::singleShot(0, location, &QAbstractButton::click); },
                    [&](QWidget *dialog) { work(dialog, c); });
                QTimer::singleShot(0, properties->findChild<QAbstractButton *>("cmdSchedCancel"),
                                   &QAbstractButton::click);
            }));
        EXPECT_TRUE(worked) << "the location dialog did not come";
        EXPECT_EQ(doc.Header.ZuluDelta, homeZone);
        EXPECT_TRUE(p.ui.script.allAnswered());
    }
    doc.SchChanged = false;
}

} // namespace
} // namespace quav::desktop
