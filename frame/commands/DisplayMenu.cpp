#include "frame/commands/DisplayMenu.h"

#include "frame/commands/ActionRegistry.h"

namespace quav::commands {

void DisplayMenu::install(ActionRegistry &actions)
{
    // The display options dialog binds "mnuDisplay" when it comes; until then
    // the item and toolbar button 9 run nothing.
    actions.addToBar("mnuDisplay", "&Graphical Display");
}

} // namespace quav::commands
