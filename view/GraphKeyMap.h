#pragma once

// The graph's keys as key codes and shift states: Qt keys map to the codes
// the key map uses (letters as their capitals, 27 Escape, 33 PgUp, 34 PgDn,
// 35 End, 36 Home, 37 Left, 39 Right) and the modifiers to the exact shift
// state (1 Shift, 2 Ctrl, 4 Alt, summed; the keypad flag is ignored; Meta
// adds 8, which no row has).

#include <Qt>

namespace quav::view {

namespace Key {
constexpr int Escape = 27, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Right = 39;
}

// 0 for a key the map has no code for.
int KeyCodeOf(int qtKey);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The map has a row for the key in this view: only such keys win over a
// main-window shortcut or mnemonic. In the table view only Alt+Z has one.
bool GraphKeyHasRow(int keyCode, int shift, bool tableView);

} // namespace quav::view
