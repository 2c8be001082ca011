#pragma once

// Lets the event loop run for a while in widget tests: timers fire, posted
// events are delivered, deferred redraws happen, windows the window system
// maps in its own time appear.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace quav::test {

// Runs pending events for at least `ms` milliseconds.
inline void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (t.elapsed() < ms);
}

// Runs events until `done` holds or `timeoutMs` passed; false on the time-out,
// for the test to report.
inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Runs the events waiting now and those they post in turn until none is
// left: posted events (deferred layouts, zero-time timers), the window
// system's events (shows, exposures, activations) and timers that are due.
// Timers not yet due are not waited for. False when events kept coming for
// `timeoutMs`, for the test to report.
inline bool RunPendingEvents(int timeoutMs = 10000)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer clock;
    clock.start();
    // Each round tells whether it delivered anything.
    while (dispatcher->processEvents(QEventLoop::AllEvents))
        if (clock.elapsed() > timeoutMs)
            return false;
    return true;
}

// The top-level window of `widget` is mapped and its contents can be seen.
inline bool exposed(const QWidget *widget)
{
    const QWidget *top = widget ? widget->window() : nullptr;
    return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
}

} // namespace quav::test
