#include "frame/QtEditorsHost.h"

#include "core/AppState.h"
#include "frame/SQ.h"

#include <QCursor>
#include <QWidget>

namespace quav {

QtEditorsHost::QtEditorsHost(AppState &app, QWidget *mainWindow)
    : m_app(app), m_mainWindow(mainWindow)
{
    m_app.Editors = this;
}

QtEditorsHost::~QtEditorsHost()
{
    if (m_app.Editors == this)
        m_app.Editors = nullptr;
}

// The event dialog comes with the event editing work; until then defining
// an event counts as cancelled.
bool QtEditorsHost::ShowEventForm(const std::string &)
{
    return true;
}

// The event table comes with the event editing work; until then it counts
// as cancelled and is never on the screen.
bool QtEditorsHost::ShowEventTable()
{
    return true;
}

bool QtEditorsHost::EventTableVisible() const
{
    return false;
}

// The sleep and work interval editor comes with the interval editor work;
// until then there is nothing to show.
void QtEditorsHost::ShowSleepWizard() {}

// The statistics window comes with the statistics work; until then there is
// no window to reload.
void QtEditorsHost::UpdateGrids(const StatsHandOver &) {}

SQ &QtEditorsHost::picker()
{
    if (!m_picker)
        m_picker = std::make_unique<SQ>(m_app, m_mainWindow);
    return *m_picker;
}

std::int32_t QtEditorsHost::ChooseSleepEnvironment(std::int32_t presetCode)
{
    QPoint at = QCursor::pos();
    int mainRight = at.x() + 10000;
    if (m_mainWindow) {
        const QRect frame = m_mainWindow->frameGeometry();
        mainRight = frame.right();
        at.setY(std::max(at.y(), frame.top()));
    }
    return picker().Choose(presetCode, at, mainRight);
}

} // namespace quav
