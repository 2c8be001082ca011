#pragma once

// A time typed into the event dialog's time box as a user types it: the box
// clicked with the X server's pointer, its whole text replaced.

#include "desktop/Waits.h"
#include "desktop/XDisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace quav::desktop {

// `text` typed over the whole of the time box of the event dialog `form`,
// clicked first; true once the box reads it.
inline bool TypeEventTime(QWidget *form, const char *text)
{
    auto *box = form->findChild<QComboBox *>("EventTime");
    if (!box || !ClickOn(box->lineEdit(), box->lineEdit()->rect().center()) ||
        !WaitUntil([box] { return box->hasFocus(); }, 5000))
        return false;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    return box->currentText() == text;
}

} // namespace quav::desktop
