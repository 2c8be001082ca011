// Edit > Events > Define Event with a time or a date that does not read,
// or a box of blanks, confirmed with a pointer click on OK: OK refuses it
// in words (those of Enter in the box; for a blank box those OK has for an
// empty one), the typed text stays in its box, selected, for mending, and
// however often OK is clicked no event is defined at a time the planner did
// not type. A time picked from the box's list then mends it.

#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

struct Typed
{
    const char *box;
    const char *text;
    std::string refusal;
    // A text that does not read beeps with its words; a blank box is
    // refused in the words OK has for an empty one, which do not beep.
    int beeps = 1;
};

const Typed Cases[] = {
    {"EventTime", "24:00", "24:00 is NOT a valid time"},
    {"EventTime", "12:60", "12:60 is NOT a valid time"},
    {"EventTime", "25:99", "25:99 is NOT a valid time"},
    {"EventDate", "13/45/2026", "13/45/2026 is NOT a valid date"},
    // A date-time in the date box: the date is at fault, whatever the time.
    {"EventDate", "03/05/2024 07:00", "03/05/2024 07:00 is NOT a valid date"},
    {"EventDate", "2024-03-05T10:00", "2024-03-05T10:00 is NOT a valid date"},
    {"EventDate", "   ", "The event must have a Date", 0},
    {"EventTime", "   ", "The event must have a Time", 0},
};

class EventTimeRefusal : public DesktopTest
{
protected:
    DesktopProgram p;

    bool click(QWidget *w, QPoint at = {})
    {
        const bool clicked = ClickOn(w, at.isNull() ? w->rect().center() : at);
        EXPECT_TRUE(clicked) << w->objectName().toStdString() << ": " << LastClickReport();
        return clicked;
    }

    // A description, then `text` typed over the whole of the box.
    void typeEntry(QWidget *form, const Typed &c)
    {
        auto *description = form->findChild<QLineEdit *>("Description");
        ASSERT_TRUE(click(description));
        QTest::keyClicks(description, "Check");
        auto *box = form->findChild<QComboBox *>(c.box);
        ASSERT_TRUE(click(box->lineEdit()));
        ASSERT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.text);
        ASSERT_EQ(box->currentText().toStdString(), c.text);
    }

    // A click on OK refuses the entry in words and leaves it for mending.
    void okRefuses(QWidget *form, const Typed &c)
    {
        auto *box = form->findChild<QComboBox *>(c.box);
        p.ui.script.expectMessage(c.refusal);
        const int beeps = p.ui.script.beeps;
        ASSERT_TRUE(click(form->findChild<QWidget *>("cmdEventOK")));
        EXPECT_TRUE(WaitUntil([this] { return p.ui.script.allAnswered(); }, 5000))
            << "OK gave no words";
        EXPECT_EQ(p.ui.script.beeps, beeps + c.beeps) << "the beeps with the words";
        ASSERT_TRUE(form->isVisible()) << "OK took an entry that does not read";
        EXPECT_EQ(box->currentText().toStdString(), c.text) << "the typed text stays";
        EXPECT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000))
            << "the focus is not back in " << c.box;
        EXPECT_EQ(box->lineEdit()->selectedText().toStdString(), c.text);
    }
};

TEST_F(EventTimeRefusal, AClickOnOkRefusesAnEntryThatDoesNotReadInWords)
{
    ASSERT_EQ(NoXTest(), "");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc"));
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    const std::int16_t events = doc.Header.EventCount;

    for (const Typed &c : Cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        ASSERT_TRUE(p.whenShown(
            "EventForm", [this] { p.main().item("mEvent")->trigger(); },
            [&](QWidget *form) {
                typeEntry(form, c);
                // Clicked twice: the second click refuses as the first did.
                okRefuses(form, c);
                okRefuses(form, c);
                click(form->findChild<QWidget *>("cmdEventCancel"));
                EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000))
                    << "Cancel did not close the dialog";
                if (form->isVisible())
                    form->close();
            }));
        EXPECT_EQ(doc.Header.EventCount, events) << "an event was defined";
        EXPECT_TRUE(p.ui.script.allAnswered());
    }

    // Refused, then mended with a pick from the list: OK defines the event
    // at the hour picked.
    const Typed &late = Cases[0];
    ASSERT_TRUE(p.whenShown(
        "EventForm", [this] { p.main().item("mEvent")->trigger(); },
        [&](QWidget *form) {
            typeEntry(form, late);
            okRefuses(form, late);
            auto *box = form->findChild<QComboBox *>("EventTime");
            ASSERT_TRUE(click(box, QPoint(box->width() - 6, box->height() / 2)));
            QAbstractItemView *list = box->view();
            ASSERT_TRUE(WaitUntil([list] { return list->isVisible(); }, 5000))
                << "the list of hours did not open";
            const int row = box->findText("10:00");
            ASSERT_GE(row, 0);
            const QModelIndex item = list->model()->index(row, 0);
            list->scrollTo(item);
            ASSERT_TRUE(
                WaitUntil([list] { return !list->viewport()->visibleRegion().isEmpty(); }, 5000));
            ASSERT_TRUE(click(list->viewport(), list->visualRect(item).center()));
            ASSERT_TRUE(WaitUntil([box] { return box->currentText() == "10:00"; }, 5000));
            EXPECT_TRUE(WaitUntil(
                [form] { return form->findChild<QLabel *>("bTime")->text() == "10:00"; }, 5000))
                << "the pick was not taken";
            click(form->findChild<QWidget *>("cmdEventOK"));
            EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000))
                << "OK did not take the picked hour";
            if (form->isVisible())
                form->close();
        }));
    ASSERT_EQ(doc.Header.EventCount, events + 1);
    bool found = false;
    for (long i = 1; i <= doc.Header.EventCount; ++i) {
        const EventRecord &e = doc.Events[i];
        if (e.Description.text().rfind("Check", 0) != 0)
            continue;
        found = true;
        EXPECT_EQ((e.MinuteIndex - FirstMinute) % 1440, 10 * 60) << "the event's base time";
    }
    EXPECT_TRUE(found) << "no event \"Check\"";
    doc.SchChanged = false;
}

} // namespace
} // namespace quav::desktop
