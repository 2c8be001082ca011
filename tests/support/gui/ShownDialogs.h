#pragma once

// Finding what a test works in a modal dialog from its timer: the dialog
// shown under a name, and a control of it by name (a missing control is a
// test failure); and closing it with a button.

#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace quav::test {

// The visible top-level window named `name`, or nullptr.
inline QWidget *shownDialog(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The control `name` of `dialog`; a failure, and nullptr, when it has none.
template <typename T> T *in(QWidget *dialog, const char *name)
{
    T *w = dialog ? dialog->findChild<T *>(name) : nullptr;
    if (!w)
        ADD_FAILURE() << "no " << name;
    return w;
}

// Inside a step: whether the window it works is up. When it is not, the
// test fails and whatever dialog is up is closed, so that the command
// returns (a fatal check would leave it open and the test hanging).
inline bool up(const QWidget *window, const char *what)
{
    if (window)
        return true;
    ADD_FAILURE() << what << " is not up";
    closeModalDialogs();
    return false;
}

// The visible dialog `name`; a failure, and nullptr, when it is not up.
inline QWidget *dialogUp(const char *name)
{
    QWidget *d = shownDialog(name);
    up(d, name);
    return d;
}

// Clicks `button` of `dialog`, which must close it.
inline void closeWith(QWidget *dialog, const char *button)
{
    if (auto *b = in<QPushButton>(dialog, button))
        b->click();
    if (dialog->isVisible()) {
        ADD_FAILURE() << dialog->objectName().toStdString() << " stayed open";
        closeModalDialogs();
    }
}

} // namespace quav::test
