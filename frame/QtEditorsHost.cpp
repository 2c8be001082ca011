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

bool QtEditorsHost::ShowEventForm(const std::string &caption)
{
    return eventForm ? eventForm(caption) : true;
}

bool QtEditorsHost::ShowEventTable()
{
    return eventTable ? eventTable() : true;
}

bool QtEditorsHost::EventTableVisible() const
{
    return eventTableVisible ? eventTableVisible() : false;
}

void QtEditorsHost::ShowSleepWizard()
{
    if (sleepWizard)
        sleepWizard();
}

void QtEditorsHost::UpdateGrids(const StatsHandOver &schedule)
{
    if (statistics)
        statistics(schedule);
}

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
