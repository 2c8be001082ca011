/*
 * Implements ScheduleWindows over the view's window class, working on the widget passed to each
 * call and holding only the application state.
 */
#pragma once

// The program's schedule windows as the main window reaches them.

#include "frame/ScheduleWindows.h"

namespace quav {

struct AppState;

class ScheduleWindowClass final : public ScheduleWindows
{
public:
    explicit ScheduleWindowClass(AppState &app) : m_app(app) {}

    QWidget *create(Main &main) override;
    Schedule *document(QWidget *window) override;
    void hideDashboard(QWidget *window) override;
    bool sleeping(QWidget *window) override;
    bool working(QWidget *window) override;
    int tableRowMinutes(QWidget *window) override;
    void setTableRowMinutes(QWidget *window, int minutes) override;

private:
    // Held by reference, so the AppState must outlive this object.
    AppState &m_app;
};

} // namespace quav
