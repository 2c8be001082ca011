#pragma once

// Top-level windows on the free area of their screen (the rule of
// core/DialogPlacement.h): a window is as large as its contents ask for,
// within the room the screen leaves it with its frame, and its frame opens
// whole on the screen. What the window then cannot show scrolls in its
// ScrollingPart (platform/qt/ScrollingPart.h), outside of which its OK and Cancel
// stay in view.
//
// A window is fitted and placed as it is shown, once its contents are set:
// from its showEvent, before it appears. The window manager frames a window
// only as it appears, so until then its frame is taken to be that of the
// window it opens over; once the window manager has framed it (by its
// first activation) the frame is known, and what it changes is put right.

#include "core/DialogPlacement.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quav::platform {

// The free area of the screen the window shows on. Once the window is in
// view, that of the screen it stands on (the one that holds most of its
// frame), wherever the planner has dragged it; as it is being shown, and
// while it is hidden, that of the window it opens over: its parent's, or
// for a window without a parent the one OpenOver names.
QRect FreeArea(const QWidget &window);

// A window without a parent (one that outlives the window it is opened
// from) opens over `over` from now on: it is fitted and placed on that
// window's screen.
void OpenOver(QWidget &window, QWidget *over);

// The window is being shown: from its show event, before the window
// system shows it.
bool BeingShown(const QWidget &window);

// The largest client size the window can have with its whole frame on its
// free area; invalid when the window has no screen.
QSize RoomOnScreen(const QWidget &window);

// Fits the window to what its contents ask for within its room on the
// screen, giving its scrolling parts less room where the screen has less,
// and places its frame on the free area by `top`. For a window without a
// layout, the size it has is what it asks for. From the window's showEvent.
void FitOnScreen(QWidget &window, TopAt top);

// Places the frame of a window that has sized itself on the free area by
// `top`, at the size it has as far as the area holds it. From the window's
// showEvent.
void PlaceOnScreen(QWidget &window, TopAt top);

// Places the frame of a window that has sized itself beside the window it
// opens over (core/DialogPlacement.h's PlaceBeside), on the free area of
// that window's screen, at the size it has as far as the area holds it: for
// a window meant to be used beside the one it was opened from, the help
// window beside the dialog that asked for help. From the window's
// showEvent; without a window shown to open over, as PlaceOnScreen does in
// the middle.
void PlaceBesideOpener(QWidget &window);

// Places the frame of a window that has sized itself at a place it works
// out itself (beside what it asks about), its top-left corner at
// `frameTopLeft` on the desktop: moved only as far as it must be to lie
// whole on the free area of the screen that holds most of it there, at the
// size it has as far as that area holds it. From before the window is
// shown; its later placings (PlaceByItsRule, its first activation) keep
// that place.
void PlaceAt(QWidget &window, QPoint frameTopLeft);

// Places the frame of a window being shown at the size it has, as
// PlaceOnScreen does, by the rule it was last placed with (in the middle
// for one never placed): for every dialog as it is shown, and again as
// its size changes before it appears. A maximised window is the window
// manager's to place.
void PlaceByItsRule(QWidget &window);

// Fits the window again, at least at the size it has (its contents may
// have grown), and moves its frame the least that puts it back on the free
// area of the screen it stands on, never onto another screen: for a window
// that stands where it was put, or where the window manager put it. A
// window still to be shown is only fitted, for the window manager to
// place.
void KeepOnScreen(QWidget &window);

// Keeps the window on the free area whenever it is shown or the program
// changes its size while shown (KeepOnScreen), and as it is restored from
// maximised: for dialogs that place themselves and grow, such as the
// printer dialog showing its options. A size the planner gives the window
// by dragging an edge of its frame moves nothing.
void KeepOnScreenWhileShown(QWidget &window);

} // namespace quav::platform
