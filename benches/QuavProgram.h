#pragma once

// The program put together as its main() does it (main window, editors,
// command groups), in settings and data folders of its own, on the real
// desktop services with every message answered by its default: for the
// benchmarks that drive the program as a user does.

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "frame/DisplayOptions.h"
#include "frame/EventCommands.h"
#include "frame/FileCommands.h"
#include "frame/IntervalCommands.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/ScheduleWindowClass.h"
#include "frame/StatsCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quav::bench {

class QuietPlatform : public platform::QtPlatform
{
public:
    platform::Answer message(const std::string &text, const std::string &,
                             platform::Buttons buttons, platform::Icon) override
    {
        messages.push_back(text);
        return buttons == platform::Buttons::YesNo || buttons == platform::Buttons::YesNoCancel
                   ? platform::Answer::No
                   : platform::Answer::OK;
    }
    void messageWithList(const std::string &text, const std::vector<std::string> &,
                         const std::string &, platform::Icon) override
    {
        messages.push_back(text);
    }
    // The file dialog picks `filesToOpen`.
    platform::FileDialogResult openFile(const platform::FileDialogRequest &) override
    {
        platform::FileDialogResult r;
        r.accepted = !filesToOpen.empty();
        r.paths = filesToOpen;
        return r;
    }
    void beep() override {}

    std::vector<std::string> messages;
    std::vector<std::string> filesToOpen;
};

struct Program
{
    std::filesystem::path root;
    QuietPlatform ui;
    AppState app{ui};
    std::unique_ptr<Main> main;
    std::unique_ptr<QtEditorsHost> editors;
    std::unique_ptr<EventCommands> eventCommands;

    Program()
    {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("quav-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "local");
        fs::create_directories(root / "public");
        fs::create_directories(root / "work");
        setenv("LOCALAPPDATA", (root / "local").c_str(), 1);
        setenv("PUBLIC", (root / "public").c_str(), 1);
        app.programFolder = ProgramFolder();
        main = std::make_unique<Main>(app, &ui, std::make_unique<ScheduleWindowClass>(app));
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        eventCommands = std::make_unique<EventCommands>(app, *main, *editors);
        (new IntervalCommands(app, *main))->install(editors.get());
        ScheduleGridCommand::Install(*main, editors.get());
        editors->setStatistics(&main->statsCommands());
        DisplayOptions::Install(*main);
        ScheduleCommands::Install(*main);
        main->Form_Load("");
        main->resize(1400, 900);
        main->show();
        main->unloadSplash();
        main->unloadStartup();
        QApplication::processEvents();
    }
    ~Program()
    {
        closeAll();
        eventCommands.reset();
        editors.reset();
        main.reset();
        QApplication::processEvents();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string work(const std::string &name) const { return (root / "work" / name).string(); }

    // Opens a file through the Open command and lets the window paint.
    Schedule *open(const std::string &path)
    {
        app.PendingOpenFile = path;
        main->fileCommands().mOpen_Click();
        QApplication::processEvents();
        const std::vector<Schedule *> docs = main->scheduleWindows();
        return docs.empty() ? nullptr : docs.back();
    }

    void closeAll()
    {
        if (!main)
            return;
        for (Schedule *doc : main->scheduleWindows())
            doc->SchChanged = false;
        main->findChild<QMdiArea *>()->closeAllSubWindows();
        QApplication::processEvents();
        // The closed windows are deleted now, not in the next measured
        // run's first nested event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One program for every benchmark of a binary, ended before the
// application object is.
inline Program &program()
{
    static Program *running = nullptr;
    if (!running) {
        running = new Program;
        qAddPostRoutine([] {
            delete running;
            running = nullptr;
        });
    }
    return *running;
}

} // namespace quav::bench
