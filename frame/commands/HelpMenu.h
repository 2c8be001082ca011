#pragma once

// The Help menu: program help and the About box.

#include "frame/commands/CommandGroup.h"

#include "frame/About.h"

#include <QPointer>

namespace quav {

class Main;
}

namespace quav::commands {

class HelpMenu final : public CommandGroup
{
public:
    explicit HelpMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    void mContents_Click(int index) { GetHelp(index); }
    void GetHelp(int index);
    About *about() const { return m_about; }

private:
    Main &m_main;
    QPointer<About> m_about;
};

} // namespace quav::commands
