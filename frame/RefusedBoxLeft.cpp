/*
 * Sorts a focus loss by its reason and the widget now focused, so that only a keyboard exit
 * reaches the queued refocus.
 */
#include "frame/RefusedBoxLeft.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace quav {

void RefusedBoxLeft(platform::Platform &ui, QWidget *box, Qt::FocusReason reason)
{
    const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (!byKeys && qobject_cast<QPushButton *>(QApplication::focusWidget()))
        return;
    ui.beep();
    if (!byKeys)
        return;
    // The box is the timer's context: destroying it first cancels the call.
    QTimer::singleShot(0, box, [box] {
        box->setFocus(Qt::OtherFocusReason);
        auto *combo = qobject_cast<QComboBox *>(box);
        // A combo box that is not editable has no line edit, so it only regains focus.
        if (QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box))
            edit->selectAll();
    });
}

} // namespace quav
