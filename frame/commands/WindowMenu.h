#pragma once

// The Window menu: arranging the child windows and the list of them.

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class WindowMenu final : public CommandGroup
{
public:
    explicit WindowMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    // Renews the list of open windows below the arrangement items.
    void refreshWindowList();

private:
    Main &m_main;
};

} // namespace quav::commands
