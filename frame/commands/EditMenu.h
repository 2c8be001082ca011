#pragma once

// The Edit menu, with the program configuration behind the administrator lock.

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class EditMenu final : public CommandGroup
{
public:
    explicit EditMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    // Checks configuration `index` (0..6) and loads it.
    void mnuConfig_Click(int index);
    // Asks for the administrator password, then offers the configurations.
    void mnuConfigure_Click();
    // Index (0..6) of the checked configuration item, -1 none.
    int checkedConfig() const;

private:
    Main &m_main;
    ActionRegistry *m_actions = nullptr;
};

} // namespace quav::commands
