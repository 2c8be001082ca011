// Save As through the desktop's own file dialog, worked with the keyboard
// and the pointer through the X server, for schedules whose names hold
// periods ("St. Louis trip", "Dr. No", "v1.2 crew"): the name proposed is
// taken as typed and the file written is that name with the extension of
// the type chosen, also after another type is picked in "Files of type";
// the question before replacing a file names the file written; and Recent
// Files lists the file written, and no path that was never written. The
// same through Ctrl+A, through Ctrl+S of a new schedule and through the
// question a changed window asks as it closes; on one large screen and on
// two monitors of unequal sizes.

#include "core/RecentFiles.h"
#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/KeyboardTyping.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace quav::desktop {
namespace {

// X key symbols.
constexpr unsigned KeyReturn = 0xFF0D;
constexpr unsigned KeyControlLeft = 0xFFE3;

// How a case brings up the Save As dialog.
enum class SaveBy { CtrlA, CtrlS, ClosingQuestion };

struct Case
{
    const char *what;
    // The schedule: a new one named so (File > New), or the one in front
    // renamed so in Schedule Properties.
    bool created;
    const char *name;
    SaveBy by;
    // The type picked in "Files of type" before Save is clicked (1-based, as
    // the dialog lists them); 0: the name proposed is accepted with Return.
    int type;
    const char *written; // the file name expected in the work folder
    // The file is there already: the dialog asks before replacing it.
    bool replaces;
};

const Case Cases[] = {
    {"St. Louis trip, Ctrl+A, Return", false, "St. Louis trip", SaveBy::CtrlA, 0,
     "St. Louis trip.qsc", false},
    {"Louis trip, Ctrl+A, Return", false, "Louis trip", SaveBy::CtrlA, 0, "Louis trip.qsc", false},
    {"St. Louis trip again, over its file", false, "St. Louis trip", SaveBy::CtrlA, 0,
     "St. Louis trip.qsc", true},
    {"Dr. No, Ctrl+A, the XML type, Save", false, "Dr. No", SaveBy::CtrlA, 2, "Dr. No.qxm", false},
    {"new v1.2 crew, Ctrl+S, Return", true, "v1.2 crew", SaveBy::CtrlS, 0, "v1.2 crew.qsc", false},
    {"new Day trip No. 2, closed, Yes, Return", true, "Day trip No. 2", SaveBy::ClosingQuestion, 0,
     "Day trip No. 2.qsc", false},
};

std::uintmax_t sizeOf(const std::string &path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// What the dialog showed and what it asked, recorded while it was up.
struct Seen
{
    bool shown = false;
    std::string proposed;  // the name box as the dialog opened
    std::string typeShown; // the type chosen as it opened
    std::string afterType; // the name box once the type was picked
    std::vector<std::string> questions;
    std::vector<std::string> failures;
};

template <class Screen> class SaveAsNames : public WeekOn<Screen>
{
protected:
    // Schedule Properties opened by `command` (New, or Edit > Schedule
    // Properties), the name typed over with the keyboard, and OK clicked.
    void nameInProperties(const char *command, const std::string &name)
    {
        DesktopProgram &p = this->p;
        bool closed = false;
        ASSERT_TRUE(p.whenShown(
            "SchedProperties", [&] { p.main().item(command)->trigger(); },
            [&](QWidget *dialog) {
                auto *box = dialog->findChild<QLineEdit *>("SchedName");
                if (!box || !ClickOn(box, box->rect().center()) ||
                    !PressOnKeyboard(QKeySequence::SelectAll) || !TypeOnKeyboard(name)) {
                    ADD_FAILURE() << "the name could not be typed: " << LastClickReport();
                    test::closeModalDialogs();
                    return;
                }
                if (box->text().toStdString() != name)
                    ADD_FAILURE() << "the name box shows " << box->text().toStdString();
                ClickNamed(dialog, "cmdSchedOK");
                closed = WaitUntil([dialog] { return !dialog->isVisible(); }, 5000);
                if (!closed)
                    test::closeModalDialogs();
            }))
            << "Schedule Properties did not open";
        ASSERT_TRUE(closed) << "OK did not take the name";
    }

    // The Save As dialog that `open` brings up, worked as the case says.
    // The toolkit's question before it replaces a file is recorded and
    // answered Yes with the pointer.
    Seen saveAs(const Case &c, const std::function<void()> &open)
    {
        DesktopProgram &p = this->p;
        Seen seen;
        bool answering = false;
        QTimer questions;
        questions.setInterval(20);
        QObject::connect(&questions, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (answering || !box || !box->isVisible() || !WaitSettled(box))
                return;
            answering = true;
            seen.questions.push_back(box->text().toStdString());
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (!yes || !ClickOn(yes, yes->rect().center()))
                box->reject();
            WaitUntil([box] { return !box->isVisible(); }, 5000);
            answering = false;
        });
        questions.start();
        const auto chooser = [] {
            return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        };
        seen.shown = p.whenFound(chooser, open, [&](QWidget *window) {
            auto *dialog = static_cast<QFileDialog *>(window);
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
            auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
            QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (!name || !types || !save) {
                seen.failures.push_back("the dialog has no name box, type box or Save button");
                test::closeModalDialogs();
                return;
            }
            seen.proposed = name->text().toStdString();
            seen.typeShown = dialog->selectedNameFilter().toStdString();
            if (!WaitUntil([dialog] { return ActiveOnX(dialog); }, 5000))
                seen.failures.push_back("the dialog has not the keys: " + ActivationReport());
            if (c.type > 0) {
                QAbstractItemView *list = types->view();
                const QModelIndex item = list->model()->index(c.type - 1, 0);
                if (!ClickOn(types, types->rect().center()) ||
                    !WaitUntil([list] { return list->isVisible(); }, 5000) ||
                    !WaitSettled(list->window()) ||
                    !ClickOn(list->viewport(), list->visualRect(item).center()) ||
                    !WaitUntil([&] { return !list->isVisible(); }, 5000))
                    seen.failures.push_back("the type could not be picked: " + LastClickReport());
                seen.afterType = name->text().toStdString();
                if (!ClickOn(save, save->rect().center()))
                    seen.failures.push_back("the click on Save: " + LastClickReport());
            } else if (!TypeKeyOnKeyboard(KeyReturn)) {
                // Not waited for as PressOnKeyboard does: the question the
                // press may bring up holds its release back from the dialog.
                seen.failures.push_back("no Return key on the keyboard");
            }
            if (!WaitUntil([dialog] { return !dialog->isVisible(); }, 5000)) {
                seen.failures.push_back("the dialog stayed open");
                test::closeModalDialogs();
            }
        });
        questions.stop();
        return seen;
    }

    // The keys to the main window, as a user's after clicking its graph.
    void keysToTheFront()
    {
        DesktopProgram &p = this->p;
        view::ScheduleWindow *front = p.activeScheduleWindow();
        ASSERT_NE(front, nullptr);
        ASSERT_TRUE(p.settle(front));
        ASSERT_TRUE(WaitUntil([&] { return ActiveOnX(&p.main()); }, 5000)) << ActivationReport();
    }

    void savesEveryName()
    {
        DesktopProgram &p = this->p;
        p.ui.realFileDialogs = true;
        for (const Case &c : Cases) {
            SCOPED_TRACE(c.what);
            const std::string target = p.workFile(c.written);
            if (c.replaces)
                test::writeFile(target, "to be replaced");
            ASSERT_NO_FATAL_FAILURE(
                nameInProperties(c.created ? "mNew" : "mEditSchedProperties", c.name));
            ASSERT_NO_FATAL_FAILURE(keysToTheFront());
            view::ScheduleWindow *front = p.activeScheduleWindow();
            ASSERT_NE(front, nullptr);
            ASSERT_EQ(front->doc().Header.Name.text(), c.name);
            const int beeps = p.ui.script.beeps;

            QPointer<QMdiSubWindow> sub(DesktopProgram::subWindowOf(front));
            Seen seen;
            switch (c.by) {
            case SaveBy::CtrlA:
            case SaveBy::CtrlS:
                seen = saveAs(c, [&c] {
                    PressOnKeyboard(c.by == SaveBy::CtrlA ? 'a' : 's', {KeyControlLeft});
                });
                break;
            case SaveBy::ClosingQuestion: {
                p.ui.script.expectMessage("has changed", platform::Answer::Yes);
                const QPoint close =
                    DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
                ASSERT_TRUE(PointAt(sub, close - QPoint(3, 0)));
                seen = saveAs(c, [&] { ClickOn(sub, close); });
                break;
            }
            }
            ASSERT_TRUE(seen.shown) << "no Save As dialog";
            for (const std::string &failure : seen.failures)
                ADD_FAILURE() << failure;
            EXPECT_TRUE(p.ui.script.allAnswered());

            // The name as the schedule has it, and its own type.
            EXPECT_EQ(seen.proposed, c.name);
            EXPECT_EQ(seen.typeShown, "QUAV Schedule File (*.qsc)");
            if (c.type > 0)
                EXPECT_EQ(seen.afterType, c.name) << "a name without an extension changed";
            const std::vector<std::string> asked =
                c.replaces
                    ? std::vector<std::string>{std::string(c.written) +
                                               " already exists.\nDo you want to replace it?"}
                    : std::vector<std::string>{};
            EXPECT_EQ(seen.questions, asked);

            // The file written, whole; nothing beside it under a shorter name.
            EXPECT_TRUE(WaitUntil([&] { return sizeOf(target) > 1000; }, 5000))
                << target << " was not written";
            EXPECT_FALSE(std::filesystem::exists(p.workFile("Dr.qxm")));
            EXPECT_FALSE(std::filesystem::exists(p.workFile(c.name)));
            EXPECT_EQ(p.ui.script.beeps, beeps);
            if (c.by == SaveBy::ClosingQuestion)
                EXPECT_TRUE(WaitUntil([&sub] { return sub.isNull(); }, 5000))
                    << "the window stayed open after its schedule was saved";
            else
                EXPECT_EQ(front->doc().FileSpec, target);

            // Recent Files: the file written first, and every entry a file.
            EXPECT_EQ(p.app.recentFiles.path(0), target);
            EXPECT_EQ(p.main().item("mPrev_0")->text().toStdString(), "&1 " + target);
            for (int i = 0; i < RecentFiles::Count; ++i)
                if (p.app.recentFiles.inUse(i))
                    EXPECT_TRUE(std::filesystem::is_regular_file(p.app.recentFiles.path(i)))
                        << p.app.recentFiles.path(i);
        }
    }
};

using SaveAsNamesWithPeriods = SaveAsNames<DesktopTest>;
using TwoMonitorsSaveAsNamesWithPeriods = SaveAsNames<TwoMonitorsTest>;

TEST_F(SaveAsNamesWithPeriods, TheNameTypedIsWrittenWithTheExtensionOfItsType)
{
    savesEveryName();
}

TEST_F(TwoMonitorsSaveAsNamesWithPeriods, TheNameTypedIsWrittenWithTheExtensionOfItsType)
{
    savesEveryName();
}

} // namespace
} // namespace quav::desktop
