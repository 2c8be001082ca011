#pragma once

// The View menu, the tool strip's switch, and the zoom of the toolbar with the minutes-per-row box
// of the table view.

#include "frame/commands/CommandGroup.h"

namespace quav {
class Main;
}

namespace quav::commands {

class ViewMenu final : public CommandGroup
{
public:
    explicit ViewMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    void mInfoPanel_Click();
    void mStartWizard_Click();
    // Graphical View (false) and Tabular View (true): every schedule window
    // not yet in that view switches.
    void SwitchView(bool table);
    // Import Information of the active schedule window.
    void mImportInfo_Click();
    // Toolbar buttons 17 and 18.
    void zoom(bool in);
    void rSizeOK_Click();

private:
    Main &m_main;
    ActionRegistry *m_actions = nullptr;
};

} // namespace quav::commands
