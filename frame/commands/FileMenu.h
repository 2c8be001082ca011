#pragma once

// The File menu: new, open, save, import, location data, print, exit and the recent files.

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class FileMenu final : public CommandGroup
{
public:
    explicit FileMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

private:
    Main &m_main;
};

} // namespace quav::commands
