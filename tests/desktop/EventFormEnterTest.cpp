// Enter in the event dialog (Edit > Events > Define Event), typed on the
// keyboard through the X server: on OK or Cancel, reached with Tab, Return
// and the keypad's Enter press that button; on the Waypoint option, and
// twice from the description (which moves on to the Critical option first),
// they press nothing, so no location dialog opens and the description typed
// stays.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/EventTimeTyping.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav::desktop {
namespace {

constexpr unsigned KeyReturn = 0xFF0D;
constexpr unsigned KeyKeypadEnter = 0xFF8D;
constexpr unsigned KeyTab = 0xFF09;

// Watches what the keys do while the dialog is up: the Enter keys that have
// come and gone (their release reached a window of the program, so the
// press has been handled), and every location dialog shown, which it
// records and closes.
class EnterWatch : public QObject
{
public:
    EnterWatch() { qApp->installEventFilter(this); }
    ~EnterWatch() override { qApp->removeEventFilter(this); }
    int enters = 0;
    int locationDialogs = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && event->spontaneous() &&
            watched->isWindowType()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++enters;
        } else if (event->type() == QEvent::Show && watched->objectName() == "frmLocation") {
            ++locationDialogs;
            auto *dialog = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
        }
        return false;
    }
};

class EventFormEnter : public WeekOnDesktop
{
protected:
    EnterWatch watch;

    // Enter typed on the keyboard; true once the program has handled it.
    bool typeEnter(unsigned key)
    {
        const int before = watch.enters;
        return TypeKeyOnKeyboard(key) &&
               WaitUntil([this, before] { return watch.enters > before; }, 5000);
    }

    // A description typed into its box, clicked first as a user does.
    static bool describe(QWidget *form, const char *text)
    {
        auto *description = form->findChild<QLineEdit *>("Description");
        if (!description || !ClickNamed(form, "Description") ||
            !WaitUntil([description] { return description->hasFocus(); }, 5000))
            return false;
        QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(description, text);
        return description->text() == text;
    }

    // Tab until `name` has the focus; false when it never comes.
    static bool tabTo(QWidget *form, const char *name)
    {
        QWidget *target = form->findChild<QWidget *>(name);
        for (int i = 0; target && i < 30; ++i) {
            if (QApplication::focusWidget() == target)
                return true;
            QWidget *was = QApplication::focusWidget();
            if (!TypeKeyOnKeyboard(KeyTab) ||
                !WaitUntil([was] { return QApplication::focusWidget() != was; }, 5000))
                return false;
        }
        return target && QApplication::focusWidget() == target;
    }
};

TEST_F(EventFormEnter, EnterPressesTheFocusedOkOrCancel)
{
    Schedule &doc = w->doc();
    const struct
    {
        const char *button;
        unsigned key;
        const char *keyName;
        bool defines; // OK defines the event, Cancel does not
    } cases[] = {
        {"cmdEventOK", KeyReturn, "Return", true},
        {"cmdEventOK", KeyKeypadEnter, "keypad Enter", true},
        {"cmdEventCancel", KeyReturn, "Return", false},
        {"cmdEventCancel", KeyKeypadEnter, "keypad Enter", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.keyName) + " on " + c.button);
        const std::int16_t events = doc.Header.EventCount;
        // Each event at a time of its own, so that OK finds no other there.
        ++n;
        const std::string description = "Enter " + std::to_string(n);
        const std::string time = "1" + std::to_string(n) + ":15";
        struct
        {
            bool described = false;
            bool reached = false;
            bool closed = false;
        } seen;
        const bool shown = p.whenShown(
            "EventForm", [this] { p.main().item("mEvent")->trigger(); },
            [&](QWidget *form) {
                seen.described =
                    describe(form, description.c_str()) && TypeEventTime(form, time.c_str());
                seen.reached = seen.described && tabTo(form, c.button);
                if (seen.reached && TypeKeyOnKeyboard(c.key))
                    seen.closed = WaitUntil([form] { return !form->isVisible(); }, 5000);
                if (form->isVisible())
                    test::closeModalDialogs();
            });
        ASSERT_TRUE(shown) << "the dialog did not open";
        ASSERT_TRUE(seen.described) << "the description and time could not be typed";
        ASSERT_TRUE(seen.reached) << "Tab did not reach the button";
        EXPECT_TRUE(seen.closed) << "the key did not press the button";
        EXPECT_EQ(doc.Header.EventCount, events + (c.defines ? 1 : 0));
        EXPECT_TRUE(p.ui.script.allAnswered());
    }
    EXPECT_EQ(watch.locationDialogs, 0);
    doc.SchChanged = false;
}

TEST_F(EventFormEnter, EnterPressesNoButtonThePlannerDidNotFocus)
{
    struct
    {
        bool waypoint = false;
        int enteredOnOption = 0; // Enter keys handled on the Waypoint option
        bool described = false;
        bool criticalFocused = false; // after the description's Enter
        int enteredAfter = 0;         // the Enter keys handled after that
        std::string description;
    } seen;
    const bool shown = p.whenShown(
        "EventForm", [this] { p.main().item("mEvent")->trigger(); },
        [&](QWidget *form) {
            QWidget *waypoint = form->findChild<QWidget *>("eType_3");
            seen.waypoint = ClickNamed(form, "eType_3") &&
                            WaitUntil([waypoint] { return waypoint->hasFocus(); }, 5000);
            for (unsigned key : {KeyReturn, KeyKeypadEnter})
                if (seen.waypoint && typeEnter(key))
                    ++seen.enteredOnOption;
            seen.described = describe(form, "Harbour");
            if (seen.described && typeEnter(KeyReturn)) {
                QWidget *critical = form->findChild<QWidget *>("eType_2");
                seen.criticalFocused = QApplication::focusWidget() == critical;
                for (unsigned key : {KeyReturn, KeyKeypadEnter})
                    if (typeEnter(key))
                        ++seen.enteredAfter;
            }
            seen.description = form->findChild<QLineEdit *>("Description")->text().toStdString();
            test::closeModalDialogs();
        });
    ASSERT_TRUE(shown) << "the dialog did not open";
    ASSERT_TRUE(seen.waypoint) << "Waypoint was not chosen with a click";
    EXPECT_EQ(seen.enteredOnOption, 2);
    ASSERT_TRUE(seen.described) << "the description could not be typed";
    EXPECT_TRUE(seen.criticalFocused) << "Enter in the description did not move on to Critical";
    EXPECT_EQ(seen.enteredAfter, 2);
    EXPECT_EQ(watch.locationDialogs, 0) << "Enter pressed Edit Location";
    EXPECT_EQ(seen.description, "Harbour");
    EXPECT_TRUE(p.ui.script.allAnswered());
}

} // namespace
} // namespace quav::desktop
