#pragma once

// Finding what a test works in a modal dialog from its timer: the dialog
// shown under a name, and a control of it by name (a missing control is a
// test failure).

#include <QApplication>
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

} // namespace quav::test
