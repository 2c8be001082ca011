#pragma once

// A command chosen from the main window's menu bar with the pointer, through
// the X server, as a user chooses it: a click on the menu's title, then one
// on its item once the menu is open. A menu that did not open, or a click
// that did not reach the program, fails the test step with what went wrong.

#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace quav::desktop {

inline bool ChooseFromMenuBar(Main &main, const char *menuName, const char *itemName)
{
    QMenuBar *bar = main.menuBar();
    QMenu *menu = main.menu(menuName);
    QAction *item = main.item(itemName);
    if (!menu || !item) {
        ADD_FAILURE() << "no " << (menu ? itemName : menuName);
        return false;
    }
    if (!ClickOn(bar, bar->actionGeometry(menu->menuAction()).center())) {
        ADD_FAILURE() << "the click on " << menuName << ": " << LastClickReport();
        return false;
    }
    if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) {
        ADD_FAILURE() << menuName << " did not open";
        return false;
    }
    if (!ClickOn(menu, menu->actionGeometry(item).center())) {
        ADD_FAILURE() << "the click on " << itemName << ": " << LastClickReport();
        menu->close();
        return false;
    }
    return true;
}

} // namespace quav::desktop
