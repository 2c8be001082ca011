// Texts typed into the dialogs as the schedule file keeps them, one byte per
// character in code page 1252, with the dialogs' OK pressed with the
// pointer. Edit > Events > Define Event with "a" and 49 "é": all fifty are
// kept and saved one byte each. A text with a letter the code page has no
// byte for is refused in words, and the focus is back in its box with the
// text kept for mending.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quav::desktop {
namespace {

const std::string Lodz = "\xC5\x81\xC3\xB3"
                         "d\xC5\xBA"; // Łódź

std::string refusal(const char *character)
{
    return std::string("The character \"") + character +
           "\" cannot be kept in a schedule file: use letters of Western European languages "
           "only.";
}

std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class TextCodePage : public WeekOnDesktop
{
protected:
    // A click into the box, its whole text selected, then `text` typed key
    // by key as a keyboard delivers letters of any script.
    void typeOver(QLineEdit *box, const std::string &text)
    {
        ASSERT_TRUE(ClickOn(box, box->rect().center())) << LastClickReport();
        ASSERT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000));
        box->selectAll();
        for (const QChar c : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
        ASSERT_EQ(box->text().toStdString(), text);
    }

    // A pointer click on `ok` refuses the box's text in words, with a beep,
    // and leaves it in the box, which has the focus again.
    void okRefuses(QWidget *dialog, const char *ok, QLineEdit *box, const std::string &words)
    {
        const std::string typed = box->text().toStdString();
        p.ui.script.expectMessage(words);
        const int beeps = p.ui.script.beeps;
        ASSERT_TRUE(ClickNamed(dialog, ok));
        EXPECT_TRUE(WaitUntil([this] { return p.ui.script.allAnswered(); }, 5000))
            << "OK gave no words";
        EXPECT_EQ(p.ui.script.beeps, beeps + 1);
        ASSERT_TRUE(dialog->isVisible()) << "OK took a text the file cannot keep";
        EXPECT_EQ(box->text().toStdString(), typed) << "the typed text stays";
        EXPECT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000))
            << "the focus is not back in " << box->objectName().toStdString();
    }
};

TEST_F(TextCodePage, ADescriptionIsKeptOneByteACharacterAndRefusedWhenItCannotBe)
{
    Schedule &doc = w->doc();
    const std::int16_t events = doc.Header.EventCount;

    std::string fifty = "a";
    for (int i = 0; i < 49; ++i)
        fifty += "\xC3\xA9";
    ASSERT_TRUE(p.whenShown(
        "EventForm", [this] { p.main().item("mEvent")->trigger(); },
        [&](QWidget *form) {
            auto *description = form->findChild<QLineEdit *>("Description");
            typeOver(description, "Arrival at " + Lodz);
            okRefuses(form, "cmdEventOK", description, refusal("\xC5\x81"));
            typeOver(description, fifty);
            ASSERT_TRUE(ClickNamed(form, "cmdEventOK"));
            EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000))
                << "OK did not take fifty letters";
            if (form->isVisible())
                form->close();
        }));
    ASSERT_EQ(doc.Header.EventCount, events + 1);
    long added = 0;
    for (long i = 1; i <= doc.Header.EventCount; ++i)
        if (doc.Events[i].Description.text() == fifty)
            added = i;
    ASSERT_NE(added, 0) << "the fifty letters were not kept whole";

    // Saved: the field holds "a" and 49 bytes 0xE9; opened again: the text.
    const std::string path = p.workFile("saved.qsc");
    ASSERT_TRUE(doc.SaveIt(path));
    const std::string bytes = fileBytes(path);
    const std::size_t field = 244 + 2 * static_cast<std::size_t>(doc.MaxE) +
                              static_cast<std::size_t>(added - 1) * 221 + 110;
    ASSERT_GE(bytes.size(), field + 50);
    EXPECT_EQ(bytes.substr(field, 50), "a" + std::string(49, '\xE9'));
    EXPECT_FALSE(doc.SchChanged);
}

TEST_F(TextCodePage, AScheduleDescriptionTheFileCannotKeepIsRefusedWithTheFocusBackInItsBox)
{
    const std::string description = w->doc().Header.Description.text();
    ASSERT_TRUE(p.whenShown(
        "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
        [&](QWidget *dialog) {
            auto *desc = dialog->findChild<QLineEdit *>("SchedDesc");
            typeOver(desc, "\xE6\x97\xA5\xE6\x9C\xAC");
            okRefuses(dialog, "cmdSchedOK", desc, refusal("\xE6\x97\xA5"));
            ClickNamed(dialog, "cmdSchedCancel");
            EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000));
            if (dialog->isVisible())
                dialog->close();
        }));
    EXPECT_EQ(w->doc().Header.Description.text(), description) << "nothing stored";
}

} // namespace
} // namespace quav::desktop
