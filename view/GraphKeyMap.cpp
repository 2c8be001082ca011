/*
 * Translates Qt keys and modifiers into a code and shift pair, which the window's event filter
 * first checks against the row table to claim a shortcut and then hands to KeyDown when the key
 * press arrives.
 */
#include "view/GraphKeyMap.h"

namespace quav::view {

int KeyCodeOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // Digits, Enter, Delete, the period and the vertical arrows: the minute
    // table's keys.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Delete:
        return 46;
    // The period cannot keep its character code, 46, because Delete has that number here.
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    default:
        return 0;
    }
}

// Rows compare the sum exactly, so Ctrl+Alt gives 2 + 4 = 6 and matches neither the Ctrl nor the
// Alt row.
int ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    if (modifiers & Qt::MetaModifier)
        shift |= 8;
    return shift;
}

// Keep these rows in step with KeyDown: a combination handled there but absent here can lose its
// key press to a main-window shortcut.
bool GraphKeyHasRow(int code, int shift, bool tableView)
{
    // Tested before the view, since this key switches both ways.
    if (code == 'Z' && shift == 4)
        return true;
    if (tableView)
        return false;
    switch (code) {
    case Key::PageUp:
    case Key::PageDown:
    case Key::End:
    case Key::Home:
    case Key::Escape:
    // These keys match with any modifiers, as KeyDown ignores shift for them.
    case 'J':
        return true;
    case Key::Left:
    case Key::Right:
        return shift == 0 || shift == 2;
    case 'H':
    case 'I':
        return shift == 0 || shift == 1;
    case 'E':
        return shift == 0 || shift == 1 || shift == 2 || shift == 4 || shift == 6;
    case 'L':
        return shift == 4;
    case 'W':
        return shift == 0 || shift == 1;
    case 'O':
    case 'S':
    case 'A':
        return shift == 0 || shift == 1 || shift == 2;
    case 'X':
    case 'C':
    case 'D':
        return shift == 2;
    default:
        return false;
    }
}

} // namespace quav::view
