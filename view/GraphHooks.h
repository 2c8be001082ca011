#pragma once

// What the graph's cursor, keys and clicks hand to the panels and marks that
// are built on their own: the fatigue dashboard, the span marks with the
// statistics box, the event panel and the information boxes. The schedule
// window holds one; the defaults do nothing, so the graph works without them.

#include <cstdint>

namespace quav::view {

class GraphHooks
{
public:
    virtual ~GraphHooks() = default;

    // Dashboard: work out and show it at the cursor; show or hide the panel
    // (with its tether); redraw the tether after the panel was dropped.
    virtual void ShowDashboard() {}
    virtual void SetDashboardVisible(bool visible) {}
    virtual void ShowTether() {}

    // Span marks: the marking keys W, O, S, A with or without Shift (key
    // code, shift state). Returns false when an overlap question was refused,
    // which ends the key without its common end.
    virtual bool MarkSpan(int keyCode, int shift) { return true; }
    // Escape: the pending sleep and awake marks are dropped and the marker
    // lines hidden.
    virtual void CancelMarks() {}
    // The statistics interval marks and figures (0 start, 1 end).
    virtual void DoStats(int mode) {}

    // Event panel: show the event at the cursor.
    virtual void ShowEventProperties(std::int16_t eventNumber) {}
    // Information boxes (schedule, interval, import): hidden.
    virtual void HideInfoBoxes() {}
    // The import information box filled and shown (View > Import Information).
    virtual void ShowImportInfo() {}
};

} // namespace quav::view
