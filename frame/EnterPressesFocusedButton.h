#pragma once

// Enter in a dialog, Return or the keypad's Enter, presses the push button
// that has the focus, as Space does, and never another one: a dialog's
// default button would otherwise take an Enter meant for the field or the
// option that has the focus, and press a button the user never chose.
// A dialog calls this first in its keyPressEvent; its fields and buttons
// set not to be pressed by default (setAutoDefault(false)) pass Enter on
// to it.

class QKeyEvent;
class QWidget;

namespace quav {

// True when `event` is Enter: the focused push button of `dialog`, if any,
// has been pressed, and the key must go no further (in particular not to
// QDialog's own handling, which presses its default button).
bool EnterPressesFocusedButton(QWidget *dialog, QKeyEvent *event);

} // namespace quav
