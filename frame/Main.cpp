/*
 * Builds the main window and ties the program's parts together: the tool strip, the child window
 * area, the menu groups, and the file, import and statistics commands. Commands run from the
 * action registry to command objects, with thin forwarding methods here for callers that hold only
 * the window. Menu state flows the other way: snapshot gathers facts about the front window, a
 * function turns them into a state, and applyMenuState sets items and buttons from it. The
 * constructor registers the window with the application state and the platform, and the destructor
 * takes that back before the child windows go.
 */
#include "frame/Main.h"

#include "frame/HelpKey.h"
#include "frame/Import.h"

#include "core/AppState.h"
#include "core/MenuState.h"
#include "core/Schedule.h"
#include "frame/About.h"
#include "frame/Artwork.h"
#include "frame/ChildWindowArea.h"
#include "frame/HelpTopics.h"
#include "frame/HelpWindow.h"
#include "frame/Password.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "frame/StatsCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "frame/commands/DisplayMenu.h"
#include "frame/commands/EditMenu.h"
#include "frame/commands/FileMenu.h"
#include "frame/commands/HelpMenu.h"
#include "frame/commands/ModelMenu.h"
#include "frame/commands/OutputCommands.h"
#include "frame/commands/PopupMenus.h"
#include "frame/commands/ToolbarButtons.h"
#include "frame/commands/ViewMenu.h"
#include "frame/commands/WindowMenu.h"
#include "platform/qt/QtPaths.h"
#include "platform/qt/QtPlatform.h"
#include "view/ApplicationEvents.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace quav {

// ============================================================================
// Construction
// ============================================================================

Main::Main(AppState &app, platform::QtPlatform *qt, std::unique_ptr<ScheduleWindows> windows)
    : QMainWindow(nullptr)
    , m_app(app)
    , m_qt(qt)
    , m_windows(std::move(windows))
    , m_progress([this](int percent) { ProgressBar->setValue(percent); })
{
    setObjectName("Main");
    help::SetTopic(this, help::MainWindow);
    new help::HelpKey(m_app.ui, this);
    view::WatchApplicationEvents();
    setWindowTitle("QUAV");
    setWindowIcon(art::programIcon());
    setAcceptDrops(true);

    auto *central = new QWidget(this);
    central->setObjectName("MainClient");
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before the next line, which already uses Tools.
    buildTools();
    Tools->setParent(central);
    layout->addWidget(Tools);
    mdiArea = new ChildWindowArea(central);
    mdiArea->setObjectName("mdiArea");
    // With drops refused here, a drag over the area passes on to the main window, whose handlers
    // open the file.
    mdiArea->setAcceptDrops(false);
    // A child window that lies partly outside the area (the main window
    // was made smaller, or the child was moved away) stays within reach.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);

    // The order matters: the import commands keep a reference to the options prompt, and
    // installCommands uses m_stats, which in turn needs the area made above.
    m_fileCommands = std::make_unique<FileCommands>(m_app, *this);
    m_stats = std::make_unique<StatsCommands>(m_app, *this, mdiArea);
    m_importOptions = std::make_unique<ImportOptionsDialogPrompt>(m_app, this);
    m_importCommands = std::make_unique<ImportCommands>(m_app, *this, *m_importOptions);
    installCommands();

    // Both timers are only prepared here, with 2000 ms and 3 ms; the constructor starts neither.
    rTimer = new QTimer(this);
    rTimer->setObjectName("rTimer");
    rTimer->setInterval(2000);
    connect(rTimer, &QTimer::timeout, this, &Main::rTimer_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);

    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // A hidden window (the statistics of a closed schedule) is never the
        // one in front: it would take the keys and the menus while showing
        // nothing.
        if (sub && sub->isHidden()) {
            // Queued, so that the area finishes the activation it is reporting before another one
            // begins. A direct call would re-enter it from its own signal.
            QMetaObject::invokeMethod(
                this, [this] { frontAfterChildLeft(); }, Qt::QueuedConnection);
            return;
        }
        // Activations that arrive before the window is loaded, or once the destructor has cleared
        // the flag, leave the menus alone.
        if (m_loaded)
            ConfigureMenus();
    });

    askAdminPassword = [this] {
        Password dialog(m_app, this);
        return dialog.Ask();
    };

    // Registered only now, when the area and the menus exist, because calls through these pointers
    // end up using them.
    m_app.frame = this;
    m_app.recalcControl = this;

    if (m_qt) {
        // A box asked for while a modal dialog is up gets that dialog as its parent, so that it
        // opens above the dialog and not just above the main window.
        m_qt->parentWindow = [this]() -> QWidget * {
            QWidget *active = QApplication::activeModalWidget();
            return active ? active : this;
        };
        m_qt->onProgressShow = [this](const std::string &caption) { InitProgress(caption); };
        // Values outside the range are pulled to its ends: 120 shows as 100 and -5 as 0.
        m_qt->onProgressSet = [this](int percent) { m_progress.set(std::clamp(percent, 0, 100)); };
        m_qt->onProgressHide = [this] {
            m_progress.finish();
            fProgress->setVisible(false);
        };
        m_qt->onShowHelp = [this](int topic) { openHelpWindow(topic); };
    }
}

Main::~Main()
{
    // The child windows go with the window; their activation signals must not
    // reach a main window that is being destroyed.
    m_loaded = false;
    disconnect(mdiArea, nullptr, this, nullptr);
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        disconnect(s, nullptr, this, nullptr);
    // Cleared only while they still point here, so another main window registered since on the
    // same state keeps its place.
    if (m_app.frame == this)
        m_app.frame = nullptr;
    if (m_app.recalcControl == this)
        m_app.recalcControl = nullptr;
    // These functions capture this window, so a platform object that outlives it must not keep
    // them.
    if (m_qt) {
        m_qt->parentWindow = nullptr;
        m_qt->onProgressShow = nullptr;
        m_qt->onProgressSet = nullptr;
        m_qt->onProgressHide = nullptr;
        m_qt->onShowHelp = nullptr;
    }
    // The help window has no Qt parent, so nothing else would delete it with this window. If it is
    // gone already the pointer is null and the delete does nothing.
    delete m_help.data();
}

void Main::installCommands()
{
    using namespace commands;
    m_actions = std::make_unique<ActionRegistry>(*menuBar(), *this);
    auto group = [this](auto group) {
        // The plain pointer is taken before the move; m_groups owns the group from then on, and
        // the member pointers set below stay valid as long as it does.
        auto *raw = group.get();
        m_groups.push_back(std::move(group));
        raw->install(*m_actions);
        return raw;
    };
    // The menu bar shows the menus in the order they are installed.
    group(std::make_unique<FileMenu>(*this));
    m_editMenu = group(std::make_unique<EditMenu>(*this));
    m_viewMenu = group(std::make_unique<ViewMenu>(*this));
    group(std::make_unique<DisplayMenu>(*this));
    m_modelMenu = group(std::make_unique<ModelMenu>(*this));
    group(std::make_unique<WindowMenu>(*this));
    m_helpMenu = group(std::make_unique<HelpMenu>(*this));
    group(std::make_unique<PopupMenus>(*this));
    m_stats->install(*m_actions);
    group(std::make_unique<OutputCommands>(*this));
    // Installed last, when the menu items that the buttons can trigger are in place.
    installToolbar(*m_actions, *Toolbar);
}

QAction *Main::item(const QString &name) const
{
    return m_actions->item(name);
}

QMenu *Main::menu(const QString &name) const
{
    return m_actions->menu(name);
}

QAction *Main::button(int index) const
{
    return m_actions->button(index);
}

int Main::buttonImage(int index) const
{
    return m_actions->buttonImage(index);
}

void Main::setButtonImage(int index, int image)
{
    m_actions->setButtonImage(index, image);
}

// A name without an action is passed over, so a menu state may list items that are not installed.
void Main::setEnabled(const QString &name, bool enabled)
{
    if (QAction *a = item(name))
        a->setEnabled(enabled);
}

void Main::setVisible(const QString &name, bool visible)
{
    if (QAction *a = item(name))
        a->setVisible(visible);
}

void Main::mnuConfig_Click(int index)
{
    m_editMenu->mnuConfig_Click(index);
}

int Main::checkedConfig() const
{
    return m_editMenu->checkedConfig();
}

void Main::mnuConfigure_Click()
{
    m_editMenu->mnuConfigure_Click();
}

// ============================================================================
// Menus and toolbar state
// ============================================================================

ActiveWindow Main::activeWindowKind() const
{
    // The kind is told from the child's object name, so these texts must match the names the
    // windows give themselves. A name not listed here counts as Other, and only an empty one as
    // None.
    const QString name = activeChildName();
    if (name.isEmpty())
        return ActiveWindow::None;
    if (name == "Schedule")
        return ActiveWindow::Schedule;
    if (name == "Splash")
        return ActiveWindow::Splash;
    if (name == "Stats")
        return ActiveWindow::Statistics;
    return ActiveWindow::Other;
}

// Touches just the entries the state lists. Items it does not name keep their present setting, so
// a state may cover part of the menus.
void Main::applyMenuState(const MenuState &state)
{
    for (const auto &[name, on] : state.enabled)
        setEnabled(QString::fromStdString(name), on);
    for (const auto &[name, on] : state.visible)
        setVisible(QString::fromStdString(name), on);
    for (const auto &[slot, on] : state.buttons)
        m_actions->setButtonEnabled(slot, on);
}

FrameSnapshot Main::snapshot() const
{
    FrameSnapshot frame;
    frame.active = activeWindowKind();
    frame.scheduleWindows = nSchedules();
    frame.statisticsWindows = nStatforms();
    frame.closingSchedule = ClosingSchedule;
    frame.displaySpanHours = m_app.DisplaySpanHours;
    QWidget *front = activeChild();
    // The cursor facts are filled in only when the front child has a document; otherwise
    // frame.front keeps its default, as do recalcNeeded and imported. An event number of 0 means
    // no event at the cursor.
    if (Schedule *doc = documentOf(front)) {
        frame.recalcNeeded = doc->RecalcNeeded;
        frame.imported = doc->Header.ImportDate != 0;
        FrontSchedule cursor;
        cursor.sleeping = m_windows->sleeping(front);
        cursor.working = m_windows->working(front);
        cursor.eventAtCursor = doc->EventNumber != 0;
        frame.front = cursor;
    }
    frame.cursorMinute = m_app.CursorMinute;
    // The menus must be installed before a snapshot is taken, since this item is read directly.
    frame.graphicalView = item("mnuGraphical")->isChecked();
    return frame;
}

void Main::ConfigureMenus()
{
    // The snapshot is taken before ClosingSchedule is cleared: the flag counts for this one call
    // and must not colour the next.
    const FrameSnapshot frame = snapshot();
    ClosingSchedule = false;

    const MenuState state = ConfigureMenuState(frame);
    // Taken from the computed state, not counted afresh, so that the application and the menus
    // work with the same number.
    m_app.nSchedules = static_cast<std::int16_t>(state.scheduleWindows);
    applyMenuState(state);
    Tools->update();
}

// The lighter counterpart of ConfigureMenus: it applies only what depends on the cursor, and
// leaves ClosingSchedule and the schedule count as they are. While m_walkingCursor is set it does
// nothing.
void Main::SetVisible()
{
    if (m_walkingCursor)
        return;
    applyMenuState(CursorMenuState(snapshot()));
}

void Main::Toolbar_ButtonClick(int index)
{
    m_actions->clickButton(index);
}

void Main::rSizeOK_Click()
{
    m_viewMenu->rSizeOK_Click();
}

void Main::mInfoPanel_Click()
{
    m_viewMenu->mInfoPanel_Click();
}

// The menu item and the wizard's box say opposite things: true ticks the item and clears DontShow.
// The box is set only while the wizard exists.
void Main::setStartWizardChecked(bool checked)
{
    item("mStartWizard")->setChecked(checked);
    if (m_startup)
        m_startup->DontShow()->setChecked(!checked);
}

void Main::mStartWizard_Click()
{
    m_viewMenu->mStartWizard_Click();
}

// Creates the wizard at the first call and hands out the same one until unloadStartup drops it;
// the call after that makes a new one.
Startup &Main::loadStartup()
{
    if (!m_startup)
        m_startup = new Startup(*this);
    return *m_startup;
}

void Main::refreshRecentMenu()
{
    // Five slots, mPrev_0 to mPrev_4, each shown only while in use. The separator is set after
    // them by its own rule.
    for (int i = 0; i < 5; ++i) {
        QAction *a = item(QString("mPrev_%1").arg(i));
        if (!a)
            continue;
        const bool used = m_app.recentFiles.inUse(i);
        a->setText(QString::fromStdString(m_app.recentFiles.caption(i)));
        a->setVisible(used);
    }
    setVisible("mDummy2", m_app.recentFiles.separatorVisible());
}

// ============================================================================
// Help, wizard, splash
// ============================================================================

void Main::GetHelp(int index)
{
    m_helpMenu->GetHelp(index);
}

About *Main::about() const
{
    return m_helpMenu->about();
}

// Help requests go through the platform interface; the onShowHelp hook set in the constructor is
// what brings them to openHelpWindow.
void Main::ShowHelpContents()
{
    m_app.ui.showHelp(help::Contents);
}

void Main::ShowHelpContext(int topic)
{
    m_app.ui.showHelp(topic);
}

void Main::openHelpWindow(int topic)
{
    // The page is looked for first, so a missing one ends in a message and neither creates the
    // help window nor changes the page it shows.
    const std::string page = help::TopicFile(m_app.programFolder, topic);
    if (!QFileInfo::exists(QString::fromStdString(page))) {
        m_app.ui.message("Help File \"" + help::HelpFile(m_app.programFolder) + "\" not found");
        return;
    }
    // The help window belongs to no dialog: it stays open when the dialog
    // that asked for it closes, and keeps itself usable beside whichever
    // modal dialog is up.
    if (!m_help) {
        m_help = new HelpWindow(QString::fromStdString(m_app.programFolder));
        m_help->setOwner(this);
    }
    // The page is set before the window is shown, so it does not open on another one. Raising and
    // activating matter when it is already open behind other windows.
    m_help->ShowTopic(topic);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void Main::unloadSplash()
{
    if (m_splash)
        m_splash->close();
}

void Main::unloadStartup()
{
    if (m_startup) {
        m_startup->hide();
        // Deleted later because the call may come from one of the wizard's own handlers, which
        // must be able to return first. The pointer is cleared at once, so nobody picks up the
        // dying window.
        m_startup->deleteLater();
        m_startup = nullptr;
    }
}

// ============================================================================
// Window events
// ============================================================================

void Main::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    placeCompanyLogos();
}

void Main::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void Main::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasUrls())
        return;
    e->acceptProposedAction();
    dropFiles(e->mimeData()->urls());
}

void Main::dropFiles(const QList<QUrl> &urls)
{
    // Only the first file counts; the others are ignored.
    for (const QUrl &url : urls) {
        // Links to anything but a local file are skipped: of a web link, file A and file B, file A
        // is opened.
        if (url.isLocalFile()) {
            // The file system's own bytes, which the decoded text of the
            // URL would not keep for a name that is no UTF-8.
            dropFile(platform::LocalPathOfUrl(url));
            return;
        }
    }
}

void Main::dropFile(const std::string &path)
{
    // The path travels in the application state, so it must be set before the open command runs.
    m_app.PendingFile = path;
    mOpen_Click();
}

void Main::closeEvent(QCloseEvent *e)
{
    // During an exit already under way the first test settles it and queryUnload is not asked
    // again. Otherwise its false answer keeps the window open.
    if (m_fileCommands->exiting() || m_fileCommands->queryUnload())
        e->accept();
    else
        e->ignore();
}

// ============================================================================
// Commands
// ============================================================================

void Main::mNew_Click()
{
    m_fileCommands->mNew_Click();
}
void Main::mOpen_Click()
{
    m_fileCommands->mOpen_Click();
}
void Main::mSave_Click()
{
    m_fileCommands->mSave_Click();
}
void Main::mSaveAs_Click()
{
    m_fileCommands->mSaveAs_Click();
}
void Main::mExit_Click()
{
    m_fileCommands->mExit_Click();
}
void Main::mPrev_Click(int index)
{
    m_fileCommands->mPrev_Click(index);
}
void Main::mRecalc_Click()
{
    m_modelMenu->mRecalc_Click();
}
void Main::mParameters_Click()
{
    m_modelMenu->mParameters_Click();
}

// ============================================================================
// FileCommandsHost and FrameHost
// ============================================================================

void Main::recentFilesChanged()
{
    refreshRecentMenu();
}

void Main::ShowImportInfoItem(bool visible)
{
    setVisible("mImportInfo", visible);
}

// With PendingTextImport set, the import takes PendingFile and shows no file dialog; without it
// the user is asked for files. The ZOL import below does the same by PendingZolImport.
void Main::runTextImport()
{
    m_importCommands->mnuImportAscii_Click();
}

void Main::runZolImport()
{
    m_importCommands->mnuImportZOL_Click();
}

void Main::endProgram()
{
    unloadSplash();
    unloadStartup();
    // Closed by hand, since a window without a parent does not close along with this one.
    if (m_help)
        m_help->close();
    mdiArea->closeAllSubWindows();
    // This still passes through closeEvent, which lets the window go without a question once the
    // file commands report that they are exiting.
    close();
    QApplication::quit();
}

void Main::AddPrevFile(const std::string &path)
{
    m_fileCommands->AddPrevFile(path);
}

void Main::KillStatForm(const std::string &name)
{
    m_stats->KillStatForm(name);
}

void Main::KillStatForm(const Schedule &schedule)
{
    m_stats->KillStatForm(schedule);
}

void Main::SetStatCaption(const Schedule &schedule)
{
    m_stats->SetStatCaption(schedule);
}

} // namespace quav
