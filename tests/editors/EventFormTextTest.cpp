// The event dialog's description as the schedule file keeps it: fifty
// characters of any width, and only characters of its code page (1252).
// The schedule: three days from Monday 2 March 2026, home at Washington,
// no events yet.

#include "editors/EventForm.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "support/core/TestEvents.h"
#include "support/core/TestPlatform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quav {
namespace {

using platform::Icon;

// Each test starts with a blank new event open in a real EventForm. Text goes in through type(),
// ok() presses the button, and the result is read from app.CurrentEvent and from what ui recorded.
// The form works on app and app on ui, so the members stand in that order: they are destroyed in
// reverse, the form first.
struct EventFormTextFixture : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<EventForm> form;
    // Three days of 1440 minutes after the 4320 minutes before the first midnight: 4320 + 3 * 1440
    // = 8640.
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
            app.ActiveLatTrack[m] = 38.85;
            app.ActiveLonTrack[m] = -77.04;
        }
        // The Define event command's blank entry, open in the dialog.
        app.ActiveEvents.redim(1, 1);
        h.EventCount = 1;
        // Minute 6301 is 1980 minutes after 4321, the first midnight: 09:00 base time on Tuesday 3
        // March.
        app.CurrentEvent = test::MakeEvent(Critical, 6301, "", 38.85, -77.04, -5);
        app.EditingEvent = VbFalse;
        form = std::make_unique<EventForm>(app, -1);
        form->show();
    }

    QLineEdit *description() { return form->findChild<QLineEdit *>("Description"); }
    // Typed key by key, as a keyboard delivers letters of any script.
    void type(const std::string &text)
    {
        // The text is decoded from UTF-8 first, so a two-byte letter arrives as one key press. The
        // key code is 0 and only the event's text carries the letter. A character that needs two
        // UTF-16 units would be sent as two presses.
        for (const QChar c : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(description(), &press);
            QApplication::sendEvent(description(), &release);
        }
    }
    void ok() { form->findChild<QPushButton *>("cmdEventOK")->click(); }
};

std::string times(const std::string &text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

TEST_F(EventFormTextFixture, FiftyTwoByteLettersAreKeptWhole)
{
    // Fifty characters but 1 + 49 * 2 = 99 bytes in UTF-8. A limit counted in bytes would stop
    // after "a", 24 letters and half of the next one, so the leading "a" makes a wrong cut
    // visible.
    const std::string typed = "a" + times("\xC3\xA9", 49); // "a" and 49 "é"
    type(typed);
    ASSERT_EQ(description()->text().toStdString(), typed) << "the box takes all 50";
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Canceled);
    EXPECT_EQ(app.CurrentEvent.Description.text(), typed);
}

TEST_F(EventFormTextFixture, ACharacterTheScheduleFileCannotKeepIsRefusedInWords)
{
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
        description()->setFocus();
        // The form stays open between the cases, so the text refused before must be selected for
        // the first key to replace it.
        description()->selectAll();
        type(c.typed);
        // The first case holds two letters outside the code page; the message names the one that
        // comes first.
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
        EXPECT_EQ(form->focusWidget(), description());
        EXPECT_EQ(description()->text(), QString::fromUtf8(c.typed)) << "the text stays to mend";
        EXPECT_EQ(app.CurrentEvent.Description.text(), "") << "nothing stored";
        EXPECT_EQ(app.EventsChanged, VbFalse);
    }
    // Mended, it is taken.
    description()->setText(QString::fromUtf8("Przyjazd \xC3\xA0 L\xC3\xB3"
                                             "dz"));
    ok();
    EXPECT_FALSE(form->isVisible());
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the
    // "d" would be read as part of \xB3.
    EXPECT_EQ(app.CurrentEvent.Description.text(), "Przyjazd \xC3\xA0 L\xC3\xB3"
                                                   "dz");
}

} // namespace
} // namespace quav
