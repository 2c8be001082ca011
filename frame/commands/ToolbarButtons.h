#pragma once

// The toolbar's buttons: each stands at its slot and runs its menu item's
// command, a menu's pop-up, or a toolbar-only command.

class QToolBar;

namespace quav::commands {

class ActionRegistry;

void installToolbar(ActionRegistry &actions, QToolBar &toolbar);

} // namespace quav::commands
