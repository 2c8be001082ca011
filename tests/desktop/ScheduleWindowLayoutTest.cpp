// Schedule windows on a desktop: whichever way a schedule is opened, and
// whatever the window system or the Window menu does to its window later,
// the graph is laid out for the window it is in, with its bands, time axis
// and scroll bar inside it.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/ModalDialogs.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quav::desktop {
namespace {

using test::AuditLayout;
using test::AuditScheduleWindow;
using test::Describe;
using test::Findings;

// A text recording of three days in one-minute epochs, asleep from 23:00 to
// 07:00.
std::string writeRecording(DesktopProgram &p, const std::string &name)
{
    std::string text = "12/14/2026,00:00:00,60\r\nSUBJECT\r\n";
    for (int m = 0; m < 3 * 1440; ++m) {
        const int clock = m % 1440;
        text += (clock >= 23 * 60 || clock < 7 * 60) ? "1\r\n" : "0\r\n";
    }
    const std::string path = p.workFile(name);
    test::writeFile(path, text);
    return path;
}

// Answers the modal dialog named `objectName` with a click on `button`,
// after typing into its named text boxes.
void answer(DesktopProgram &p, const char *objectName, const char *button,
            std::vector<std::pair<const char *, const char *>> typing,
            const std::function<void()> &open)
{
    const bool shown = p.whenShown(objectName, open, [&](QWidget *dialog) {
        for (const auto &[name, text] : typing)
            dialog->findChild<QLineEdit *>(name)->setText(text);
        QPushButton *b = dialog->findChild<QPushButton *>(button);
        if (!b) {
            // Closed, so that the command that showed it returns.
            ADD_FAILURE() << objectName << " has no button " << button;
            test::closeModalDialogs();
            return;
        }
        QTimer::singleShot(0, b, &QPushButton::click);
    });
    EXPECT_TRUE(shown) << objectName << " was not shown";
}

struct OpenPath
{
    const char *name;
    // Whether the program starts with the file named on its command line.
    bool commandLine;
    // Opens the schedule (the program is started and, unless the path goes
    // through the start wizard, its start windows are dismissed).
    std::function<void(DesktopProgram &, const std::string &file)> open;
};

const OpenPath Paths[] = {
    {"CommandLine", true, [](DesktopProgram &, const std::string &) {}},
    {"StartWizardOpen", false,
     [](DesktopProgram &p, const std::string &file) {
         p.ui.script.expectOpenFile({file});
         QWidget *wizard = p.startWizard();
         ASSERT_NE(wizard, nullptr);
         ASSERT_TRUE(WaitSettled(wizard));
         wizard->findChild<QPushButton *>("cmdOpenSched")->click();
     }},
    {"StartWizardNew", false,
     [](DesktopProgram &p, const std::string &) {
         QWidget *wizard = p.startWizard();
         ASSERT_NE(wizard, nullptr);
         ASSERT_TRUE(WaitSettled(wizard));
         answer(p, "SchedProperties", "cmdSchedOK", {{"SchedName", "fresh"}, {"tbDays", "7"}},
                [wizard] { wizard->findChild<QPushButton *>("cmdNewSched")->click(); });
     }},
    {"FileOpen", false,
     [](DesktopProgram &p, const std::string &file) {
         p.ui.script.expectOpenFile({file});
         p.main().item("mOpen")->trigger();
     }},
    {"RecentList", false,
     [](DesktopProgram &p, const std::string &file) {
         // Opened once and closed: the file heads the recent list.
         view::ScheduleWindow *first = p.openFromFileMenu(file);
         ASSERT_NE(first, nullptr);
         first->doc().SchChanged = false;
         p.main().closeScheduleWindow(first->doc());
         ASSERT_TRUE(WaitUntil([&] { return p.scheduleWindows().empty(); }, 5000));
         p.main().item("mPrev_0")->trigger();
     }},
    {"FileNew", false,
     [](DesktopProgram &p, const std::string &) {
         answer(p, "SchedProperties", "cmdSchedOK", {{"SchedName", "fresh"}, {"tbDays", "7"}},
                [&p] { p.main().item("mNew")->trigger(); });
     }},
    {"ImportText", false,
     [](DesktopProgram &p, const std::string &) {
         p.ui.script.expectOpenFile({writeRecording(p, "night.ebe")});
         answer(p, "Import", "cmdImportOK", {},
                [&p] { p.main().item("mnuImportAscii")->trigger(); });
     }},
};

void PrintTo(const OpenPath &path, std::ostream *out)
{
    *out << path.name;
}

class OpeningPaths : public DesktopTest, public ::testing::WithParamInterface<OpenPath>
{};

TEST_P(OpeningPaths, TheGraphFollowsTheWindowItOpensIn)
{
    const OpenPath &path = GetParam();
    DesktopProgram p;
    const std::string file = p.writeWeek("week.qsc");
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(p.start(path.commandLine ? file : std::string()));
    const bool throughWizard = std::string(path.name).rfind("StartWizard", 0) == 0;
    if (!path.commandLine && !throughWizard) {
        ASSERT_TRUE(p.dismissStartWindows());
    }
    path.open(p, file);
    ASSERT_TRUE(p.ui.script.allAnswered());
    view::ScheduleWindow *w = p.waitForScheduleWindow(1);
    ASSERT_NE(w, nullptr) << "no schedule window opened";
    EXPECT_TRUE(p.settle(w));

    Findings findings = AuditScheduleWindow(*w, "schedule window");
    Findings layout = AuditLayout(*w, "schedule window");
    findings.insert(findings.end(), layout.begin(), layout.end());
    // The start windows go as a user closes them: the tool strip comes back
    // and the area the window is in changes.
    if (p.startWizard() || p.main().splash()) {
        ASSERT_TRUE(p.dismissStartWindows());
        EXPECT_TRUE(p.settle(w));
        for (const std::string &f : AuditScheduleWindow(*w, "after the start windows closed"))
            findings.push_back(f);
    }
    EXPECT_TRUE(findings.empty()) << path.name << "\n" << Describe(findings);
}

INSTANTIATE_TEST_SUITE_P(Desktop, OpeningPaths, ::testing::ValuesIn(Paths),
                         [](const ::testing::TestParamInfo<OpenPath> &info) {
                             return std::string(info.param.name);
                         });

// What the window system and the Window menu do to open windows, each step
// checked on every schedule window.
using ScheduleWindowArrangements = DesktopTest;

TEST_F(ScheduleWindowArrangements, TheGraphFollowsEveryResizeArrangementAndClosedDialog)
{
    DesktopProgram p;
    const std::string first = p.writeWeek("first.qsc");
    const std::string second = p.writeWeek("second.qsc");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    for (const std::string &file : {first, second}) {
        p.ui.script.expectOpenFile({file});
        p.main().item("mOpen")->trigger();
    }
    ASSERT_NE(p.waitForScheduleWindow(2), nullptr);
    Findings findings;
    auto check = [&](const char *step) {
        for (view::ScheduleWindow *w : p.scheduleWindows()) {
            EXPECT_TRUE(p.settle(w)) << step;
            const QString name = QString("%1, %2").arg(step, w->windowTitle().section(':', 0, 0));
            for (const std::string &f : AuditScheduleWindow(*w, name))
                findings.push_back(f);
        }
    };
    check("opened");

    view::ScheduleWindow *w = p.activeScheduleWindow();
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    sub->resize(sub->size() - QSize(180, 120));
    check("resized smaller");
    sub->resize(sub->size() + QSize(260, 90));
    check("resized larger");
    sub->showMaximized();
    check("maximised");
    sub->showNormal();
    check("restored");

    p.main().item("mTile_0")->trigger();
    check("cascaded");
    // Cascaded windows keep a readable size: that of a new window.
    const QSize inner = p.area().viewport()->size();
    for (view::ScheduleWindow *cascaded : p.scheduleWindows()) {
        const QSize size = DesktopProgram::subWindowOf(cascaded)->size();
        EXPECT_GE(size.width(), inner.width() * 2 / 3) << "cascaded";
        EXPECT_GE(size.height(), inner.height() / 2) << "cascaded";
    }
    p.main().item("mTile_1")->trigger();
    check("tiled horizontally");
    p.main().item("mTile_2")->trigger();
    check("tiled vertically");

    // A dialog over a maximised window: the schedule properties, answered
    // with OK, and the display options, cancelled.
    p.area().setActiveSubWindow(sub);
    sub->showMaximized();
    check("maximised again");
    answer(p, "SchedProperties", "cmdSchedOK", {},
           [&p] { p.main().item("mEditSchedProperties")->trigger(); });
    check("schedule properties closed over the maximised window");
    answer(p, "DisplayOptions", "cmdCancel", {}, [&p] { p.main().item("mnuDisplay")->trigger(); });
    check("display options closed over the maximised window");

    // The main window restored and maximised again by the window manager.
    p.main().showNormal();
    ASSERT_TRUE(WaitSettled(&p.main()));
    check("main window restored");
    p.main().showMaximized();
    ASSERT_TRUE(WaitSettled(&p.main()));
    check("main window maximised");
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

} // namespace
} // namespace quav::desktop
