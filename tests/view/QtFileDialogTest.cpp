// The desktop's file dialog opens with the filter a request chooses, and
// tells back the filter the file was chosen with, also for a filter whose
// patterns are written with blanks after their separators ("*.qxm; *.ras"),
// as the schedule files' filter is.

#include "platform/qt/QtPlatform.h"
#include "support/core/TestPlatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace quav::platform;

namespace {

constexpr const char *Schedules =
    "Schedule files (*.qsc)|*.qsc|XML Schedule files (*.qxm), *.ras)|*.qxm; *.ras";
constexpr const char *Recordings = "Epoch by Epoch actigraph files (*.ebe, *.txt)|*.ebe; *.txt|"
                                   "ASCII TXT files (*.txt)|*.txt|All files (*.*)|*.*";

TEST(QtFileDialog, OpensWithTheChosenFilterAndTellsItBack)
{
    quav::test::TempDir dir;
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
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            shown = dialog->selectedNameFilter();
            dialog->selectFile(QString::fromStdString(dir.file("plan.qxm")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const FileDialogResult result = qt.openFile(request);
        EXPECT_EQ(shown.toStdString(), c.shown);
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.filterIndex, c.index);
    }
}

} // namespace
