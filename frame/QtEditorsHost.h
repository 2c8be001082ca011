#pragma once

// The desktop side of EditorsHost: the editor windows shown over the main
// window. The event dialogs, the interval editor and the statistics windows
// plug in through the interfaces below when the program installs them; one
// not plugged in (a test that needs none) behaves like a cancelled dialog.
// While it lives, the host is AppState::Editors.

#include "core/EditorsHost.h"

#include <memory>

class QWidget;

namespace quav {

struct AppState;
struct StatsHandOver;
class SQ;

// The event dialog and the event table.
class EventEditorWindows
{
public:
    virtual ~EventEditorWindows() = default;
    // Shows the event dialog modally; returns its Canceled flag.
    virtual bool ShowEventForm(const std::string &caption) = 0;
    // Shows the event table modally; returns its Canceled flag.
    virtual bool ShowEventTable() = 0;
    virtual bool EventTableVisible() const = 0;
};

// The sleep and work interval editor: the command that opens it, and the
// dialog shown over one schedule.
class IntervalEditorWindow
{
public:
    virtual ~IntervalEditorWindow() = default;
    virtual void ShowSleepWizard() = 0;
    virtual IntervalEditorResult ShowIntervalEditor(Schedule &schedule,
                                                    const std::string &caption) = 0;
};

// The schedule grid dialog.
class ScheduleGridWindow
{
public:
    virtual ~ScheduleGridWindow() = default;
    virtual GridResult ShowScheduleGrid(const GridHandOver &handOver) = 0;
};

// The statistics windows, one per schedule name.
class StatisticsWindows
{
public:
    virtual ~StatisticsWindows() = default;
    virtual void UpdateGrids(const StatsHandOver &schedule) = 0;
};

class QtEditorsHost : public EditorsHost
{
public:
    QtEditorsHost(AppState &app, QWidget *mainWindow);
    ~QtEditorsHost() override;
    QtEditorsHost(const QtEditorsHost &) = delete;
    QtEditorsHost &operator=(const QtEditorsHost &) = delete;

    void setEventEditors(EventEditorWindows *windows) { m_events = windows; }
    void setIntervalEditor(IntervalEditorWindow *window) { m_intervals = window; }
    void setScheduleGrid(ScheduleGridWindow *window) { m_grid = window; }
    void setStatistics(StatisticsWindows *windows) { m_statistics = windows; }

    bool ShowEventForm(const std::string &caption) override;
    bool ShowEventTable() override;
    bool EventTableVisible() const override;
    void ShowSleepWizard() override;
    IntervalEditorResult ShowIntervalEditor(Schedule &schedule,
                                            const std::string &caption) override;
    GridResult ShowScheduleGrid(const GridHandOver &handOver) override;
    // Without a place of its own, the picker opens at the cursor line of
    // the schedule window in front of the main window's area; without one,
    // over the main window.
    std::int32_t ChooseSleepEnvironment(std::int32_t presetCode,
                                        std::optional<PickerPlace> place) override;
    void UpdateGrids(const StatsHandOver &schedule) override;

    // The one picker of the run (created on first use).
    SQ &picker();

private:
    // At the cursor line of the schedule window in front, below its top.
    std::optional<PickerPlace> atCursorLine() const;

    AppState &m_app;
    QWidget *m_mainWindow;
    std::unique_ptr<SQ> m_picker;
    EventEditorWindows *m_events = nullptr;
    IntervalEditorWindow *m_intervals = nullptr;
    ScheduleGridWindow *m_grid = nullptr;
    StatisticsWindows *m_statistics = nullptr;
};

} // namespace quav
