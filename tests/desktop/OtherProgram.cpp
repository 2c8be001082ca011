/*
 * Runs xmessage as a child process and finds its window by instance name, giving tests a foreign
 * window to click and compare in stacking. shown() has to succeed first, because it stores the
 * window id that click(), active() and stackingPosition() work on.
 */
#include "desktop/OtherProgram.h"

#include "desktop/Waits.h"
#include "desktop/XDisplay.h"

#include <QRect>
#include <QStringList>

#include <optional>

namespace quav::desktop {

namespace {

// The instance name its window carries, by which it is found.
const char *const Instance = "quavOtherProgram";

} // namespace

OtherProgram::OtherProgram(QPoint at)
{
    // Size first, then offset: a point of (40, 60) gives "300x120+40+60".
    const QString geometry = QString("300x120+%1+%2").arg(at.x()).arg(at.y());
    // No buttons: a click anywhere in it only activates it.
    m_process.start("xmessage", QStringList{"-name", Instance, "-buttons", "", "-geometry",
                                            geometry, "Another program"});
}

OtherProgram::~OtherProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Killed outright, then waited for, so that the child has normally ended before m_process
        // is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool OtherProgram::shown(int timeoutMs)
{
    // This wait is not taken from timeoutMs, so the default call can last about 15 seconds.
    if (!m_process.waitForStarted(5000)) {
        m_problem = "xmessage did not start: " + m_process.errorString().toStdString();
        return false;
    }
    const bool managed = WaitUntil(
        [this] {
            // Looked up anew at each check, since the window appears only some time after the
            // process starts; 0 means not found yet.
            m_window = ManagedWindowNamed(Instance);
            return m_window != 0 && WindowOnScreen(m_window).has_value();
        },
        timeoutMs);
    if (!managed)
        m_problem = "the window manager shows no window of xmessage";
    return managed;
}

bool OtherProgram::click()
{
    const std::optional<QRect> at = WindowOnScreen(m_window);
    if (!at) {
        m_problem = "its window is not shown";
        return false;
    }
    // Activation is awaited only if the click succeeded; either failure ends in the same message.
    if (!ClickOnScreen(at->center()) || !WaitUntil([this] { return active(); }, 5000)) {
        m_problem = "the click did not activate it: " + ActivationReport();
        return false;
    }
    return true;
}

bool OtherProgram::active() const
{
    return ActiveOnX(m_window);
}

int OtherProgram::stackingPosition() const
{
    return StackingPosition(m_window);
}

} // namespace quav::desktop
