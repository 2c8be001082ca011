#pragma once

// The hidden pop-up menus the schedule and statistics windows show; they never appear in the menu bar.

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class PopupMenus final : public CommandGroup
{
public:
    explicit PopupMenus(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

private:
    Main &m_main;
};

} // namespace quav::commands
