// Texts from a file kept whole through the dialogs, pressed with the
// pointer through the X server. An XML schedule's description and an
// event's description of 25 letters beyond the Basic Multilingual Plane
// (33 characters, 58 UTF-16 units) stay whole through an unchanged OK in
// Schedule Properties and in the event dialog, and Save As .qxm writes them
// whole. A schedule in a folder "café" named "résumé", both in bytes of the
// 8-bit code page as an older system names files, with an event whose
// description holds such a byte: its name is shown as text, both dialogs
// take their texts unchanged without a word, and Save As .qxm writes UTF-8
// that opens again.

#include "core/Schedule.h"
#include "core/Utf8Text.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/core/TestPlatform.h"
#include "support/core/TestTexts.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class TextsKeptWhole : public StartedOnDesktop
{
protected:
    // Schedule Properties opened from the Edit menu and closed with its OK
    // as shown: the boxes showed `name` (when given) and `description`, and
    // OK took them without a word.
    void propertiesOkAsShown(const std::string &name, const std::string &description)
    {
        const std::size_t prompts = p.ui.script.prompts.size();
        ASSERT_TRUE(p.whenShown(
            "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
            [&](QWidget *dialog) {
                if (!name.empty())
                    EXPECT_EQ(dialog->findChild<QLineEdit *>("SchedName")->text().toStdString(),
                              name);
                EXPECT_EQ(dialog->findChild<QLineEdit *>("SchedDesc")->text().toStdString(),
                          description);
                ASSERT_TRUE(ClickNamed(dialog, "cmdSchedOK")) << LastClickReport();
                EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000))
                    << "OK refused the schedule's own texts";
                if (dialog->isVisible())
                    dialog->close();
            }));
        EXPECT_EQ(p.ui.script.prompts.size(), prompts) << "OK said something";
    }

    // The event dialog opened on event `index` of `w` (Edit > Events >
    // Modify Event > Edit event properties) and closed with its OK as shown.
    void eventOkAsShown(view::ScheduleWindow *w, long index, const std::string &description)
    {
        const std::size_t prompts = p.ui.script.prompts.size();
        p.app.CursorMinute = w->doc().Events[index].MinuteIndex;
        p.main().AdjustPEp(p.app.CursorMinute);
        ASSERT_TRUE(p.whenShown(
            "EventForm", [this] { p.main().item("mEditEventProperties")->trigger(); },
            [&](QWidget *form) {
                EXPECT_EQ(form->findChild<QLineEdit *>("Description")->text().toStdString(),
                          description);
                ASSERT_TRUE(ClickNamed(form, "cmdEventOK")) << LastClickReport();
                EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000))
                    << "OK refused the event's own description";
                if (form->isVisible())
                    form->close();
            }));
        EXPECT_EQ(p.ui.script.prompts.size(), prompts) << "OK said something";
    }

    // File > Save Schedule As answered with `path`; its bytes once written.
    std::string saveAs(const std::string &path)
    {
        p.ui.script.expectSaveFile(path, 2);
        p.main().item("mSaveAs")->trigger();
        EXPECT_TRUE(WaitUntil([&path] { return std::filesystem::exists(path); }, 10000))
            << "nothing saved";
        return test::readFile(path);
    }
};

TEST_F(TextsKeptWhole, LettersBeyondThePlaneStayWholeThroughUnchangedOksAndSaveAs)
{
    const std::string crew = test::CrewText();
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("crew.qxm", [&crew](Schedule &s) {
        s.Header.Description = crew;
        s.Events[1].Description = crew;
    }));
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    ASSERT_EQ(doc.Header.Description.text(), crew);

    ASSERT_NO_FATAL_FAILURE(propertiesOkAsShown("", crew));
    EXPECT_EQ(doc.Header.Description.text(), crew);
    ASSERT_NO_FATAL_FAILURE(eventOkAsShown(w, 1, crew));
    EXPECT_EQ(doc.Events[1].Description.text(), crew);

    const std::string bytes = saveAs(p.workFile("crew again.qxm"));
    EXPECT_EQ(occurrences(bytes, crew), 2u) << "the description and the event's, whole";
}

TEST_F(TextsKeptWhole, NamesOfAnEightBitCodePageShowAsTextAndPassBothDialogsUnchanged)
{
    std::filesystem::create_directory(p.workFile("caf\xE9"));
    const std::string path = p.writeWeek("caf\xE9/r\xE9sum\xE9.qxm");
    ASSERT_FALSE(path.empty());
    {
        // The first waypoint's description as an older writer left it.
        std::string bytes = test::readFile(path);
        const std::string from = "<Description>DENVER - DEN</Description>";
        ASSERT_NE(bytes.find(from), std::string::npos);
        bytes.replace(bytes.find(from), from.size(),
                      "<Description>Arriv\xE9"
                      "e \xE0 Denver</Description>");
        test::writeFile(path, bytes);
    }
    const std::string arrival = "Arriv\xC3\xA9"
                                "e \xC3\xA0 Denver";
    view::ScheduleWindow *w = p.openFromFileMenu(path);
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    EXPECT_EQ(doc.FileSpec, path) << "the file is kept by its own bytes";
    const std::string name = doc.Header.Name.text();
    EXPECT_TRUE(WellFormedUtf8(name));
    EXPECT_NE(name.find("r\xC3\xA9sum\xC3\xA9"), std::string::npos) << name;
    EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8("r\xC3\xA9sum\xC3\xA9.qxm")))
        << w->windowTitle().toStdString();
    EXPECT_EQ(doc.Events[1].Description.text(), arrival);

    ASSERT_NO_FATAL_FAILURE(propertiesOkAsShown(name, doc.Header.Description.text()));
    EXPECT_EQ(doc.Header.Name.text(), name);
    ASSERT_NO_FATAL_FAILURE(eventOkAsShown(w, 1, arrival));
    EXPECT_EQ(doc.Events[1].Description.text(), arrival);

    const std::string saved = p.workFile("caf\xE9/r\xE9sum\xE9 2.qxm");
    const std::string bytes = saveAs(saved);
    EXPECT_TRUE(WellFormedUtf8(bytes)) << "the file written is not UTF-8";
    EXPECT_NE(bytes.find("<Description>" + arrival + "</Description>"), std::string::npos);

    view::ScheduleWindow *again = p.openFromFileMenu(saved);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->doc().SchedName.find("r\xC3\xA9sum\xC3\xA9 2"), std::string::npos)
        << again->doc().SchedName;
    EXPECT_EQ(again->doc().Events[1].Description.text(), arrival);
}

// The desktop's own file chooser lists no name that is not UTF-8. In a
// folder "café" named in the 8-bit code page it starts in the folder above,
// with "café/" before the name; the name typed after it opens the file named
// in that code page, and Save As into it asks before it replaces that file.
TEST_F(TextsKeptWhole, TheFileChoosersReachAFolderNamedInAnEightBitCodePage)
{
    std::filesystem::create_directory(p.workFile("caf\xE9"));
    const std::string path = p.writeWeek("caf\xE9/r\xE9sum\xE9.qxm");
    ASSERT_FALSE(path.empty());
    p.app.CurrentDirectory = p.workFile("caf\xE9") + "/";
    p.ui.realFileDialogs = true;
    const auto chooser = [] {
        return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    };
    // The proposed name, and Return pressed after `typed` is added to it.
    const auto answer = [](QWidget *dialog, const QString &typed, QString &proposed) {
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        name->setFocus();
        name->setText(proposed + typed);
        EXPECT_TRUE(TypeKey(Qt::Key_Return));
        if (!WaitUntil([dialog] { return !dialog->isVisible(); }, 5000))
            test::closeModalDialogs();
    };

    // The toolkit's own questions: the one before replacing a file is
    // answered Yes; any other (a file it cannot find) is recorded and closed,
    // so that a chooser that does not take the path ends the test at once.
    bool asked = false;
    std::vector<std::string> otherBoxes;
    QTimer boxes;
    boxes.setInterval(20);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box->text().contains(QString::fromUtf8("r\xC3\xA9sum\xC3\xA9.qxm already exists"))) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        } else {
            otherBoxes.push_back(box->text().toStdString());
            box->reject();
        }
    });
    boxes.start();

    QString proposed;
    const std::size_t windows = p.scheduleWindows().size();
    ASSERT_TRUE(p.whenFound(
        chooser, [this] { p.main().item("mOpen")->trigger(); },
        [&](QWidget *dialog) {
            answer(dialog, QString::fromUtf8("r\xC3\xA9sum\xC3\xA9.qxm"), proposed);
        }))
        << "no file chooser";
    EXPECT_EQ(proposed.toStdString(), "caf\xC3\xA9/");
    EXPECT_TRUE(otherBoxes.empty()) << otherBoxes.front();
    view::ScheduleWindow *w = p.waitForScheduleWindow(windows + 1);
    ASSERT_NE(w, nullptr) << "the chooser did not open the file";
    ASSERT_TRUE(p.settle(w));
    EXPECT_EQ(w->doc().FileSpec, path);

    // Save As proposes the file itself; the toolkit does not know it is
    // there, so the question whether to replace it is the program's.
    w->doc().Header.Description = "Saved again";
    ASSERT_TRUE(p.whenFound(
        chooser, [this] { p.main().item("mSaveAs")->trigger(); },
        [&](QWidget *dialog) { answer(dialog, "", proposed); }))
        << "no file chooser";
    EXPECT_EQ(proposed.toStdString(), "caf\xC3\xA9/r\xC3\xA9sum\xC3\xA9");
    EXPECT_TRUE(asked) << "no question before replacing the file";
    EXPECT_TRUE(otherBoxes.empty()) << otherBoxes.front();
    EXPECT_TRUE(WaitUntil(
        [&] { return test::readFile(path).find("Saved again") != std::string::npos; }, 5000))
        << "the file was not saved";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.workFile("caf\xE9")),
                            std::filesystem::directory_iterator()),
              1)
        << "another file was made beside it";
}

} // namespace
} // namespace quav::desktop
