/*
 * Passes each editor request from the core on to whichever window has been plugged in for it, and
 * answers with a cancelled or empty result when there is none. The plugged-in windows are borrowed
 * pointers, so they must outlive their use here. The sleep environment picker is the exception:
 * the host owns it and works out where it opens.
 */
#include "frame/QtEditorsHost.h"

#include "core/AppState.h"
#include "frame/SQ.h"

#include "view/ScheduleWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace quav {

QtEditorsHost::QtEditorsHost(AppState &app, QWidget *mainWindow)
    : m_app(app)
    , m_mainWindow(mainWindow)
{
    m_app.Editors = this;
}

QtEditorsHost::~QtEditorsHost()
{
    // Another host may have registered itself since; its pointer must not be cleared.
    if (m_app.Editors == this)
        m_app.Editors = nullptr;
}

// Without a plugged-in window a dialog counts as cancelled and nothing shows.
bool QtEditorsHost::ShowEventForm(const std::string &caption)
{
    return m_events ? m_events->ShowEventForm(caption) : true;
}

bool QtEditorsHost::ShowEventTable()
{
    return m_events ? m_events->ShowEventTable() : true;
}

bool QtEditorsHost::EventTableVisible() const
{
    return m_events && m_events->EventTableVisible();
}

void QtEditorsHost::ShowSleepWizard()
{
    if (m_intervals)
        m_intervals->ShowSleepWizard();
}

IntervalEditorResult QtEditorsHost::ShowIntervalEditor(Schedule &schedule,
                                                       const std::string &caption)
{
    return m_intervals ? m_intervals->ShowIntervalEditor(schedule, caption)
                       : IntervalEditorResult{};
}

GridResult QtEditorsHost::ShowScheduleGrid(const GridHandOver &handOver)
{
    GridResult cancelled;
    // Even a cancelled grid reports the time base in use, not the default of GridResult.
    cancelled.eTB = m_app.TimeBase;
    return m_grid ? m_grid->ShowScheduleGrid(handOver) : cancelled;
}

void QtEditorsHost::UpdateGrids(const StatsHandOver &schedule)
{
    if (m_statistics)
        m_statistics->UpdateGrids(schedule);
}

SQ &QtEditorsHost::picker()
{
    if (!m_picker)
        m_picker = std::make_unique<SQ>(m_app, m_mainWindow);
    return *m_picker;
}

std::optional<PickerPlace> QtEditorsHost::atCursorLine() const
{
    auto *area = m_mainWindow ? m_mainWindow->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    // The cast gives null when the front subwindow holds some other widget, and no place is
    // offered.
    auto *window = sub ? qobject_cast<view::ScheduleWindow *>(sub->widget()) : nullptr;
    if (!window || !window->isVisible())
        return std::nullopt;
    // Its top where the schedule window's frame begins, in the main
    // window's area; its right edge inside the main window's.
    const QRect main = m_mainWindow->frameGeometry();
    // The right edge is x plus width, one past the last pixel: a frame at 100 that is 1200 wide
    // gives 1300.
    return PickerPlace{{window->cursorLineOnScreen(), sub->mapToGlobal(QPoint(0, 0)).y()},
                       main.x() + main.width()};
}

std::int32_t QtEditorsHost::ChooseSleepEnvironment(std::int32_t presetCode,
                                                   std::optional<PickerPlace> place)
{
    // A caller's place wins; the place may still be empty after this and is passed on that way.
    if (!place)
        place = atCursorLine();
    return picker().Choose(presetCode, place);
}

} // namespace quav
