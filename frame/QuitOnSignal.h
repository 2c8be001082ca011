#pragma once

// Ending the program when the system or the user's shell asks for it
// (SIGTERM at log-out or shut-down, SIGHUP when the terminal goes, SIGINT
// from Ctrl+C): the same way as File > Exit, so every changed schedule is
// offered for saving and nothing is lost without a word.
//
// The request waits until no operation is letting events run in its middle
// (a save is always finished first). A dialog that is open is cancelled, as
// its Cancel button would, before the exit questions are asked. Cancelling
// a save question keeps the program running, as it does after File > Exit;
// a later request asks again.

#include <QObject>
#include <QTimer>

class QWidget;

namespace quav {

class QuitOnSignal : public QObject
{
public:
    // `mainWindow` is closed (its close asks the exit questions).
    explicit QuitOnSignal(QWidget &mainWindow);

    // What a termination signal does; also callable directly.
    void request();

private:
    void tryQuit();

    QWidget &m_main;
    QTimer m_retry;
    bool m_pending = false;
    bool m_quitting = false;
    int m_stubborn = 0; // tries at a dialog that would not close
};

} // namespace quav
