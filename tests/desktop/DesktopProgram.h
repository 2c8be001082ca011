#pragma once

// The real program on a real X display with a window manager: the same
// windows, wired as the program wires them, in temporary program, settings
// and data folders. Prompts of the platform layer (message boxes, file and
// printer dialogs) are scripted as in the other window tests; everything
// else (the progress box, the help viewer, the clipboard) is the desktop's.

#include "core/AppState.h"
#include "frame/Program.h"
#include "platform/qt/QtPlatform.h"
#include "support/core/TestPlatform.h"

#include <QPoint>
#include <QString>
#include <QStyle>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace quav {
class Main;
class Schedule;
namespace view {
class ScheduleWindow;
}
} // namespace quav

namespace quav::desktop {

class DesktopPlatform : public platform::QtPlatform
{
public:
    test::TestPlatform script;

    // Messages are scripted, unless a test answers the desktop's own box.
    bool realMessages = false;
    platform::Answer message(const std::string &text, const std::string &title,
                             platform::Buttons buttons, platform::Icon icon) override
    {
        if (realMessages)
            return QtPlatform::message(text, title, buttons, icon);
        return script.message(text, title, buttons, icon);
    }
    // A message over a list is scripted, unless a test looks at the
    // desktop's own box.
    bool realListMessages = false;
    int listMessagesShown = 0;
    void messageWithList(const std::string &text, const std::vector<std::string> &list,
                         const std::string &title, platform::Icon icon) override
    {
        if (!realListMessages)
            return script.messageWithList(text, list, title, icon);
        ++listMessagesShown;
        QtPlatform::messageWithList(text, list, title, icon);
    }
    std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                     const std::string &defaultText) override
    {
        return script.input(prompt, title, defaultText);
    }
    // File dialogs are scripted, unless a test works the desktop's own.
    bool realFileDialogs = false;
    platform::FileDialogResult openFile(const platform::FileDialogRequest &request) override
    {
        if (realFileDialogs)
            return QtPlatform::openFile(request);
        return script.openFile(request);
    }
    platform::FileDialogResult saveFile(const platform::FileDialogRequest &request) override
    {
        if (realFileDialogs)
            return QtPlatform::saveFile(request);
        return script.saveFile(request);
    }
    // The printer dialog is scripted, unless a test drives the desktop's
    // own dialog.
    bool realPrinterDialog = false;
    platform::PrinterChoice choosePrinter(const platform::PrintDialogRequest &request) override
    {
        if (realPrinterDialog)
            return QtPlatform::choosePrinter(request);
        return script.choosePrinter(request);
    }
    // No printer is taken without a dialog: the scripted dialog stands in.
    platform::PrinterChoice defaultPrinter(const platform::PrintDialogRequest &) override
    {
        return {};
    }
    // How many progress boxes came up: each run of the model shows one.
    int progressShown = 0;
    void progressShow(const std::string &caption) override
    {
        ++progressShown;
        QtPlatform::progressShow(caption);
    }
    void beep() override { script.beep(); }
    void playSound(const std::string &path) override { script.playSound(path); }
    bool openInTextEditor(const std::string &path) override
    {
        return script.openInTextEditor(path);
    }
};

class DesktopProgram
{
public:
    DesktopProgram();
    ~DesktopProgram();

    test::TempDir dir;
    DesktopPlatform ui;
    AppState app{ui};

    Main &main();
    QMdiArea &area();
    // Starts the program as a user does, with a file named on the command
    // line or none, and waits until its main window is shown maximised and
    // its first activation ran.
    bool start(const std::string &commandLineFile = "");
    // The splash window closed and the start wizard answered with "Start
    // using QUAV", as a user who just wants the program does.
    bool dismissStartWindows();
    // The start wizard, while it is shown.
    QWidget *startWizard();

    std::vector<view::ScheduleWindow *> scheduleWindows();
    view::ScheduleWindow *activeScheduleWindow();
    static QMdiSubWindow *subWindowOf(view::ScheduleWindow *w);
    // The middle of a part of a child window's own title bar (drawn by the
    // area, not by the window manager): its label, its close button.
    static QPoint titleBarPart(QMdiSubWindow *sub, QStyle::SubControl part);
    // Waits until the window is shown and its graph is drawn for the size
    // it has once the window system and its own delayed redraw are done.
    bool settle(view::ScheduleWindow *w, int timeoutMs = 8000);
    // Waits until the main window has `count` schedule windows.
    view::ScheduleWindow *waitForScheduleWindow(std::size_t count, int timeoutMs = 15000);
    // File > Open with `file` picked in the file dialog: the schedule
    // window it opens, once settled; nullptr when none opened or it did not
    // settle.
    view::ScheduleWindow *openFromFileMenu(const std::string &file);
    // File > New answered with a name and a length in days: the schedule
    // window it makes, once settled; nullptr when none came or it did not
    // settle.
    view::ScheduleWindow *newFromFileMenu(const char *name, const char *days);

    // A week-long schedule file in the work folder, with nights of sleep,
    // day work and an afternoon nap, at a place that uses daylight.
    // `adjust` may change the schedule before it is written (its place, its
    // events, its model).
    std::string writeWeek(const std::string &name,
                          const std::function<void(Schedule &)> &adjust = {});
    std::string workFile(const std::string &name) const;

    // Runs `act` on the top-level window (or child window of the main
    // window) named `objectName` once it is shown and settled, from the
    // event loop: `open` may block in the window's modal loop meanwhile.
    // Returns false (and closes whatever modal window is up) when the
    // window did not come within `timeoutMs`.
    bool whenShown(const QString &objectName, const std::function<void()> &open,
                   const std::function<void(QWidget *)> &act, int timeoutMs = 10000);
    // The same for the window `find` returns once it is there (a window
    // that has no name of its own, such as the desktop's printer dialog).
    bool whenFound(const std::function<QWidget *()> &find, const std::function<void()> &open,
                   const std::function<void(QWidget *)> &act, int timeoutMs = 10000);
    // A shown window of that name: a top-level window or a child window of
    // the main window's area.
    QWidget *findShown(const QString &objectName);

private:
    std::unique_ptr<Program> m_program;
};

} // namespace quav::desktop
