/*
 * Turns termination signals into an event-loop request through a non-blocking pipe. The handler
 * can reach the pipe only through a file-level descriptor, so that is set before the handlers go
 * in and cleared after the old ones are back. However many bytes wait in the pipe, one drain emits
 * one request.
 */
#include "platform/qt/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace quav::platform {

namespace {

constexpr int Watched[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe of the one live instance.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void onTerminationSignal(int)
{
    // A signal can land between a failed call and its caller's look at errno, and write() may
    // change it.
    const int saved = errno;
    const char byte = 1;
    if (writeEnd >= 0)
        (void)!::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the drain loop ends
    // once the pipe is empty.
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action
    {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Watched[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (m_fds[0] < 0)
        return;
    // Handlers go back before the pipe closes, so no late signal writes to a closed descriptor.
    for (int i = 0; i < 3; ++i)
        ::sigaction(Watched[i], &m_previous[i], nullptr);
    writeEnd = -1;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void TerminationSignals::readPending()
{
    // Several signals in a row make one request.
    char bytes[64];
    bool any = false;
    while (::read(m_fds[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit requested();
}

} // namespace quav::platform
