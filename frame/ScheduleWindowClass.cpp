/*
 * Builds the schedule window widgets and answers the main window's questions about one by casting
 * the QWidget back to its real class. A null widget or one of another class gives nullptr, false
 * or 0, or is left alone, so callers need not test first.
 */
#include "frame/ScheduleWindowClass.h"

#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

namespace quav {

QWidget *ScheduleWindowClass::create(Main &)
{
    auto *w = new view::ScheduleWindow(m_app);
    w->setMinuteTable(std::make_unique<tables::MinuteTableView>(m_app, w->doc()));
    return w;
}

namespace {

tables::MinuteTableView *tableOf(QWidget *window)
{
    // A window whose table is missing or of another class gives nullptr as well.
    auto *w = qobject_cast<view::ScheduleWindow *>(window);
    return w ? dynamic_cast<tables::MinuteTableView *>(w->minuteTable()) : nullptr;
}

} // namespace

Schedule *ScheduleWindowClass::document(QWidget *window)
{
    auto *w = qobject_cast<view::ScheduleWindow *>(window);
    return w ? &w->doc() : nullptr;
}

void ScheduleWindowClass::hideDashboard(QWidget *window)
{
    if (auto *w = qobject_cast<view::ScheduleWindow *>(window))
        w->SetDashboardVisible(false);
}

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

int ScheduleWindowClass::tableRowMinutes(QWidget *window)
{
    tables::MinuteTableView *table = tableOf(window);
    return table ? table->TableRowMinutes : 0;
}

void ScheduleWindowClass::setTableRowMinutes(QWidget *window, int minutes)
{
    if (tables::MinuteTableView *table = tableOf(window)) {
        table->TableRowMinutes = minutes;
        // The new value is set first so that the refill runs with it.
        table->FillTable();
    }
}

} // namespace quav
