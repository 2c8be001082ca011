#pragma once

// Another program on the display beside QUAV, as a planner has one open (a
// mail reader, a browser): a small window of the X server's message tool,
// without buttons, which the window manager frames and activates like any
// other. It is started when made and ended when gone.

#include <QPoint>
#include <QProcess>

#include <string>

namespace quav::desktop {

class OtherProgram
{
public:
    // Starts it with its window at `at` on the screen.
    explicit OtherProgram(QPoint at);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // Waits until the window manager manages its window and shows it; false
    // (with problem() saying why) when it did not come.
    bool shown(int timeoutMs = 10000);
    // Clicks the middle of its window with the pointer, as a planner going
    // on to it does, and waits until it is the active window with the keys.
    bool click();
    // It is the window manager's active window and has the keyboard focus.
    bool active() const;
    // Where the window manager stacks it: 0 the lowest.
    int stackingPosition() const;
    std::string problem() const { return m_problem; }

private:
    QProcess m_process;
    unsigned m_window = 0;
    std::string m_problem;
};

} // namespace quav::desktop
