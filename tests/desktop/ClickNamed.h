#pragma once

// A click with the pointer, through the X server, on the control named
// `name` inside `dialog`, where a user clicks it: a radio button on its
// circle, every other control in its middle. A control that is missing, or
// a click that did not reach the program, fails the test step with the
// control's name.

#include "desktop/XDisplay.h"

#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace quav::desktop {

inline bool ClickNamed(const QWidget *dialog, const char *name)
{
    auto *w = dialog->findChild<QWidget *>(name);
    if (!w) {
        ADD_FAILURE() << "no " << name;
        return false;
    }
    // A radio button takes a click on its circle and its text only.
    const QPoint at =
        qobject_cast<QRadioButton *>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
    const bool clicked = ClickOn(w, at);
    EXPECT_TRUE(clicked) << name << ": " << LastClickReport();
    return clicked;
}

} // namespace quav::desktop
