// The desktop's file dialog opens with the filter a request chooses, and
// tells back the filter the file was chosen with, also for a filter whose
// patterns are written with blanks after their separators ("*.qxm; *.ras"),
// as the schedule files' filter is. Its save dialog writes the name typed,
// periods and all, with the extension of the type chosen, asks before it
// replaces that file, and a change of type changes only an extension of a
// type offered at the end of the name.

#include "platform/qt/QtPlatform.h"
#include "support/core/TestPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quav::platform;

namespace {

// Each type is a label and its patterns split by a bar, and filterIndex counts these pairs from 1.
// The names the test expects put the text before the bracket together with the patterns, parted by
// blanks: "*.qxm; *.ras" shows as "(*.qxm *.ras)".
constexpr const char *Schedules =
    "Schedule files (*.qsc)|*.qsc|XML Schedule files (*.qxm), *.ras)|*.qxm; *.ras";
// *.txt belongs to the first two types and *.* takes it too, so an extension alone does not tell
// which type was chosen.
constexpr const char *Recordings = "Epoch by Epoch actigraph files (*.ebe, *.txt)|*.ebe; *.txt|"
                                   "ASCII TXT files (*.txt)|*.txt|All files (*.*)|*.*";

TEST(QtFileDialog, OpensWithTheChosenFilterAndTellsItBack)
{
    quav::test::TempDir dir;
    // Every case picks this one file, also under types whose patterns leave it out, so the index
    // told back cannot come from the file's extension.
    quav::test::writeFile(dir.file("plan.qxm"), "x");
    const struct
    {
        const char *filter;
        int index;
        const char *shown; // the filter the dialog opens with
    } cases[] = {
        {Schedules, 1, "Schedule files (*.qsc)"},
        {Schedules, 2, "XML Schedule files (*.qxm *.ras)"},
        {Recordings, 1, "Epoch by Epoch actigraph files (*.ebe *.txt)"},
        {Recordings, 3, "All files (*.*)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + std::to_string(c.index));
        QtPlatform qt;
        FileDialogRequest request;
        request.filter = c.filter;
        request.filterIndex = c.index;
        request.initialDir = dir.str();
        QString shown;
        // openFile blocks until its dialog closes, so the work on the dialog is queued first and
        // runs in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            shown = dialog->selectedNameFilter();
            dialog->selectFile(QString::fromStdString(dir.file("plan.qxm")));
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const FileDialogResult result = qt.openFile(request);
        EXPECT_EQ(shown.toStdString(), c.shown);
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.filterIndex, c.index);
    }
}

constexpr const char *SaveAs =
    "QUAV Schedule File (*.qsc)|*.qsc|QUAV XML Schedule File (*.qxm)|*.qxm|"
    "XIMES XML Schedule File (*.ras)|*.ras|Quav Details (*.txt)|*.txt";

// saveFile blocks too, so two timers work its dialog: one types into it once, the other answers
// the question that can come up while the first is still waiting inside its Return key.
TEST(QtFileDialog, SaveWritesTheNameTypedWithTheExtensionOfTheTypeChosen)
{
    quav::test::TempDir dir;
    // Only the two cases that end at this name may ask before saving.
    quav::test::writeFile(dir.file("Dr. No.qxm"), "x");
    // With one step to .qxm, "Dr. No.qsc" turns into "Dr. No.qxm" in the name box at once, while
    // "Dr. No" stays as typed and gets .qxm on saving. In "plan.doc" the ending is no type
    // offered, so it is kept and .qsc follows it. An ending in capitals, .QSC, still counts as a
    // type's.
    const struct
    {
        const char *filter;
        const char *proposed;
        int typeSteps; // the type box moved down so many types with the keyboard
        // Compared only when typeSteps is above 0; the other rows' text here is not checked.
        const char *afterType;
        const char *saved;
        int type;
        bool asked; // before replacing the file
    } cases[] = {
        {SaveAs, "St. Louis trip", 0, "St. Louis trip", "St. Louis trip.qsc", 1, false},
        {SaveAs, "Louis trip", 0, "Louis trip", "Louis trip.qsc", 1, false},
        {SaveAs, "Dr. No", 1, "Dr. No", "Dr. No.qxm", 2, true},
        {SaveAs, "Dr. No.qsc", 1, "Dr. No.qxm", "Dr. No.qxm", 2, true},
        {SaveAs, "v1.2 crew.QSC", 2, "v1.2 crew.ras", "v1.2 crew.ras", 3, false},
        {SaveAs, "v1.2 crew", 3, "v1.2 crew", "v1.2 crew.txt", 4, false},
        {SaveAs, "plan.doc", 0, "plan.doc", "plan.doc.qsc", 1, false},
        {"Text files|*.txt", "St. Louis trip.txt", 0, "", "St. Louis trip.txt", 1, false},
        {"Text files|*.txt", "Dr. No", 0, "", "Dr. No.txt", 1, false},
        {"QUAV Data Files (*.qdt)|*.qdt", "St. Louis trip_Summary", 0, "",
         "St. Louis trip_Summary.qdt", 1, false},
        {"QUAV Interval Files (*.qin)|*.qin", "v1.2 crew", 0, "", "v1.2 crew.qin", 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.proposed + " " + std::to_string(c.typeSteps));
        QtPlatform qt;
        FileDialogRequest request;
        request.title = "Save As";
        request.filter = c.filter;
        request.initialDir = dir.str();
        request.fileName = c.proposed;
        // The same for every case, also those that must save as .txt, .qdt or .qin, so the
        // extension has to come from the type chosen.
        request.defaultExt = "qsc";
        std::string afterType;
        std::vector<std::string> questions;
        QStringList listed; // the patterns the list shows once the type is chosen
        // The toolkit's question before replacing a file, answered Yes.
        QTimer replace;
        replace.setInterval(10);
        QObject::connect(&replace, &QTimer::timeout, [&] {
            // While the file dialog itself is the active modal widget the cast gives null, and the
            // timer just tries again.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                questions.push_back(box->text().toStdString());
                box->button(QMessageBox::Yes)->click();
            }
        });
        replace.start();
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before any key is sent: the question's nested event loop would otherwise run
            // this handler again on the same dialog.
            answer.stop();
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
            if (!name || !types) {
                ADD_FAILURE() << "no name box or type box";
                // With the timer stopped nothing else would close the dialog, and saveFile would
                // never return.
                dialog->reject();
                return;
            }
            types->setFocus();
            for (int i = 0; i < c.typeSteps; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            if (c.typeSteps > 0)
                afterType = name->text().toStdString();
            // Without this model the list stays empty, which fails the pattern check below in the
            // cases that change the type.
            if (auto *files = dialog->findChild<QFileSystemModel *>())
                listed = files->nameFilters();
            name->setFocus();
            // The key click comes back only after the question, if one came up, is answered, so a
            // dialog still visible then has not saved.
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "Return did not save";
                dialog->reject();
            }
        });
        answer.start();
        const FileDialogResult result = qt.saveFile(request);
        ASSERT_TRUE(result.accepted);
        ASSERT_EQ(result.paths.size(), 1u);
        EXPECT_EQ(result.paths.front(), dir.file(c.saved));
        EXPECT_EQ(result.filterIndex, c.type);
        if (c.typeSteps > 0) {
            EXPECT_EQ(afterType, c.afterType);
            // The last three letters of the saved name give the pattern: "v1.2 crew.ras" expects
            // "*.ras" alone.
            EXPECT_EQ(listed.join(' ').toStdString(),
                      "*." + std::string(c.saved).substr(std::string(c.saved).size() - 3))
                << "the list does not show the files of the type chosen";
        }
        // Comparing the whole list also catches a question asked twice, or one asked where no file
        // is replaced.
        EXPECT_EQ(questions, c.asked ? std::vector<std::string>{std::string(c.saved) +
                                                                " already exists.\n"
                                                                "Do you want to replace it?"}
                                     : std::vector<std::string>{});
    }
}

} // namespace
