// Texts typed into the dialogs as the schedule file keeps them, one byte per
// character in code page 1252, with the dialogs' OK pressed with the
// pointer. Edit > Events > Define Event with "a" and 49 "é": all fifty are
// kept and saved one byte each. A text with a letter the code page has no
// byte for is refused in words when typed, and the focus is back in its box
// with the text kept for mending; such a text a file brought is taken.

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

// A schedule named by its file "Łódź.qsc", whose description came from the
// file: Schedule Properties' OK, pressed with the pointer on the texts as
// shown, goes through without a word, while a typed "ł" is still refused.
// Ctrl+S saves the file, the name and the description with the nearest
// letters of the code page, and says so in one message, which names the
// description: the name comes back from the file's name.
TEST_F(TextCodePage, AScheduleNamedInLettersTheFileLacksPassesPropertiesAndSaves)
{
    const std::string odprawa = "Odprawa w \xC5\x81odzi";
    const std::string path = p.writeWeek(Lodz + ".qsc");
    ASSERT_FALSE(path.empty());
    {
        // The description as an earlier build wrote it, in UTF-8.
        std::string bytes = fileBytes(path);
        bytes.replace(50, 50, odprawa + std::string(50 - odprawa.size(), ' '));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    view::ScheduleWindow *lodz = p.openFromFileMenu(path);
    ASSERT_NE(lodz, nullptr);
    Schedule &doc = lodz->doc();
    // The file's name names the schedule.
    const std::string name = doc.Header.Name.text();
    ASSERT_EQ(name.rfind(Lodz, 0), 0u) << name;
    const std::string nameWritten = "L\xF3"
                                    "dz" +
                                    name.substr(Lodz.size());
    EXPECT_EQ(doc.Header.Description.text(), odprawa);

    std::size_t prompts = p.ui.script.prompts.size();
    ASSERT_TRUE(p.whenShown(
        "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
        [&](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>("SchedName");
            auto *desc = dialog->findChild<QLineEdit *>("SchedDesc");
            EXPECT_EQ(name->text().toStdString(), doc.Header.Name.text());
            EXPECT_EQ(desc->text().toStdString(), odprawa);
            const QString shown = name->text();
            typeOver(name, shown.toStdString() + "\xC5\x82");
            okRefuses(dialog, "cmdSchedOK", name, refusal("\xC5\x82"));
            name->setText(shown);
            prompts = p.ui.script.prompts.size();
            ASSERT_TRUE(ClickNamed(dialog, "cmdSchedOK"));
            EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000))
                << "OK refused the schedule's own name";
            if (dialog->isVisible())
                dialog->close();
        }));
    EXPECT_EQ(p.ui.script.prompts.size(), prompts) << "OK said something";
    EXPECT_EQ(doc.Header.Name.text(), name);

    ASSERT_NO_FATAL_FAILURE(clickGraph(lodz));
    prompts = p.ui.script.prompts.size();
    p.ui.script.expectMessage("The schedule description \"" + odprawa +
                              "\" as \"Odprawa w Lodzi\"");
    ASSERT_TRUE(TypeKey(Qt::Key_S, Qt::ControlModifier));
    EXPECT_TRUE(WaitUntil([this] { return p.ui.script.allAnswered(); }, 10000))
        << "Ctrl+S gave no words";
    ASSERT_EQ(p.ui.script.prompts.size(), prompts + 1) << "one message for the save";
    // The name comes back from the file's name: its nearest letters lose
    // nothing, and the notice leaves it out.
    const std::string words = p.ui.script.prompts.back().text;
    EXPECT_EQ(words.find("The schedule name"), std::string::npos) << words;
    EXPECT_FALSE(doc.SchChanged);
    const std::string bytes = fileBytes(path);
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 50), nameWritten + std::string(50 - nameWritten.size(), ' '));
    EXPECT_EQ(bytes.substr(50, 50), "Odprawa w Lodzi" + std::string(35, ' '));
}

} // namespace
} // namespace quav::desktop
