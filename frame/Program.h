#pragma once

// The program's windows wired together as the program runs them: the main
// window with its schedule windows, the editors host, the event, interval,
// schedule grid, display options and schedule commands. The program's entry
// point runs one; the desktop tests run the same wiring in their own
// process, so what they check is what a user gets.

#include <memory>
#include <string>

namespace quav {

struct AppState;
class Main;
class QtEditorsHost;
class EventCommands;

namespace platform {
class QtPlatform;
}

class Program
{
public:
    // `ui` is the desktop's services the main window installs its progress
    // box and help viewer into; null runs without them.
    Program(AppState &app, platform::QtPlatform *ui);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Main &main() { return *m_main; }
    QtEditorsHost &editors() { return *m_editors; }

    // Loads the main window with the file named on the command line (may be
    // empty), shows it maximised and runs its first activation even when no
    // window manager activates it.
    void start(const std::string &commandLineFile);

private:
    std::unique_ptr<Main> m_main;
    std::unique_ptr<QtEditorsHost> m_editors;
    std::unique_ptr<EventCommands> m_eventCommands;
};

} // namespace quav
