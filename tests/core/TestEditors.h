#pragma once

// Scripted editors for the event and interval tests: each dialog runs the
// test's function over the application state and returns its Canceled flag;
// every call is counted.

#include "core/AppState.h"
#include "core/EditorsHost.h"

#include <functional>
#include <string>
#include <vector>

namespace quav::test {

class TestEditors : public EditorsHost
{
public:
    explicit TestEditors(AppState &app) : m_app(app) { app.Editors = this; }
    ~TestEditors() override { m_app.Editors = nullptr; }

    // Event dialog: receives the caption; returns Canceled.
    std::function<bool(AppState &, const std::string &)> eventForm;
    // Event table: returns Canceled.
    std::function<bool(AppState &)> eventTable;
    bool tableVisible = false;
    // Interval editor: receives the schedule and the caption.
    std::function<IntervalEditorResult(Schedule &, const std::string &)> intervalEditor;
    std::vector<std::string> intervalCaptions;
    // Schedule grid: receives the hand-over (the active copies hold the
    // minutes); without a script it is cancelled.
    std::function<GridResult(AppState &, const GridHandOver &)> scheduleGrid;
    std::vector<GridHandOver> gridHandOvers;
    // Picker: receives the preset code, returns the chosen one.
    std::function<std::int32_t(std::int32_t)> picker;

    std::vector<std::string> formCaptions;
    std::vector<std::int16_t> editingFlags; // EditingEvent while the form was shown
    int tableShows = 0;
    int wizardShows = 0;
    std::vector<std::int32_t> pickerPresets;
    // Where each showing was to open (none: at the cursor line).
    std::vector<std::optional<PickerPlace>> pickerPlaces;
    std::vector<StatsHandOver> stats;

    bool ShowEventForm(const std::string &caption) override
    {
        formCaptions.push_back(caption);
        editingFlags.push_back(m_app.EditingEvent);
        return eventForm ? eventForm(m_app, caption) : true;
    }
    bool ShowEventTable() override
    {
        ++tableShows;
        return eventTable ? eventTable(m_app) : true;
    }
    bool EventTableVisible() const override { return tableVisible; }
    void ShowSleepWizard() override { ++wizardShows; }
    IntervalEditorResult ShowIntervalEditor(Schedule &schedule, const std::string &caption) override
    {
        intervalCaptions.push_back(caption);
        return intervalEditor ? intervalEditor(schedule, caption) : IntervalEditorResult{};
    }
    GridResult ShowScheduleGrid(const GridHandOver &handOver) override
    {
        gridHandOvers.push_back(handOver);
        if (scheduleGrid)
            return scheduleGrid(m_app, handOver);
        GridResult cancelled;
        cancelled.eTB = m_app.TimeBase;
        return cancelled;
    }
    std::int32_t ChooseSleepEnvironment(std::int32_t presetCode,
                                        std::optional<PickerPlace> place) override
    {
        pickerPlaces.push_back(place);
        pickerPresets.push_back(presetCode);
        return picker ? picker(presetCode) : presetCode;
    }
    void UpdateGrids(const StatsHandOver &schedule) override { stats.push_back(schedule); }

private:
    AppState &m_app;
};

} // namespace quav::test
