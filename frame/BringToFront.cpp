#include "frame/BringToFront.h"

#include "frame/ChildWindowArea.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav {

void BringToFront(QMdiArea &area, QMdiSubWindow &child)
{
    if (child.isHidden())
        child.show();
    // Restored before it is activated, so that its activation finds it
    // shown: a window activated as an icon holds the keys on its icon.
    if (child.isMinimized()) {
        const auto *own = qobject_cast<const ChildWindow *>(&child);
        if (own && own->maximisedBeforeMinimised())
            child.showMaximized();
        else
            child.showNormal();
    }
    area.setActiveSubWindow(&child);
}

} // namespace quav
