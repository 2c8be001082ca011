/*
 * Without a QMdiSubWindow as its direct parent, the child gets the focus whatever its state.
 */
#include "frame/KeysToChild.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace quav {

void KeysToChild(QWidget &child)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(child.parentWidget());
    QWidget *target = sub && sub->isMinimized() ? static_cast<QWidget *>(sub) : &child;
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace quav
