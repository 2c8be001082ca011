/*
 * Runs a complete instance of the program for a desktop test, from installing its folder to
 * removing it again, and works it as a user would through menus, dialogs and child windows. A test
 * calls start(), then dismissStartWindows(), and after that opens or creates schedules. Those
 * helpers trigger a menu item, wait for one more schedule window in the area's list and return it
 * once settle() finds it quiet. Dialogs that block their opener are answered from a polling timer
 * in whenFound(). Waiting is bounded by time limits, and a step that fails is reported as false or
 * a null pointer.
 */
#include "desktop/DesktopProgram.h"

#include "core/AdminPassword.h"
#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "support/core/ProgramFolders.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace quav::desktop {

namespace fs = std::filesystem;

namespace {

// Closes every modal window that is up (a walk that did not find what it
// waited for must not leave the program blocked in a dialog).
void closeModals()
{
    // Ten rounds at most, so that a window that refuses to close, or opens another, cannot keep
    // this loop running.
    for (int i = 0; i < 10; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // Lets the closed dialog's own event loop unwind before the next modal window is looked
        // up.
        QApplication::processEvents();
    }
}

} // namespace

DesktopProgram::DesktopProgram()
{
    const std::string program = test::InstallProgram(dir);
    // The actigraph libraries, where the build has them, as an installation does.
    const fs::path shipped = ProgramFolder();
    // Without copy options, copy_file throws when the target exists, so the fresh program folder
    // must not hold these libraries already.
    for (const char *name : {"libzoldll.so", "libzoldbio.so"})
        if (fs::exists(shipped / name))
            fs::copy_file(shipped / name, fs::path(program) / name);
    app.programFolder = program;
    // An installation with an administrator password, so that the lock
    // dialogs can be opened.
    std::string error;
    AdminPassword::WriteRecordFile((fs::path(program) / AdminPassword::FileName).string(),
                                   AdminPassword::MakeRecord("desktop", AdminPassword::MinimumCost),
                                   error);
    m_program = std::make_unique<Program>(app, &ui);
}

DesktopProgram::~DesktopProgram()
{
    // Modal windows go first, as they would block input to the windows closed below.
    closeModals();
    // Marks each schedule as unchanged before the area closes its window, so that none goes into
    // closing with unsaved changes.
    for (view::ScheduleWindow *w : scheduleWindows())
        w->doc().SchChanged = false;
    area().closeAllSubWindows();
    QApplication::processEvents();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &main() && top->isVisible())
            top->close();
    QApplication::processEvents();
    // The program was built on app and ui, so it is destroyed here while both still exist, and
    // before its folder is uninstalled.
    m_program.reset();
    QApplication::processEvents();
    test::UninstallProgram();
}

Main &DesktopProgram::main()
{
    return m_program->main();
}

QMdiArea &DesktopProgram::area()
{
    return *main().mdiArea;
}

// The waits run in order and the first that fails ends the start with false. A splash or a wizard
// must be up at the end, so dismissStartWindows() has something to dismiss.
bool DesktopProgram::start(const std::string &commandLineFile)
{
    m_program->start(commandLineFile);
    return WaitUntil([this] { return main().isMaximized() && exposed(&main()); }, 10000) &&
           WaitSettled(&main()) &&
           WaitUntil([this] { return main().splash() != nullptr || startWizard() != nullptr; },
                     10000);
}

QWidget *DesktopProgram::startWizard()
{
    QWidget *wizard = findShown("Startup");
    return wizard;
}

// Rebuilds the option a style needs to lay out the title bar, then asks it for the part's
// rectangle. The flags and state matter because the buttons present, and so their places, depend
// on them. The point returned is in the child window's own coordinates, ready for a click on it.
QPoint DesktopProgram::titleBarPart(QMdiSubWindow *sub, QStyle::SubControl part)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    const int border = 4;
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
    // With a width of 300 and a title bar height of 24, the rectangle starts at 4,4 and measures
    // 292 by 20.
    bar.rect = QRect(border, border, sub->width() - 2 * border, height - border);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, part, sub).center();
}

bool DesktopProgram::dismissStartWindows()
{
    main().unloadSplash();
    if (QWidget *wizard = startWizard()) {
        if (!WaitSettled(wizard))
            return false;
        wizard->findChild<QPushButton *>("cmdStartNow")->click();
    }
    return WaitUntil([this] { return !startWizard() && !findShown("Splash"); }, 5000) &&
           WaitSettled(&main());
}

// Windows of other kinds, such as statistics, drop out at the cast. Creation order keeps the
// newest schedule window last, which waitForScheduleWindow() relies on.
std::vector<view::ScheduleWindow *> DesktopProgram::scheduleWindows()
{
    std::vector<view::ScheduleWindow *> windows;
    for (QMdiSubWindow *s : area().subWindowList(QMdiArea::CreationOrder))
        if (auto *w = qobject_cast<view::ScheduleWindow *>(s->widget()))
            windows.push_back(w);
    return windows;
}

view::ScheduleWindow *DesktopProgram::activeScheduleWindow()
{
    return qobject_cast<view::ScheduleWindow *>(main().activeChild());
}

QMdiSubWindow *DesktopProgram::subWindowOf(view::ScheduleWindow *w)
{
    return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
}

// Any movement, resizing or pending redraw restarts the full quiet period, so a window that keeps
// changing runs into the time limit and gives false.
bool DesktopProgram::settle(view::ScheduleWindow *w, int timeoutMs)
{
    if (!w)
        return false;
    QMdiSubWindow *sub = subWindowOf(w);
    QRect lastMain;
    QRect lastSub;
    QSize lastSize;
    QElapsedTimer quiet;
    quiet.start();
    return WaitUntil(
        [&] {
            const QRect mainFrame = main().frameGeometry();
            const QRect subFrame = sub ? sub->geometry() : QRect();
            if (!w->isVisible() || !exposed(w) || w->redrawTimer()->isActive() ||
                mainFrame != lastMain || subFrame != lastSub || w->size() != lastSize) {
                lastMain = mainFrame;
                lastSub = subFrame;
                lastSize = w->size();
                quiet.restart();
                return false;
            }
            return quiet.elapsed() >= QuietMs;
        },
        timeoutMs);
}

// The count is the total expected, not the number of new windows, and must be at least 1. With two
// open and a count of 3, the third by creation is returned.
view::ScheduleWindow *DesktopProgram::waitForScheduleWindow(std::size_t count, int timeoutMs)
{
    if (!WaitUntil([&] { return scheduleWindows().size() >= count; }, timeoutMs))
        return nullptr;
    return scheduleWindows()[count - 1];
}

std::string DesktopProgram::workFile(const std::string &name) const
{
    return dir.file("work/" + name);
}

view::ScheduleWindow *DesktopProgram::openFromFileMenu(const std::string &file)
{
    // Counted before the menu item is triggered, or the new window could be included already and
    // the wait would ask for one too many.
    const std::size_t count = scheduleWindows().size() + 1;
    // The answer must be queued first, because trigger() runs the command at once.
    ui.script.expectOpenFile({file});
    main().item("mOpen")->trigger();
    view::ScheduleWindow *w = waitForScheduleWindow(count);
    return w && settle(w) ? w : nullptr;
}

view::ScheduleWindow *DesktopProgram::newFromFileMenu(const char *name, const char *days)
{
    const std::size_t count = scheduleWindows().size() + 1;
    const bool answered = whenShown(
        "SchedProperties", [this] { main().item("mNew")->trigger(); },
        [&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("SchedName")->setText(name);
            dialog->findChild<QLineEdit *>("tbDays")->setText(days);
            // The click is put off until this handler has returned, so the dialog does not close
            // inside the poll that is still using it. With the button as context, the click is
            // dropped if the button is gone by then.
            QTimer::singleShot(0, dialog->findChild<QPushButton *>("cmdSchedOK"),
                               &QPushButton::click);
        });
    if (!answered)
        return nullptr;
    view::ScheduleWindow *w = waitForScheduleWindow(count);
    return w && settle(w) ? w : nullptr;
}

std::string DesktopProgram::writeWeek(const std::string &name,
                                      const std::function<void(Schedule &)> &adjust)
{
    // A separate state and platform keep the building of the file away from the running program's
    // own state.
    test::TestPlatform quiet;
    AppState scratch(quiet);
    scratch.programFolder = app.programFolder;
    Schedule s(scratch);
    s.Header.Name = name;
    s.Header.Days = 7;
    s.Header.StartDate = DateSerial(2026, 12, 14);
    s.Header.Lat = 41.98;
    s.Header.Lon = -87.9;
    s.Header.ZuluDelta = -6;
    s.Header.Version = 6;
    s.Header.Model = Schedule::BuiltInModel();
    // These values and the array bounds follow from the header. An adjust function that changes
    // the days or the start date has to bring them up to date itself, as it runs after this.
    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(s.nDays);
    s.Date0 = s.Header.StartDate;
    s.Status.redim(1, s.MaxE);
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    // Days count from 1 and fromMinute may be negative: day 1 with -60 and 480 runs from 23:00 the
    // evening before to 07:00. Minutes outside 1 to MaxE are skipped. Bits are added to those
    // present, so the nap at 13:00 on day 2 leaves the work flag set.
    auto mark = [&](int day, int fromMinute, int minutes, std::int16_t bits) {
        const std::int32_t start = FirstMinute + (day - 1) * 1440 + fromMinute;
        for (std::int32_t m = start; m < start + minutes && m <= s.MaxE; ++m)
            if (m >= 1)
                s.Status[m] = static_cast<std::int16_t>(s.Status[m] | bits);
    };
    // Nights from 23:00 to 07:00 (the lead-in's too), work 09:00 to 17:00 on
    // the five weekdays, and a nap on the second afternoon.
    for (int day = -2; day <= 7; ++day)
        mark(day, -60, 480, Flag::Asleep);
    for (int day = 1; day <= 5; ++day)
        mark(day, 9 * 60, 480, Flag::Work);
    mark(2, 13 * 60, 90, Flag::Asleep);
    // Two waypoints: from home to Denver and back, so that there is a
    // mission timeline to set up.
    struct Waypoint
    {
        int day;
        int minute;
        const char *name;
        double lat;
        double lon;
        float zulu;
    };
    const Waypoint waypoints[] = {{3, 8 * 60, "DENVER - DEN", 39.86, -104.67, -7},
                                  {5, 18 * 60, "CHICAGO - ORD", 41.98, -87.9, -6}};
    s.Header.EventCount = 2;
    s.Events.redim(1, 2);
    for (int i = 0; i < 2; ++i) {
        EventRecord &e = s.Events[i + 1];
        e.EventType = 3;
        // The first waypoint, day 3 at 08:00, lies 2 * 1440 + 480 = 3360 minutes after
        // FirstMinute.
        e.MinuteIndex = FirstMinute + (waypoints[i].day - 1) * 1440 + waypoints[i].minute;
        e.EventDate = s.EpochToBaseDate(e.MinuteIndex);
        e.LocationName = waypoints[i].name;
        e.Description = waypoints[i].name;
        e.Lat = waypoints[i].lat;
        e.Lon = waypoints[i].lon;
        e.ZuluDelta = waypoints[i].zulu;
    }
    if (adjust)
        adjust(s);
    const std::string path = workFile(name);
    s.SchChanged = true;
    // A file as another program would have made it: nothing to tell.
    if (!s.SaveIt(path, Schedule::SaveRequest::Unasked))
        return {};
    return path;
}

// Top-level windows are searched before the area's children. When several children share the name
// and none is current, the first in the area's list is returned.
QWidget *DesktopProgram::findShown(const QString &objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == objectName)
            return top;
    // Among child windows of one kind, the active one.
    if (QMdiSubWindow *s = area().currentSubWindow();
        s && s->isVisible() && s->widget() && s->widget()->objectName() == objectName)
        return s->widget();
    for (QMdiSubWindow *s : area().subWindowList())
        if (s->isVisible() && s->widget() && s->widget()->objectName() == objectName)
            return s->widget();
    return nullptr;
}

bool DesktopProgram::whenShown(const QString &objectName, const std::function<void()> &open,
                               const std::function<void(QWidget *)> &act, int timeoutMs)
{
    return whenFound([this, objectName] { return findShown(objectName); }, open, act, timeoutMs);
}

// The poll is started before open(), since open() may block in a dialog's event loop, where the
// timer still fires. Once act has been called the time limit no longer applies, so act must get a
// blocking dialog closed or open() does not return.
bool DesktopProgram::whenFound(const std::function<QWidget *()> &find,
                               const std::function<void()> &open,
                               const std::function<void(QWidget *)> &act, int timeoutMs)
{
    bool done = false;
    bool failed = false;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    quiet.start();
    QRect lastFrame;
    QSize lastSize;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            return;
        if (clock.elapsed() > timeoutMs) {
            done = failed = true;
            poll.stop();
            // Closing the modal windows lets a blocked open() return, so that the failure can be
            // reported.
            closeModals();
            return;
        }
        QWidget *w = find();
        if (!w || !w->isVisible() || !exposed(w)) {
            quiet.restart();
            return;
        }
        const QRect frame = w->window()->frameGeometry();
        if (frame != lastFrame || w->size() != lastSize) {
            lastFrame = frame;
            lastSize = w->size();
            quiet.restart();
            return;
        }
        if (quiet.elapsed() < QuietMs)
            return;
        // Set before act, which may run an event loop of its own, so that act is not called twice.
        done = true;
        poll.stop();
        act(w);
    });
    poll.start();
    open();
    // The extra two seconds let the poll reach its own limit first and close what is open. With
    // 5000 it gives up just after 5000 ms.
    WaitUntil([&] { return done; }, timeoutMs + 2000);
    poll.stop();
    return done && !failed;
}

} // namespace quav::desktop
