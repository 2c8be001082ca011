#include "frame/EnterPressesFocusedButton.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace quav {

bool EnterPressesFocusedButton(QWidget *dialog, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Shift+Enter, Ctrl+Enter and the like are other keys; the keypad's
    // Enter carries the keypad mark.
    if (auto *button = qobject_cast<QPushButton *>(dialog->focusWidget());
        button && button->isEnabled() && button->isVisible() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        button->click();
    return true;
}

} // namespace quav
