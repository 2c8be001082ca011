#pragma once

// The main window's area of child windows (the schedule and statistics
// windows) and which of them comes to the front when the one in front leaves.
// Closed or hidden, the window in front gives way to the window used most
// recently among those still shown, which takes the keys; the other windows
// keep their places in the stack. Left to itself the area would activate the
// next window in the order the windows were opened, wrapping round to the
// first one and raising it over the rest. The order in which the windows are
// opened stays the area's order everywhere else (the Window menu's list, the
// area's next-window keys). A minimised window the next-window keys stop on
// is restored, as the planner chose it (BringToFront).

#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav {

// A child window of the area that knows while it is closing, so that no
// window that is on its way out is brought to the front: a schedule window
// hides its statistics window from inside its own close.
class ChildWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;
    // True while the window handles a request to close (its closing question
    // included), whatever the answer.
    bool closing() const { return m_closing; }
    // True while the window changes between normal, maximised and minimised:
    // it is hidden and shown again meanwhile, and stays in front.
    bool changingState() const { return m_changingState; }
    // Whether the window was maximised when it was last minimised (its
    // state then says minimised only): brought to the front by choice, it is
    // maximised again.
    bool maximisedBeforeMinimised() const { return m_maximisedBeforeMinimised; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_closing = false;
    bool m_changingState = false;
    bool m_maximisedBeforeMinimised = false;
};

// A new child window of the area holding `content`, deleted when closed and
// hidden until its owner places and shows it.
ChildWindow *AddChildWindow(QMdiArea &area, QWidget *content);

// The shown child window of the area used most recently, leaving out one that
// is closing; nullptr when there is none.
QMdiSubWindow *LastUsedShown(const QMdiArea &area);

class ChildWindowArea : public QMdiArea
{
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The window in front has left: the one used last of those shown takes
    // its place, when the area did not put one there already.
    void frontAfterLeaving();
};

} // namespace quav
