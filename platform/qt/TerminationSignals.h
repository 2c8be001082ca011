#pragma once

// The requests of the system and of the user's shell to end the program
// (SIGTERM, SIGHUP, SIGINT), turned from signals into a Qt signal delivered
// by the event loop. The signal handler itself only writes a byte to a pipe
// (all a handler may safely do); the event loop reads it and emits
// requested(), so nothing runs in the middle of whatever was interrupted.

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace quav::platform {

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; there is one instance at a time.
    explicit TerminationSignals(QObject *parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;

signals:
    void requested();

private:
    void readPending();

    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
};

} // namespace quav::platform
