#include "frame/ScheduleWindowClass.h"

#include "view/ScheduleWindow.h"

namespace quav {

QWidget *ScheduleWindowClass::create(Main &)
{
    return new view::ScheduleWindow(m_app);
}

Schedule *ScheduleWindowClass::document(QWidget *window)
{
    auto *w = qobject_cast<view::ScheduleWindow *>(window);
    return w ? &w->doc() : nullptr;
}

// The schedule window has no dashboard panel yet (the dashboard work adds
// it): there is nothing to hide.
void ScheduleWindowClass::hideDashboard(QWidget *) {}

bool ScheduleWindowClass::sleeping(QWidget *window)
{
    Schedule *doc = document(window);
    return doc && doc->view().Sleeping();
}

bool ScheduleWindowClass::working(QWidget *window)
{
    Schedule *doc = document(window);
    return doc && doc->view().Working();
}

// The minute table of the tabular view comes with the tables work; until
// then a window shows one minute per row and a new count has no table to
// refill.
int ScheduleWindowClass::tableRowMinutes(QWidget *)
{
    return 1;
}

void ScheduleWindowClass::setTableRowMinutes(QWidget *, int) {}

} // namespace quav
