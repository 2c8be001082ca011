#pragma once

// What a user sees of the windows in a multiple-document area: the one that
// is active, the widget with the keyboard focus and the order the windows
// lie in (lowest first). Tests take it before and after an action that must
// leave the windows as they were.

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav::test {

struct MdiDesk
{
    QMdiSubWindow *active = nullptr;
    QWidget *focus = nullptr;
    QList<QMdiSubWindow *> stacking;

    bool operator==(const MdiDesk &) const = default;

    static MdiDesk of(const QMdiArea &area)
    {
        return {area.activeSubWindow(), QApplication::focusWidget(),
                area.subWindowList(QMdiArea::StackingOrder)};
    }
};

} // namespace quav::test
