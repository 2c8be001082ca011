#pragma once

// The output commands of the main window: Print > Current Window, Edit >
// Copy, the event list's Copy and Print, the dashboard's pop-up menu and
// Save ASCII File. Each goes to the active window, which makes the output.

#include "frame/commands/CommandGroup.h"

#include <string>
#include <vector>

class QWidget;

namespace quav {
class Main;
}

namespace quav::view {
class ScheduleWindow;
}

namespace quav::commands {

class OutputCommands final : public CommandGroup
{
public:
    explicit OutputCommands(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    void mnuPrintSomething_Click(int index);
    void mCopy_Click();
    void mnuCopyEList_Click();
    void mnuPrintEList_Click();
    void mnuDashOut_Click(int index);
    void mASCII_Click();

    // The lines of a schedule window's event list, in list order.
    static std::vector<std::string> eListLines(view::ScheduleWindow &window);

private:
    view::ScheduleWindow *activeSchedule() const;

    Main &m_main;
};

} // namespace quav::commands
