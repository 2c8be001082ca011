#include "frame/QuitOnSignal.h"

#include "platform/qt/QtPlatform.h"
#include "platform/qt/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace quav {

namespace {

// Between two tries while something still has to finish.
constexpr int RetryMilliseconds = 50;
// A dialog that does not close after this many tries is left to the user.
constexpr int MostTriesAtADialog = 40;

} // namespace

QuitOnSignal::QuitOnSignal(QWidget &mainWindow) : QObject(&mainWindow), m_main(mainWindow)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, [this] { tryQuit(); });
    // Owned by this object: the handlers stay installed while it lives.
    auto *termination = new platform::TerminationSignals(this);
    connect(termination, &platform::TerminationSignals::requested, this, [this] { request(); });
}

void QuitOnSignal::request()
{
    // While the exit questions are being asked, the user's answers decide.
    if (m_quitting)
        return;
    m_pending = true;
    m_stubborn = 0;
    m_retry.start(0);
}

void QuitOnSignal::tryQuit()
{
    if (!m_pending)
        return;
    // A save or an open that lets events run finishes first.
    if (platform::QtPlatform::yielding()) {
        m_retry.start();
        return;
    }
    // An open dialog is cancelled; the operation that showed it ends as it
    // would after Cancel, and the next try looks again.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (++m_stubborn > MostTriesAtADialog) {
            m_pending = false;
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        m_retry.start();
        return;
    }
    m_pending = false;
    m_quitting = true;
    m_main.close();
    m_quitting = false;
}

} // namespace quav
