#pragma once

// A text box that holds at most `count` characters, counted as every rule
// of the program counts them: CharacterCount of the composed text. The
// box's own limit (QLineEdit::setMaxLength) counts UTF-16 units instead: a
// letter beyond the Basic Multilingual Plane takes two of them, so a text
// of such letters from a file would be cut short as the box is filled, or
// between the two halves of a letter, and an unchanged OK would keep what
// was left of it.
//
// Typing into a full box does nothing, of a paste the part that fits is
// kept, and a longer text put into the box is cut to the limit, as with the
// box's own limit, but between characters: never inside one. Undo and redo
// (Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z as the desktop binds it) work as in
// any box: a paste the limit cuts is one step of the box's undo history,
// and a key or a paste the full box refuses leaves the history as it was,
// what redo would do again included. An edit made by other means that would
// go over the limit (a text dropped into the box, one an input method
// commits, QLineEdit::insert) is refused whole; the dropped and the
// committed text leave the history as it was too.

#include <cstddef>

class QLineEdit;

namespace quav {

void LimitCharacters(QLineEdit *box, std::size_t count);

} // namespace quav
