#pragma once

// View > Graphical View and View > Tabular View: every schedule window not
// yet in the chosen view switches to it (graph or minute table).

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class ViewSwitch final : public CommandGroup
{
public:
    explicit ViewSwitch(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    void mnuGraphical_Click() { switchAll(false); }
    void mnuTabular_Click() { switchAll(true); }

private:
    void switchAll(bool table);

    Main &m_main;
    ActionRegistry *m_actions = nullptr;
};

} // namespace quav::commands
