#pragma once

// The minute table, the second view of a schedule window: a grid of rows of
// minutes with a header list beside it. It is built apart from the graph and
// handed to the window, which then owns it; a window without one keeps the
// graph and gives every key to the graph.

#include <QWidget>

#include <string>

namespace quav::view {

class MinuteTable
{
public:
    virtual ~MinuteTable() = default;

    // The grid (object name "EpochGrid") and the header list ("eList"),
    // children of the window once it has taken the table in.
    virtual QWidget *grid() = 0;
    virtual QWidget *list() = 0;
    // The window takes the table in: grid and list become its hidden
    // children. A table that builds its widgets when first asked for them
    // makes them the window's children then.
    virtual void attach(QWidget *window)
    {
        for (QWidget *w : {grid(), list()}) {
            w->setParent(window);
            w->hide();
        }
    }
    // The grid is meant to be on the screen (not hidden by the window).
    virtual bool shown() { return !grid()->isHidden(); }
    // Rebuilds grid and list from the schedule.
    virtual void FillTable() {}
    // The header list names the schedule by its present name; nothing else
    // of the table changes.
    virtual void FollowScheduleName() {}
    // Writes edited cells back into the schedule.
    virtual void TableToArray() {}
    // Typed Sleep or Work cells wait to be written into the schedule.
    virtual bool editsPending() const { return false; }
    // A key of the table view (key code and shift state as the graph's keys).
    virtual void EpochGridKey(int keyCode, int shift) {}
    // Sum of the grid's column widths (pixels).
    virtual int columnWidths() const { return 0; }
    // The width the header list needs to show its longest line whole, its
    // frame and scroll bar included (pixels); 0 when it takes the width the
    // grid leaves. A table whose widths change asks its window to lay it
    // out again (updateGeometry on the grid or the list).
    virtual int listWidth() const { return 0; }
    // The next typed key starts a new cell entry.
    virtual void ForgetTypedCell() {}
    // Prints the table (the print command in table view).
    virtual void PrintEpochGrid() {}
};

} // namespace quav::view
