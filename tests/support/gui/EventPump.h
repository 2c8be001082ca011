#pragma once

// Lets the event loop run for a while in widget tests: timers fire, posted
// events are delivered, deferred redraws happen.

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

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

} // namespace quav::test
