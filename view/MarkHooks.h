#pragma once

// The graph's hooks for the span marks, the statistics interval, the event
// panel and the information boxes of one schedule window; the dashboard
// hooks keep their do-nothing defaults here.

#include "view/GraphHooks.h"
#include "view/ScheduleWindow.h"

namespace quav::view {

class MarkHooks : public GraphHooks
{
public:
    explicit MarkHooks(ScheduleWindow &window) : m_w(window) {}

    bool MarkSpan(int keyCode, int shift) override { return m_w.doc().MarkSpan(keyCode, shift); }
    void CancelMarks() override { m_w.doc().CancelMarks(); }
    void DoStats(int mode) override { m_w.doc().DoStats(mode); }
    void ShowEventProperties(std::int16_t eventNumber) override { m_w.ShowEventProperties(eventNumber); }
    void HideInfoBoxes() override { m_w.ClearInfoBoxes(); }

private:
    ScheduleWindow &m_w;
};

} // namespace quav::view
