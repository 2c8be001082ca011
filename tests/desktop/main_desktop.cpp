// The desktop tests run the program's windows on a real X display with a
// window manager (scripts/test starts both and exports DISPLAY). Without a
// display that answers, every test skips itself with the reason
// (DesktopTest); the offscreen tests cover the rest. A run with
// QUAV_DESKTOP_SCREEN=small runs on the short screen named by
// QUAV_SMALL_DISPLAY instead, one with QUAV_DESKTOP_SCREEN=monitors on the
// screen split into two monitors named by QUAV_MONITORS_DISPLAY
// (scripts/test starts both too).

#include "desktop/DesktopTest.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

std::string g_noDisplay;
bool g_smallScreen = false;
bool g_twoMonitors = false;

// Whether the X server named by DISPLAY accepts a connection on its local
// socket. A display of another host is left to the platform plugin.
std::string displayProblem()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "DISPLAY is not set";
    const std::string name(display);
    if (name[0] != ':')
        return {};
    const std::string number = name.substr(1, name.find('.') - 1);
    const std::string path = "/tmp/.X11-unix/X" + number;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return "no socket for the X display";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    close(fd);
    return ok ? std::string() : "no X server answers on display " + name;
}

} // namespace

const std::string &quav::desktop::NoDisplay()
{
    return g_noDisplay;
}

bool quav::desktop::OnSmallScreen()
{
    return g_smallScreen;
}

bool quav::desktop::OnTwoMonitors()
{
    return g_twoMonitors;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const char *screen = std::getenv("QUAV_DESKTOP_SCREEN");
    g_smallScreen = screen && std::string(screen) == "small";
    g_twoMonitors = screen && std::string(screen) == "monitors";
    const char *const ownDisplay = g_smallScreen   ? "QUAV_SMALL_DISPLAY"
                                   : g_twoMonitors ? "QUAV_MONITORS_DISPLAY"
                                                   : nullptr;
    if (ownDisplay) {
        const char *own = std::getenv(ownDisplay);
        if (own && *own)
            setenv("DISPLAY", own, 1);
        else
            unsetenv("DISPLAY");
    }
    g_noDisplay = displayProblem();
    if (ownDisplay && !g_noDisplay.empty())
        g_noDisplay = std::string(g_smallScreen ? "no small screen: " : "no two monitors: ") +
                      g_noDisplay + " (" + ownDisplay + " names it)";
    // The windows run on the X display as a user sees them; without one the
    // application still starts (offscreen) so that the tests can be listed
    // and skipped.
    setenv("QT_QPA_PLATFORM", g_noDisplay.empty() ? "xcb" : "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("QUAV");
    // Numbers in files and texts never follow the host's locale.
    std::setlocale(LC_NUMERIC, "C");
    if (!g_noDisplay.empty())
        std::cerr << "The desktop tests are skipped: " << g_noDisplay << "\n";
    return RUN_ALL_TESTS();
}
