#pragma once

// The menu bar's own item "&Graphical Display".

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class DisplayMenu final : public CommandGroup
{
public:
    explicit DisplayMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

private:
    Main &m_main;
};

} // namespace quav::commands
