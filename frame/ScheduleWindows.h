#pragma once

// How the main window reaches its schedule windows: the program gives the
// class of its schedule window, tests a small stand-in. A schedule window is
// an MDI child widget whose object name is "Schedule".

class QWidget;

namespace quav {

class Main;
class Schedule;

class ScheduleWindows
{
public:
    virtual ~ScheduleWindows() = default;

    // A new schedule window widget with its document.
    virtual QWidget *create(Main &main) = 0;
    // The document of a schedule window widget (nullptr for another widget).
    virtual Schedule *document(QWidget *window) = 0;
    // Hides the window's dashboard panel.
    virtual void hideDashboard(QWidget *window) = 0;
    // The cursor minute is a sleep minute / a work minute.
    virtual bool sleeping(QWidget *window) = 0;
    virtual bool working(QWidget *window) = 0;
    // Minutes per row of the window's minute table, and setting them (the
    // window refills its table).
    virtual int tableRowMinutes(QWidget *window) = 0;
    virtual void setTableRowMinutes(QWidget *window, int minutes) = 0;
};

} // namespace quav
