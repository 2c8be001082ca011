// The location dialog's buttons pressed with the pointer through the X
// server, as a user presses them, while the zone box holds a zone the dialog
// cannot keep and has the focus: a real click moves the focus to the button
// before the button takes the click, so whatever the box does as it loses
// the focus happens in the middle of the click. Cancel and Default always
// work, and OK refuses the zone in words and keeps the dialog open. Then a
// typed zone as the keys that type a position pass through a known place.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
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
#include <QLabel>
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

    // Edit > Edit/View Schedule Properties and its Edit Location, where
    // `work` runs; `afterwards` reads the properties once the location
    // dialog is closed, then their Cancel closes them. `worked` says whether
    // the location dialog came; false when the properties did not.
    bool throughHomeLocation(const std::function<void(QWidget *)> &work, bool &worked,
                             const std::function<void(QWidget *)> &afterwards = {})
    {
        worked = false;
        return p.whenShown(
            "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
            [&](QWidget *properties) {
                auto *location = properties->findChild<QAbstractButton *>("cmdLocation");
                worked = p.whenShown(
                    "frmLocation",
                    [location] { QTimer::singleShot(0, location, &QAbstractButton::click); }, work);
                if (afterwards)
                    afterwards(properties);
                QTimer::singleShot(0, properties->findChild<QAbstractButton *>("cmdSchedCancel"),
                                   &QAbstractButton::click);
            });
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
        ASSERT_TRUE(ClickNamed(dialog, "tZuluDelta"));
        ASSERT_TRUE(WaitUntil([zone] { return zone->hasFocus(); }, 5000));
        zone->selectAll();
        QTest::keyClick(zone, Qt::Key_Delete);
        QTest::keyClicks(zone, c.typed);
        ASSERT_EQ(zone->text().toStdString(), c.typed);

        if (!c.refusal.empty()) {
            p.ui.script.expectMessage(c.refusal);
            const int beeps = p.ui.script.beeps;
            ASSERT_TRUE(ClickNamed(dialog, "cmdOK"));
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
        ASSERT_TRUE(ClickNamed(dialog, c.then));
        EXPECT_EQ(p.ui.script.beeps, beeps) << c.then << " drops the zone without a beep";
        if (then == "cmdDefault") {
            // Default puts the default place in and the dialog stays open;
            // OK then takes it.
            ASSERT_TRUE(WaitUntil([&] { return zone->text() == "-6"; }, 5000))
                << "Default did not work: the box holds " << zone->text().toStdString();
            ASSERT_TRUE(guard && dialog->isVisible());
            ASSERT_TRUE(ClickNamed(dialog, "cmdOK"));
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
        ASSERT_TRUE(throughHomeLocation([&](QWidget *dialog) { work(dialog, c); }, worked));
        EXPECT_TRUE(worked) << "the location dialog did not come";
        EXPECT_EQ(doc.Header.ZuluDelta, homeZone);
        EXPECT_TRUE(p.ui.script.allAnswered());
    }
    doc.SchChanged = false;
}

// The keys that type a position pass through the places on the way: from
// Chicago's 41 59 N 87 54 W, the latitude typed as 42 30 N, a zone typed,
// then the minutes typed again as 20 read 42 02 N after the "2", Chicago once
// more. The typed zone stays unless the position is left there: for OK
// clicked with the pointer (a click moves the focus first), but not for the
// next box of the position.
struct PassCase
{
    const char *how;
    // The keys typed after the "2", before OK is clicked.
    std::vector<Qt::Key> keys;
    const char *shown; // the zone box when OK is clicked
    float stored;      // the location's zone after OK, hundredths for a fraction
};

const PassCase PassCases[] = {
    {"the minutes typed on to 20", {Qt::Key_0}, "3.5", 350},
    {"Tab to the longitude, typed as 88", {Qt::Key_Tab, Qt::Key_8, Qt::Key_8}, "3.5", 350},
    {"OK clicked at 42 02", {}, "-6", -6},
};

class ZoneKeysThroughAPlace : public ZoneBoxButtons
{
protected:
    // Into a box with a click, as a user enters it (its text selected),
    // then the keys.
    void typeInto(QWidget *dialog, const char *name, std::vector<Qt::Key> keys)
    {
        auto *box = dialog->findChild<QLineEdit *>(name);
        ASSERT_NE(box, nullptr) << name;
        ASSERT_TRUE(ClickNamed(dialog, name));
        ASSERT_TRUE(WaitUntil(
            [box] { return box->hasFocus() && box->selectedText() == box->text(); }, 5000))
            << name << " did not take the focus with its text selected";
        typeKeys(keys);
    }

    // The keys into whatever has the focus, each handled, with what it
    // brings about, before the next.
    static void typeKeys(const std::vector<Qt::Key> &keys)
    {
        for (Qt::Key k : keys) {
            ASSERT_TRUE(TypeKey(k));
            QApplication::processEvents();
        }
    }

    // Works the location dialog for one case; records the zone OK stored.
    void work(QWidget *dialog, const PassCase &c, float &stored)
    {
        QPointer<QWidget> guard(dialog);
        auto *zone = dialog->findChild<QLineEdit *>("tZuluDelta");
        auto *list = dialog->findChild<QComboBox *>("LLList");
        ASSERT_TRUE(zone && list);
        ASSERT_TRUE(list->currentText().contains("CHICAGO")) << "home is Chicago";

        typeInto(dialog, "tLat_0", {Qt::Key_4, Qt::Key_2});
        typeInto(dialog, "tLat_1", {Qt::Key_3, Qt::Key_0});
        ASSERT_TRUE(zone->isEnabled()) << "42 30 N is no place the tables know";
        typeInto(dialog, "tZuluDelta", {Qt::Key_3, Qt::Key_Period, Qt::Key_5});
        ASSERT_EQ(zone->text(), "3.5");

        typeInto(dialog, "tLat_1", {Qt::Key_2});
        EXPECT_TRUE(list->currentText().contains("CHICAGO"));
        EXPECT_EQ(zone->text(), "-6") << "Chicago shows its own zone";
        EXPECT_FALSE(zone->isEnabled());
        typeKeys(c.keys);
        EXPECT_EQ(zone->text().toStdString(), c.shown);

        ASSERT_TRUE(ClickNamed(dialog, "cmdOK"));
        ASSERT_TRUE(WaitUntil([&] { return !guard || !dialog->isVisible(); }, 5000))
            << "OK did not close the dialog";
        stored = p.app.CurrentLocation.ZuluDelta;
    }
};

TEST_F(ZoneKeysThroughAPlace, ATypedZoneStaysUnlessThePositionIsLeftAtAKnownPlace)
{
    ASSERT_EQ(NoXTest(), "");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc"));
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    const std::int16_t homeZone = doc.Header.ZuluDelta;

    for (const PassCase &c : PassCases) {
        SCOPED_TRACE(c.how);
        // The schedule's home location, from Edit > Edit/View Schedule
        // Properties; what its labels show after the location dialog's OK.
        bool worked = false;
        float stored = 0;
        std::string shown;
        ASSERT_TRUE(throughHomeLocation([&](QWidget *dialog) { work(dialog, c, stored); }, worked,
                                        [&](QWidget *properties) {
                                            if (auto *l =
                                                    properties->findChild<QLabel *>("lblZDelta"))
                                                shown = l->text().toStdString();
                                        }));
        EXPECT_TRUE(worked) << "the location dialog did not come";
        EXPECT_FLOAT_EQ(stored, c.stored);
        EXPECT_EQ(shown, c.shown) << "the origin's zone in Schedule Properties";
        EXPECT_EQ(doc.Header.ZuluDelta, homeZone) << "Cancel keeps the schedule as it was";
        EXPECT_TRUE(p.ui.script.allAnswered());
    }
    doc.SchChanged = false;
}

} // namespace
} // namespace quav::desktop
