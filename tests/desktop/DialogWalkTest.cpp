// Every dialog and tool window the menus open, at the size it really opens
// at on a desktop: the walk opens each as a user does (over an open
// schedule), checks its layout, closes it again, and checks that the
// schedule window under it still shows its whole graph. On a short screen
// the same walk checks that each window's frame lies whole on the screen.

#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/core/ZolWriter.h"
#include "support/gui/LayoutAudit.h"
#include "view/EventPanel.h"
#include "view/InfoBox.h"
#include "view/ScheduleWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

using test::AuditLayout;
using test::AuditScheduleWindow;
using test::Describe;
using test::Findings;

// A window on the way to the one walked, and the buttons clicked in it; the
// last one opens the next window.
struct Step
{
    const char *window;
    std::vector<const char *> clicks;
};

struct WalkCase
{
    // The menu path as a user reads it; it heads the findings.
    const char *label;
    // Object name of the window checked.
    const char *target;
    // Opens the first window (may stay in that window's modal loop until
    // the walk closes it).
    std::function<void(DesktopProgram &)> open;
    std::vector<Step> through = {};
    // Buttons clicked in the window before it is checked: another state of
    // it (an event dialog for another kind of event).
    std::vector<const char *> clicks = {};
    // Closes the window checked; by default as Cancel or the close box do.
    std::function<void(DesktopProgram &, QWidget *)> close = {};
    // What a user does to the window before it is checked (restores it).
    std::function<void(QWidget *)> adjust = {};
};

std::function<void(DesktopProgram &)> menu(const char *item)
{
    return [item](DesktopProgram &p) {
        QAction *a = p.main().item(item);
        if (!a || !a->isEnabled()) {
            // The walk then finds its window not shown.
            ADD_FAILURE() << "the menu item " << item << (a ? " is disabled" : " is not there");
            return;
        }
        a->trigger();
    };
}

void closeWindow(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        dialog->reject();
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        sub->close();
        return;
    }
    w->close();
}

// How long a window may take to close once asked to.
constexpr int CloseWaitMs = 5000;

// The window with the drop-down lists of its combo boxes, and a schedule
// window's graph.
Findings audit(QWidget &w, const QString &label)
{
    // The audit opens the window's drop-down lists, and the window manager's
    // activation of the window, late on a busy machine, would close an open
    // one: the window is in front first.
    QWidget *top = w.window();
    WaitUntil([top] { return QApplication::activeWindow() == top; }, 5000);
    Findings findings = AuditLayout(w, label);
    if (auto *schedule = qobject_cast<view::ScheduleWindow *>(&w))
        for (const std::string &f : AuditScheduleWindow(*schedule, label))
            findings.push_back(f);
    return findings;
}

// What else is checked of each window walked, besides its layout.
using ExtraCheck = std::function<Findings(QWidget &, const QString &label)>;

class Walker
{
public:
    Walker(DesktopProgram &p, Findings &findings, ExtraCheck extra = {})
        : m_p(p)
        , m_findings(findings)
        , m_extra(std::move(extra))
    {}

    void walk(const WalkCase &c)
    {
        m_case = &c;
        stage(0, [this, &c] { c.open(m_p); });
    }

private:
    void note(const QString &what)
    {
        m_findings.push_back((QString(m_case->label) + ": " + what).toStdString());
    }

    void stage(std::size_t i, const std::function<void()> &open)
    {
        const WalkCase &c = *m_case;
        const bool last = i == c.through.size();
        const QString name = last ? c.target : c.through[i].window;
        const bool shown = m_p.whenShown(name, open, [&](QWidget *w) {
            QPointer<QWidget> guard(w);
            const std::vector<const char *> &clicks = last ? c.clicks : c.through[i].clicks;
            for (std::size_t k = 0; k < clicks.size(); ++k) {
                auto *b = w->findChild<QAbstractButton *>(clicks[k]);
                if (!b || !b->isEnabled()) {
                    note(name + ": no enabled button " + clicks[k]);
                    break;
                }
                if (!last && k + 1 == clicks.size()) {
                    // Opens the next window, in that window's own loop.
                    stage(i + 1, [b] { QTimer::singleShot(0, b, &QAbstractButton::click); });
                } else {
                    b->click();
                    WaitSettled(w);
                }
            }
            if (last && c.adjust) {
                c.adjust(w);
                WaitSettled(w);
            }
            if (last) {
                if (m_extra)
                    for (const std::string &f : m_extra(*w, c.label))
                        m_findings.push_back(f);
                for (const std::string &f : audit(*w, c.label))
                    m_findings.push_back(f);
                // A schedule window's state shows in the main window's tool
                // strip too (the table view's minutes-per-row box).
                if (qobject_cast<view::ScheduleWindow *>(w))
                    for (const std::string &f :
                         AuditLayout(m_p.main(), QString(c.label) + ", main window"))
                        m_findings.push_back(f);
            }
            if (!guard)
                return;
            if (last && c.close) {
                c.close(m_p, w);
                return;
            }
            closeWindow(w);
            // A window that does not close would keep the walk in its loop:
            // it is put away here, within its own step. A check left to run
            // later could fall, on a busy machine, into a later step and put
            // away that step's window (the same dialog, opened again).
            if (!WaitUntil([guard] { return !guard || !guard->isVisible(); }, CloseWaitMs)) {
                note(name + " did not close");
                guard->hide();
                if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                    dialog->done(QDialog::Rejected);
            }
        });
        if (!shown)
            note(name + " was not shown");
    }

    DesktopProgram &m_p;
    Findings &m_findings;
    ExtraCheck m_extra;
    const WalkCase *m_case = nullptr;
};

// The first sleep minute of the schedule's first day, 01:00.
constexpr std::int32_t NightMinute = FirstMinute + 60;

// Every window the menus open over the test week in `w`, and the panels of
// its window; the imports are given `recording` and `zol`.
std::vector<WalkCase> MenuWindows(view::ScheduleWindow *w, const std::string &recording,
                                  const std::string &zol)
{
    return {
        {"File > New", "SchedProperties", menu("mNew")},
        {"File > New > Edit Location",
         "frmLocation",
         menu("mNew"),
         {{"SchedProperties", {"cmdLocation"}}}},
        {"File > Import Data > Text Files", "Import",
         [recording](DesktopProgram &p) {
             p.ui.script.expectOpenFile({recording});
             menu("mnuImportAscii")(p);
         }},
        {"File > Import Data > Text Files > Change Schedule Location",
         "frmLocation",
         [recording](DesktopProgram &p) {
             p.ui.script.expectOpenFile({recording});
             menu("mnuImportAscii")(p);
         },
         {{"Import", {"cmdChangeLocation"}}}},
        {"File > Import Data > ZOL Actigraph Files", "Import",
         [zol](DesktopProgram &p) {
             p.ui.script.expectOpenFile({zol});
             menu("mnuImportZOL")(p);
         }},
        {"File > Print > Mission Timeline", "Timeline", menu("mnuPrintSomething_1")},
        {"Edit > Edit/View Schedule Properties", "SchedProperties", menu("mEditSchedProperties")},
        {"Edit > Edit/View Schedule Properties > Edit Location",
         "frmLocation",
         menu("mEditSchedProperties"),
         {{"SchedProperties", {"cmdLocation"}}}},
        {"Edit > Schedule Grid", "ScheduleGrid", menu("mnuScheduleGrid")},
        {"Edit > Schedule Grid, restored from maximised",
         "ScheduleGrid",
         menu("mnuScheduleGrid"),
         {},
         {},
         {},
         [](QWidget *grid) {
             grid->showNormal();
             WaitUntil([grid] { return !grid->isMaximized(); }, 5000);
         }},
        {"Edit > Edit Sleep and Work Intervals", "SleepWizard", menu("mnuSleepTable")},
        {"Edit > Edit Sleep and Work Intervals, right click on the sleep table",
         "SleepWizard",
         menu("mnuSleepTable"),
         {},
         {},
         {},
         [](QWidget *wizard) {
             auto *table = wizard->findChild<QTableView *>("SleepTable");
             if (!table) {
                 ADD_FAILURE() << "no sleep table"; // the walk closes the editor
                 return;
             }
             QWidget *rows = table->viewport();
             const QPoint at(rows->width() / 3, rows->height() / 3);
             QContextMenuEvent click(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
             QApplication::sendEvent(rows, &click);
             QWidget *list = wizard->findChild<QWidget *>("lstOut");
             EXPECT_TRUE(list && list->isVisible()) << "the output list did not open";
         }},
        {"Edit > Events > Event Table", "EventTable", menu("mnuEventTable")},
        {"Edit > Events > Define Event (critical)", "EventForm", menu("mEvent"), {}, {"eType_2"}},
        {"Edit > Events > Define Event (waypoint)", "EventForm", menu("mEvent"), {}, {"eType_3"}},
        {"Edit > Events > Define Event (waypoint) > Location",
         "frmLocation",
         menu("mEvent"),
         {{"EventForm", {"eType_3", "cmdLocation"}}}},
        {"Edit > Events > Modify Event > Edit event properties", "EventForm",
         [w](DesktopProgram &p) {
             // The cursor on the first event, where a click on its marker
             // puts it (Define Event then gives way to Modify Event).
             p.app.CursorMinute = w->doc().Events[1].MinuteIndex;
             p.main().AdjustPEp(p.app.CursorMinute);
             menu("mEditEventProperties")(p);
         }},
        {"Edit > Change Sleep Environment",
         "SQ",
         [w](DesktopProgram &p) {
             p.app.CursorMinute = NightMinute;
             w->ShowPEp();
             p.main().SetVisible();
             menu("mnuChangeSleep")(p);
         },
         {},
         {},
         // The picker has no close box: OK keeps the environment it shows.
         [](DesktopProgram &, QWidget *sq) { sq->findChild<QAbstractButton *>("cmdOK")->click(); }},
        {"View > Tabular View",
         "Schedule",
         menu("mnuTabular"),
         {},
         {},
         [](DesktopProgram &p, QWidget *) { menu("mnuGraphical")(p); }},
        {"View > Summary Data Tables", "Stats", menu("mIntStats")},
        {"Graphical Display", "DisplayOptions", menu("mnuDisplay")},
        {"Model > Model Parameters", "ModelParams", menu("mParameters")},
        {"Model > Model Parameters > Enable Changes",
         "Password",
         menu("mParameters"),
         {{"ModelParams", {"cmdEnable"}}}},
        {"Model > Auto Sleep Options", "AutoSlp", menu("mnuAutoSleep")},
        {"Help > QUAV Program Help", "HelpWindow", menu("mContents_0")},
        {"Help > About QUAV", "About", menu("mContents_2")},
        {"Schedule window with its dashboard",
         "Schedule",
         [w](DesktopProgram &p) {
             p.app.CursorMinute = FirstMinute + 14 * 60;
             w->ShowPEp();
             p.main().ToggleDashboard();
         },
         {},
         {},
         [](DesktopProgram &p, QWidget *) { p.main().ToggleDashboard(); },
         // The dashboard comes once the cursor has rested a while.
         [](QWidget *schedule) {
             EXPECT_TRUE(WaitUntil(
                 [schedule] {
                     auto *dashboard = schedule->findChild<QWidget *>("Dashboard");
                     return dashboard && dashboard->isVisible();
                 },
                 5000))
                 << "the dashboard did not appear";
         }},
        {"Schedule window with its schedule information",
         "Schedule",
         [w](DesktopProgram &) { w->ShowSchedInfo(); },
         {},
         {},
         [w](DesktopProgram &, QWidget *) {
             EXPECT_TRUE(w->SchedInfo()->isVisible()) << "nothing was shown";
             w->SchedInfo()->hide();
         }},
        {"Schedule window with an event's panel",
         "Schedule",
         [w](DesktopProgram &) { w->ShowEventProperties(1); },
         {},
         {},
         [w](DesktopProgram &, QWidget *) {
             EXPECT_TRUE(w->EventProperties()->isVisible()) << "nothing was shown";
             w->EventProperties()->hide();
         }},
    };
}

// A walk on the screen of `Screen`: the week and the files the walked
// windows ask for written, and the program started.
template <class Screen> class Walk : public Screen
{
protected:
    DesktopProgram p;
    std::string week, recording, zol;
    Findings findings;
    view::ScheduleWindow *w = nullptr;

    void SetUp() override
    {
        Screen::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        week = p.writeWeek("week.qsc");
        recording = p.workFile("night.ebe");
        test::writeFile(recording, "12/14/2026,00:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
        zol = p.workFile("watch.zol");
        ASSERT_TRUE(p.start());
    }

    void take(const Findings &more) { findings.insert(findings.end(), more.begin(), more.end()); }

    // `look` takes in the splash and the start wizard as a user first sees
    // them; then they are dismissed and the week is opened.
    void openWeek(const std::function<void(QWidget &, const QString &)> &look)
    {
        if (QWidget *splash = p.findShown("Splash"); splash && WaitSettled(splash))
            look(*splash, "splash window");
        if (QWidget *wizard = p.startWizard(); wizard && WaitSettled(wizard))
            look(*wizard, "start wizard");
        ASSERT_TRUE(p.dismissStartWindows());
        w = p.openFromFileMenu(week);
        ASSERT_NE(w, nullptr);
    }

    // Every window the menus open, walked over the week; `after` checks
    // what each leaves behind.
    void walkMenuWindows(Walker &walker, const std::function<void(const WalkCase &)> &after = {})
    {
        for (const WalkCase &c : MenuWindows(w, recording, zol)) {
            SCOPED_TRACE(c.label);
            p.area().setActiveSubWindow(DesktopProgram::subWindowOf(w));
            walker.walk(c);
            EXPECT_TRUE(p.ui.script.allAnswered()) << c.label;
            if (after)
                after(c);
        }
    }
};

using DialogWalk = Walk<DesktopTest>;

TEST_F(DialogWalk, EveryWindowTheMenusOpenShowsWhatItHolds)
{
    // What a user sees first: the main window, the splash and the start wizard.
    take(AuditLayout(p.main(), "main window"));
    ASSERT_NO_FATAL_FAILURE(openWeek(
        [this](QWidget &window, const QString &label) { take(AuditLayout(window, label)); }));
    take(audit(*w, "schedule window"));
    take(AuditLayout(p.main(), "main window with a schedule"));

    Walker walker(p, findings);
    walkMenuWindows(walker, [this](const WalkCase &c) {
        // The schedule window under the dialog still shows its whole graph.
        EXPECT_TRUE(p.settle(w)) << c.label;
        take(AuditScheduleWindow(*w, QString("schedule window after ") + c.label));
    });

    // Last: an actigraph recording imported, and what View > Import
    // Information shows in its window, offered as soon as that window is in
    // front.
    test::Recording watch;
    std::vector<float> sleep(1440, 0.0f);
    std::fill(sleep.begin() + 900, sleep.begin() + 1380, 1.0f);
    watch.channels = {{"SLEEP1", 60, sleep}};
    const std::string actigraph = p.workFile("recorded.zol");
    test::writeZol(p.dir, actigraph, watch);
    p.ui.script.expectOpenFile({actigraph});
    const bool imported = p.whenShown(
        "Import", [this] { menu("mnuImportZOL")(p); },
        [](QWidget *dialog) {
            QTimer::singleShot(0, dialog->findChild<QAbstractButton *>("cmdImportOK"),
                               &QAbstractButton::click);
        });
    ASSERT_TRUE(imported);
    view::ScheduleWindow *recorded = p.waitForScheduleWindow(2);
    ASSERT_NE(recorded, nullptr);
    ASSERT_NE(recorded->doc().Header.ImportDate, 0.0);
    ASSERT_TRUE(p.settle(recorded));
    const WalkCase importInformation = {
        "View > Import Information",
        "Schedule",
        [recorded](DesktopProgram &p) {
            p.area().setActiveSubWindow(DesktopProgram::subWindowOf(recorded));
            QAction *item = p.main().item("mImportInfo");
            if (!item || !item->isVisible() || !item->isEnabled()) {
                ADD_FAILURE() << "View > Import Information is not offered";
                return;
            }
            item->trigger();
        },
        {},
        {},
        [recorded](DesktopProgram &, QWidget *walked) {
            EXPECT_EQ(walked, recorded) << "another window was walked";
            EXPECT_TRUE(recorded->ImportInformation()->isVisible()) << "nothing was shown";
            recorded->ImportInformation()->hide();
        }};
    {
        SCOPED_TRACE(importInformation.label);
        walker.walk(importInformation);
        EXPECT_TRUE(p.ui.script.allAnswered());
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << Describe(findings);
}

// Where the window manager has put the frame of the window that holds `w`
// (its title bar and borders included): whole on the screen's free area.
Findings FrameOnFreeArea(QWidget &w, const QString &label)
{
    QWidget *top = w.window();
    const std::optional<QRect> frame = FrameOnScreen(top);
    if (!frame)
        return {(label + ": the window has no frame on the screen").toStdString()};
    const QRect area = top->screen()->availableGeometry();
    if (area.contains(*frame))
        return {};
    return {QString("%1: its frame %2x%3 at %4,%5 reaches beyond the screen's free area %6x%7 "
                    "at %8,%9")
                .arg(label)
                .arg(frame->width())
                .arg(frame->height())
                .arg(frame->x())
                .arg(frame->y())
                .arg(area.width())
                .arg(area.height())
                .arg(area.x())
                .arg(area.y())
                .toStdString()};
}

using SmallScreenDialogWalk = Walk<SmallScreenTest>;

// The same walk on a short screen (800 x 480): every window lies whole on
// the screen, frame and all, and still shows what it holds; what does not
// fit scrolls inside it.
TEST_F(SmallScreenDialogWalk, EveryWindowTheMenusOpenLiesWholeOnTheScreen)
{
    ASSERT_NE(p.main().screen(), nullptr);
    ASSERT_LE(p.main().screen()->availableGeometry().height(), 480) << "not the small screen";
    take(FrameOnFreeArea(p.main(), "main window"));
    ASSERT_NO_FATAL_FAILURE(openWeek([this](QWidget &window, const QString &label) {
        take(FrameOnFreeArea(window, label));
        take(AuditLayout(window, label));
    }));
    Walker walker(p, findings, FrameOnFreeArea);
    walkMenuWindows(walker);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << Describe(findings);
}

} // namespace
} // namespace quav::desktop
