#include "frame/commands/WindowMenu.h"

#include "frame/BringToFront.h"
#include "frame/Main.h"
#include "frame/WindowArrange.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace quav::commands {

void WindowMenu::install(ActionRegistry &actions)
{
    QMenu *window = actions.addMenu(nullptr, "mWindow", "&Window");
    actions.add(window, "mTile_0", "&Cascade");
    actions.add(window, "mTile_1", "Tile &Horizontally");
    actions.add(window, "mTile_2", "Tile &Vertically");
    window->addSeparator()->setObjectName("mWindowListSeparator");
    QObject::connect(window, &QMenu::aboutToShow, &m_main, [this] { refreshWindowList(); });

    const Arrangement arrangements[] = {Arrangement::Cascade, Arrangement::TileHorizontally,
                                        Arrangement::TileVertically};
    for (int i = 0; i < 3; ++i)
        actions.bind(QString("mTile_%1").arg(i), [this, how = arrangements[i]] {
            ArrangeWindows(m_main.app(), *m_main.mdiArea, how);
        });
}

void WindowMenu::refreshWindowList()
{
    QMenu *window = m_main.menu("mWindow");
    for (QAction *a : window->actions())
        if (a->property("windowEntry").toBool())
            window->removeAction(a), a->deleteLater();
    QMdiArea *area = m_main.mdiArea;
    int n = 0;
    for (QMdiSubWindow *s : area->subWindowList()) {
        // A statistics window is hidden while its schedule is closed (or
        // the interval editor was open): its schedule's command shows it
        // again, with figures of the schedule as it is then.
        if (s->isHidden() && s->widget() && s->widget()->objectName() == "Stats")
            continue;
        QAction *a = window->addAction(QString("&%1 %2").arg(++n).arg(s->windowTitle()));
        a->setProperty("windowEntry", true);
        a->setCheckable(true);
        a->setChecked(s == area->currentSubWindow());
        // A window a batch import left hidden is listed too; choosing it
        // brings it up, as choosing a minimised window restores it.
        QObject::connect(a, &QAction::triggered, &m_main, [area, s] { BringToFront(*area, *s); });
    }
}

} // namespace quav::commands
