#pragma once

// The hidden pop-up menus the schedule and statistics windows show; they never appear in the menu
// bar.

#include "frame/commands/CommandGroup.h"

#include <array>
#include <cstdint>

namespace quav {
class Main;
}

namespace quav::commands {

class PopupMenus final : public CommandGroup
{
public:
    explicit PopupMenus(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    // The time-base pop-up's items in their order: Base, Zulu, Local, Mission.
    static constexpr std::array<std::int16_t, 4> PopupTimeBases{0, 2, 1, 3};
    // The time base of the chosen item for every window.
    void mnuChangeTB_Click(int index);

private:
    Main &m_main;
};

} // namespace quav::commands
