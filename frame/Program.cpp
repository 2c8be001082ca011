#include "frame/Program.h"

#include "frame/DisplayOptions.h"
#include "frame/EventCommands.h"
#include "frame/IntervalCommands.h"
#include "frame/KeysToChild.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/ScheduleWindowClass.h"
#include "frame/StatsCommands.h"
#include "platform/qt/DialogsPlaced.h"
#include "platform/qt/OpenerActivated.h"

#include <QTimer>

namespace quav {

namespace {

// As a modal window over the main window closes, the keys go to the child
// window in front, which hands them to the view it shows (graph or table),
// or to its icon while it is minimised. A control inside that window that
// had them (a cell being typed in) keeps them.
void KeysToTheWindowInFront(QWidget &opener)
{
    auto *main = qobject_cast<Main *>(&opener);
    QWidget *front = main ? main->activeChild() : nullptr;
    if (!front)
        return;
    // A control hidden in a minimised window keeps nothing.
    QWidget *focus = main->focusWidget();
    if (focus && focus->isVisible() && (focus == front || front->isAncestorOf(focus)))
        return;
    KeysToChild(*front);
}

} // namespace

Program::Program(AppState &app, platform::QtPlatform *ui)
{
    // Every dialog, the toolkit's own among them, on its owner's screen.
    platform::PlaceEveryDialog();
    // Every modal window that closes gives the activation back to the
    // window it was opened over.
    platform::ActivateOpenerAfterModals(KeysToTheWindowInFront);
    m_main = std::make_unique<Main>(app, ui, std::make_unique<ScheduleWindowClass>(app));
    Main &window = *m_main;
    m_editors = std::make_unique<QtEditorsHost>(app, &window);
    m_eventCommands = std::make_unique<EventCommands>(app, window, *m_editors);
    // Owned by the main window (its QObject parent).
    (new IntervalCommands(app, window))->install(m_editors.get());
    ScheduleGridCommand::Install(window, m_editors.get());
    m_editors->setStatistics(&window.statsCommands());
    DisplayOptions::Install(window);
    ScheduleCommands::Install(window);
}

Program::~Program()
{
    // In the reverse order of the wiring: the commands and the editors host
    // reach into the main window.
    m_eventCommands.reset();
    m_editors.reset();
    m_main.reset();
}

void Program::start(const std::string &commandLineFile)
{
    Main &window = *m_main;
    window.Form_Load(commandLineFile);
    window.showMaximized();
    // The first activation also runs when the window manager never activates
    // the window (for example on a headless display).
    QTimer::singleShot(0, &window, [&window] { window.MDIForm_Activate(); });
}

} // namespace quav
