#pragma once

// Keys typed on the keyboard through the X server, as a user types them,
// each waited for until the program has handled it: a key the program takes
// without any visible change (one a full text box refuses) is waited for as
// well, by its release reaching a window of the program.

#include <QKeySequence>

#include <string>
#include <vector>

namespace quav::desktop {

// Types the key named by its X key symbol, with the modifier keys named
// likewise held, and waits until the program has had its release. False
// when the keyboard map lacks a key or the release did not come.
bool PressOnKeyboard(unsigned keySymbol, const std::vector<unsigned> &modifierSymbols = {});

// Types `text` of ASCII letters, digits, spaces and periods key by key (a
// capital letter with Shift held), each waited for as PressOnKeyboard does.
bool TypeOnKeyboard(const std::string &text);

// Presses the first keys the desktop binds to `key` (Ctrl+Z for Undo;
// Ctrl+Shift+Z for Redo on an X11 desktop, where Ctrl+Y is no redo), a
// letter or a digit with Ctrl, Shift or Alt held, as PressOnKeyboard does.
// False for another kind of key.
bool PressOnKeyboard(QKeySequence::StandardKey key);

} // namespace quav::desktop
