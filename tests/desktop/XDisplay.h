#pragma once

// The X display as a user meets it. Clicks are made by the X server's test
// extension, which moves the pointer and presses its button, so the window
// manager sees the click too (it focuses and raises the window under the
// pointer) before the program gets it. Keys are typed into the window that
// has the keyboard focus, as the window system hands them to the program.
// The stacking order of the windows is the window manager's.

#include <QPoint>
#include <QRect>
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quav::desktop {

// Why no click can be made on this display; empty when it can.
std::string NoXTest();

// Moves the pointer to `local` in `widget` and clicks there, once the X
// server has the widget's window under the pointer (as a user sees it);
// waits until the program has had the button's release (false when it did
// not come, or no click could be made). With `quick` the press and the
// release reach the program together, as a fast click on a busy machine
// does.
bool ClickOn(const QWidget *widget, QPoint local, bool quick = false);

// Clicks the middle button at `local` in `widget` as ClickOn clicks the
// first (where the X selection is pasted).
bool MiddleClickOn(const QWidget *widget, QPoint local);

// Moves the pointer to `local` in `widget`, button up, and waits until the
// program has had the move there (false when it did not come: no window of
// the program is under it). A user's pointer reaches a small target through
// the points before it; the X server's test extension jumps there in one
// move, and makes none when the pointer is there already.
bool PointAt(const QWidget *widget, QPoint local);

// Presses the button at `local` in `widget` as ClickOn does and holds it
// down while events run, until `released` (asked after each round of them)
// says so or `timeoutMs` passed; then lets it come up. False as ClickOn's.
bool HoldOn(const QWidget *widget, QPoint local, const std::function<bool()> &released,
            int timeoutMs = 10000);

// Presses the button at `local` in `widget` as ClickOn does and runs
// `whileDown` at once: the X server has sent the program the press, which
// the program has not handled yet. Then lets the button come up and waits
// for the release as ClickOn does.
bool PressThen(const QWidget *widget, QPoint local, const std::function<void()> &whileDown);

// Gives the window manager a pile of requests to answer before anything
// that comes after them, as on a loaded desktop: it learns late of what the
// program does meanwhile, after the program has done it all.
void BusyWindowManager();

// Clicks as ClickOn does, with the window manager made busy (as
// BusyWindowManager does) while the button is down: after it has passed the
// press on, before the program has the release.
bool ClickWhileWindowManagerBusy(const QWidget *widget, QPoint local);

// For a click that did not reach the program: what reached it, where the
// pointer was and what lay under it; empty after a click that did.
std::string LastClickReport();

// Types one key with its modifiers into the focus window; the press and the
// release are handled when it returns. False when no window has the focus.
bool TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The middle of the close button on the title bar that the window manager
// draws for the top-level window of `widget`, on the screen: the last button
// at the right of that title bar, where the window manager's layout puts its
// close button. Nothing when it draws no title bar with buttons there.
std::optional<QPoint> FrameCloseButton(const QWidget *widget);

// Where the X server has the window manager's frame of the top-level window
// of `widget` (title bar and borders included), on the screen; nothing when
// it is not mapped. The window manager's own placement, not the program's
// idea of it.
std::optional<QRect> FrameOnScreen(const QWidget *widget);

// The title bar that the window manager draws for the top-level window of
// `widget`, on the screen: the strip of its frame above the program's
// window; nothing when it draws none.
std::optional<QRect> FrameTitleBar(const QWidget *widget);

// The middles of the buttons on that title bar, on the screen, from left
// to right (under openbox's layout the window's icon, then iconify,
// maximise and close, as far as the window has them).
std::vector<QPoint> FrameButtons(const QWidget *widget);

// Drags with the first button through the X server from `from` to `to` on
// the screen, in steps as a hand does, and lets the button come up there:
// a window dragged by its title bar moves with the pointer. True once the
// X server has taken the release.
bool DragOnScreen(QPoint from, QPoint to);

// Clicks twice in quick succession at `global` on the screen, on whatever
// lies there (a title bar, which the window manager then maximises or
// restores); true once the X server has taken both clicks.
bool DoubleClickOnScreen(QPoint global);

// Moves the pointer to `global` on the screen and clicks there, on whatever
// lies there (the window manager's frame of a window, say); true once the X
// server has taken the press and the release.
bool ClickOnScreen(QPoint global);

// Types a key with modifiers through the X server, as the keyboard does, so
// that the window manager sees it first (its own keys, Alt+F4 among them).
// The keys are named by their X key symbols; false when the keyboard map has
// none of them.
bool TypeKeyOnKeyboard(unsigned keySymbol, const std::vector<unsigned> &modifierSymbols = {});

// Whether the top-level window of `widget` is the window manager's active
// window (_NET_ACTIVE_WINDOW on the root window) and has the X server's
// keyboard focus (the focus window is it or a window inside it): where the
// keys a user types go.
bool ActiveOnX(const QWidget *widget);

// For a failure: the window the window manager names active and the one
// with the X server's keyboard focus, each as the program's window of that
// name, another client's window or a window that no longer exists.
std::string ActivationReport();

// Where the window manager stacks the top-level window of `widget` among the
// windows it manages: 0 the lowest; -1 when it does not list it.
int StackingPosition(const QWidget *widget);

// The same for another client's window that the window manager manages,
// named by its X window.
int StackingPosition(unsigned window);

// Whether another client's window (named by its X window) is the window
// manager's active window and has the X server's keyboard focus.
bool ActiveOnX(unsigned window);

// The window of another client that the window manager manages and whose
// WM_CLASS names the instance `instance`; 0 when it manages none.
unsigned ManagedWindowNamed(const char *instance);

// Where another client's window (named by its X window) lies on the screen;
// nothing when it is not mapped.
std::optional<QRect> WindowOnScreen(unsigned window);

// Waits until the window manager has handled all that the program and the
// tests asked of it so far (an activation among them): it answers a request
// sent now, after them. False when it did not answer in time.
bool WindowManagerCaughtUp(int timeoutMs = 5000);

} // namespace quav::desktop
