/*
 * Builds the Help menu and opens the program help or the About box, taking the splash window down
 * first.
 */
#include "frame/commands/HelpMenu.h"

#include "core/AppState.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"

#include <QMenu>

namespace quav::commands {

void HelpMenu::install(ActionRegistry &actions)
{
    QMenu *help = actions.addMenu(nullptr, "mHelp", "&Help");
    actions.add(help, "mContents_0", "QUAV Program Help");
    actions.add(help, "mContents_1", "-");
    actions.add(help, "mContents_2", "&About QUAV");

    // Index 1 is the separator, so only 0 and 2 get handlers.
    actions.bind("mContents_0", [this] { mContents_Click(0); });
    actions.bind("mContents_2", [this] { mContents_Click(2); });
}

void HelpMenu::GetHelp(int index)
{
    m_main.unloadSplash();
    if (index == 0) {
        m_main.ShowHelpContents();
    } else if (index == 2) {
        // The box is built once and reused; the QPointer turns null if it is destroyed, and the
        // next call builds another.
        if (!m_about)
            m_about = new About(QString::fromStdString(m_main.app().VersionText), &m_main);
        m_about->exec();
    }
}

} // namespace quav::commands
