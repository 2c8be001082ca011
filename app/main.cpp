#include "frame/Main.h"
#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "frame/Artwork.h"
#include "frame/DisplayOptions.h"
#include "frame/EventCommands.h"
#include "frame/IntervalCommands.h"
#include "frame/QtEditorsHost.h"
#include "frame/QuitOnSignal.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/ScheduleWindowClass.h"
#include "frame/StatsCommands.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    // Administrator set-up: no window, the password is read from standard input.
    if (argc > 1 && std::strcmp(argv[1], "--set-admin-password") == 0)
        return quav::AdminPassword::SetPasswordCommand(quav::ProgramFolder(), std::cin, std::cout,
                                                       std::cerr);

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("QUAV");
    QApplication::setWindowIcon(quav::art::programIcon());
    // Qt takes the host's locale for the C library; numbers in files and
    // texts must never follow it (a decimal comma would break every reader
    // that uses the C conversions).
    std::setlocale(LC_NUMERIC, "C");

    quav::platform::QtPlatform ui;
    quav::AppState app(ui);
    app.programFolder = quav::ProgramFolder();

    quav::Main window(app, &ui, std::make_unique<quav::ScheduleWindowClass>(app));
    quav::QtEditorsHost editors(app, &window);
    quav::EventCommands eventCommands(app, window, editors);
    (new quav::IntervalCommands(app, window))->install(&editors);
    quav::ScheduleGridCommand::Install(window, &editors);
    editors.setStatistics(&window.statsCommands());
    quav::DisplayOptions::Install(window);
    quav::ScheduleCommands::Install(window);
    window.Form_Load(argc > 1 ? argv[1] : "");
    // Log-out, shut-down and Ctrl+C end the program as File > Exit does.
    new quav::QuitOnSignal(window);
    window.showMaximized();
    // The first activation also runs when the window manager never activates
    // the window (for example on a headless display).
    QTimer::singleShot(0, &window, [&window] { window.MDIForm_Activate(); });
    return qtApp.exec();
}
