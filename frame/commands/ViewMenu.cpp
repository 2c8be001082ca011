#include "frame/commands/ViewMenu.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "frame/KeysToChild.h"
#include "frame/Main.h"
#include "frame/ScheduleWindows.h"
#include "frame/StartWizard.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace quav::commands {

namespace {

// Zoom out stops at the longest schedule a header can hold.
constexpr std::int32_t LongestSpanHours = 32767 * 24;

} // namespace

void ViewMenu::install(ActionRegistry &actions)
{
    m_actions = &actions;
    QMenu *view = actions.addMenu(nullptr, "mView", "&View");
    QAction *graphical = actions.add(view, "mnuGraphical", "&Graphical View");
    graphical->setCheckable(true);
    graphical->setChecked(true);
    actions.add(view, "mnuTabular", "&Tabular View")->setCheckable(true);
    actions.add(view, "mIntStats", "Summary Data &Tables", QKeySequence("Ctrl+T"));
    actions.add(view, "mImportInfo", "I&mport Information", QKeySequence("Ctrl+M"));
    QAction *info = actions.add(view, "mInfoPanel", "Tool&bar");
    info->setCheckable(true);
    info->setChecked(true);
    QAction *wizard = actions.add(view, "mStartWizard", "Start Wizard");
    wizard->setCheckable(true);
    wizard->setChecked(true);

    // The check marks are inverted by the handlers, not by Qt: a click first
    // undoes Qt's own toggle.
    actions.bind("mInfoPanel", [this, info] {
        info->setChecked(!info->isChecked());
        mInfoPanel_Click();
    });
    actions.bind("mStartWizard", [this, wizard] {
        wizard->setChecked(!wizard->isChecked());
        mStartWizard_Click();
    });
    actions.bind("mnuGraphical", [this] { SwitchView(false); });
    actions.bind("mnuTabular", [this] { SwitchView(true); });
    actions.bind("mImportInfo", [this] { mImportInfo_Click(); });
    actions.bind("ZoomIn", [this] { zoom(true); });
    actions.bind("ZoomOut", [this] { zoom(false); });
    QObject::connect(m_main.rSizeOK, &QPushButton::clicked, &m_main, [this] { rSizeOK_Click(); });
}

void ViewMenu::mInfoPanel_Click()
{
    QAction *a = m_actions->item("mInfoPanel");
    a->setChecked(!a->isChecked());
    m_main.Tools->setVisible(a->isChecked());
}

void ViewMenu::mStartWizard_Click()
{
    QAction *a = m_actions->item("mStartWizard");
    a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        Startup &startup = m_main.loadStartup();
        startup.DontShow()->setChecked(false);
        startup.show();
    } else if (Startup *startup = m_main.startup()) {
        startup->DontShow()->setChecked(true);
    }
}

void ViewMenu::SwitchView(bool table)
{
    // The marks are the windows' (SetViewMenu, run by each switched window's
    // SetMode); Qt's own toggle of the clicked item is undone first, so the
    // marks stay as they were when no window switches.
    QAction *clicked = m_actions->item(table ? "mnuTabular" : "mnuGraphical");
    clicked->setChecked(!clicked->isChecked());
    // The active window stays active: the switched windows are not focused.
    for (Schedule *doc : m_main.scheduleWindows())
        if (doc->view().TableView() != table)
            doc->view().ShowTableView(table);
    m_actions->setButtonEnabled(ToolbarSlot::Events, !table);
    // In the graph the button still keeps to the cursor's rules.
    m_main.SetVisible();
    if (m_main.Toolbar)
        m_main.Toolbar->update();
}

void ViewMenu::mImportInfo_Click()
{
    if (Schedule *doc = m_main.activeScheduleWindow())
        doc->view().ShowImportInfo();
}

void ViewMenu::zoom(bool in)
{
    QWidget *w = m_main.activeChild();
    ScheduleWindows *windows = m_main.scheduleWindowClass();
    if (!m_main.isScheduleChild(w) || !windows)
        return;
    windows->hideDashboard(w);
    AppState &app = m_main.app();
    Schedule *doc = windows->document(w);
    const bool tableView = doc && doc->view().TableView();
    if (!tableView) {
        std::int32_t span = app.DisplaySpanHours == 0 ? 168 : app.DisplaySpanHours;
        if (in) {
            span /= 2;
            if (span < 20) {
                span = 20;
                m_actions->setButtonEnabled(ToolbarSlot::ZoomIn, false);
            }
        } else {
            span = span > LongestSpanHours / 2 ? LongestSpanHours : span * 2;
            if (span > 168)
                span = span / 24 * 24;
            m_actions->setButtonEnabled(ToolbarSlot::ZoomIn, true);
        }
        app.DisplaySpanHours = span;
        const bool dash = app.DashOn;
        app.DashOn = false;
        m_main.ReDrawSchedules();
        app.DashOn = dash;
    } else {
        m_main.fTableRowSize->show();
        m_main.fTableRowSize->raise();
        m_main.QUAVLogoNew->hide();
        if (in && m_main.TableRowSize->currentText().isEmpty())
            m_main.TableRowSize->setCurrentIndex(6);
    }
}

void ViewMenu::rSizeOK_Click()
{
    QWidget *w = m_main.activeChild();
    // Hiding the box that has the keyboard focus hands the focus on along
    // the focus chain, to whichever window comes first in it, and brings
    // that window to the front: the window the box works on takes it first.
    if (w && m_main.fTableRowSize->isAncestorOf(QApplication::focusWidget()))
        KeysToChild(*w);
    m_main.fTableRowSize->hide();
    ScheduleWindows *windows = m_main.scheduleWindowClass();
    if (!m_main.isScheduleChild(w) || !windows)
        return;
    bool ok = false;
    const int minutes = m_main.TableRowSize->currentText().toInt(&ok);
    if (ok && minutes > 0 && windows->tableRowMinutes(w) != minutes)
        windows->setTableRowMinutes(w, minutes);
}

} // namespace quav::commands
