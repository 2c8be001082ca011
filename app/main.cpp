#include "frame/Main.h"
#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/HomeFolder.h"
#include "core/ProgramFolder.h"
#include "frame/Artwork.h"
#include "frame/Program.h"
#include "frame/QuitOnSignal.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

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
    app.homeFolder = quav::HomeFolder();

    quav::Program program(app, &ui);
    program.start(argc > 1 ? argv[1] : "");
    // Log-out, shut-down and Ctrl+C end the program as File > Exit does.
    new quav::QuitOnSignal(program.main());
    return qtApp.exec();
}
