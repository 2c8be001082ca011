#pragma once

// The main window: a multiple-document window (one child per open schedule)
// with the menu bar, the hidden pop-up menus, and the tool strip Tools that
// holds the Toolbar, the progress box, the minutes-per-row box and the logos.
// Its load sequence starts the program in a fixed order; its first
// activation shows the start wizard and the splash and opens a file given on
// the command line.

#include "core/FrameHost.h"
#include "core/MenuState.h"
#include "core/RecalcControl.h"
#include "frame/About.h"
#include "frame/FileCommands.h"
#include "frame/HelpWindow.h"
#include "frame/ImportCommands.h"
#include "frame/ModelParams.h"
#include "frame/ScheduleWindows.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "platform/ProgressThrottle.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;

namespace quav {

struct AppState;
struct UserParameters;
class Schedule;

namespace platform {
class QtPlatform;
}

class StatsCommands;

namespace commands {
class ActionRegistry;
class CommandGroup;
class EditMenu;
class HelpMenu;
class ModelMenu;
class ViewMenu;
} // namespace commands

class Main : public QMainWindow, public FileCommandsHost, public FrameHost, public RecalcControl
{
    Q_OBJECT
public:
    // `qt` (may be nullptr) gets the progress box, help and parent hooks.
    Main(AppState &app, platform::QtPlatform *qt = nullptr,
         std::unique_ptr<ScheduleWindows> windows = nullptr);
    ~Main() override;

    AppState &app() { return m_app; }

    // ---- start-up ------------------------------------------------------------
    // The load sequence; `commandLine` is the path given to the program (may
    // be empty).
    void Form_Load(const std::string &commandLine);
    // The first activation (later activations do nothing).
    void MDIForm_Activate();
    void StartIt();
    void SetModelParameters();
    bool ActivatedOnce() const { return m_activatedOnce; }
    const std::string &PendingFile() const;

    // ---- user settings ---------------------------------------------------------
    void SetDefaultUserParameters();
    void ReadUserParameters();
    // False when the file could not be written (the user was told).
    bool WriteUserParameters();
    UserParameters CurrentUserParameters() const;
    void ApplyUserParameters(const UserParameters &p);

    // ---- configurations ----------------------------------------------------------
    void mnuConfig_Click(int index);
    void LoadCCF();
    void mnuConfigure_Click();
    // The administrator lock; the program installs the password dialog here.
    std::function<bool()> askAdminPassword;

    // ---- menus and toolbar -------------------------------------------------------
    void ConfigureMenus() override;
    void SetVisible() override;
    void Toolbar_ButtonClick(int button);
    // A menu item, a submenu's item or a toolbar button by object name.
    QAction *item(const QString &name) const;
    // Toolbar position 1..21 (separators included).
    QAction *button(int index) const;
    // The image index (1..18) a toolbar position shows.
    int buttonImage(int index) const;
    void setButtonImage(int index, int image);
    QMenu *menu(const QString &name) const;
    // Index (0..6) of the checked configuration item, -1 none.
    int checkedConfig() const;
    // Every menu item, pop-up and toolbar button with its command.
    commands::ActionRegistry &actions() { return *m_actions; }

    void mInfoPanel_Click();
    void mStartWizard_Click();
    void rSizeOK_Click();
    void setStartWizardChecked(bool checked);
    void showTools();
    bool ClosingSchedule = false;

    // ---- progress box -------------------------------------------------------------
    void InitProgress(const std::string &caption);
    // How the bar follows the work (see ProgressThrottle); tests set its clock.
    platform::ProgressThrottle &progressThrottle() { return m_progress; }

    // ---- timers -------------------------------------------------------------------
    void rTimer_Timer();
    void Timer1_Timer();
    QString rTimerTag = "0";

    // ---- help, wizard, splash, about ------------------------------------------------
    void GetHelp(int index);
    void mContents_Click(int index) { GetHelp(index); }
    void ShowHelpContents();
    void ShowHelpContext(int topic);
    // Opens the help window at a topic (the platform's help service).
    void openHelpWindow(int topic);
    Splash *splash() const { return m_splash; }
    Startup *startup() const { return m_startup; }
    // The start wizard, loaded hidden when it is not yet.
    Startup &loadStartup();
    About *about() const;
    HelpWindow *helpWindow() const { return m_help; }
    void unloadStartup();

    // ---- a dropped file -------------------------------------------------------------
    void dropFile(const std::string &path);
    void dropFiles(const QList<QUrl> &urls);

    // ---- window walks --------------------------------------------------------------
    int nSchedules() const;
    int nStatforms() const;
    QWidget *activeChild() const;
    QString activeChildName() const;
    bool isScheduleChild(QWidget *w) const;
    // The class of the schedule windows (nullptr when none was given).
    ScheduleWindows *scheduleWindowClass() const { return m_windows.get(); }
    // Walks over every open schedule window (frame/WindowWalks.cpp).
    void ReDrawSchedules() override;
    void FixTB() override;
    void AdjustPEp(std::int32_t minute) override;
    void AdjustScroll() override;
    void AdjustStatInterval(std::int32_t minute, int mode) override;
    void ToggleDashboard() override;
    bool DefineEventEnabled() const override;
    void RunCommand(Command command) override;

    // ---- commands --------------------------------------------------------------------
    void mNew_Click();
    void mOpen_Click();
    void mSave_Click();
    void mSaveAs_Click();
    void mExit_Click();
    void mPrev_Click(int index);
    void mRecalc_Click();
    void mParameters_Click();
    FileCommands &fileCommands() { return *m_fileCommands; }

    // ---- FileCommandsHost ---------------------------------------------------------
    std::vector<Schedule *> scheduleWindows() override;
    Schedule *activeScheduleWindow() override;
    Schedule &createScheduleWindow() override;
    void showScheduleWindow(Schedule &doc) override;
    bool closeScheduleWindow(Schedule &doc) override;
    QWidget *dialogParent() override { return this; }
    void unloadSplash() override;
    void configureMenus() override { ConfigureMenus(); }
    void recentFilesChanged() override;
    void writeUserSettings() override { WriteUserParameters(); }
    void runTextImport() override;
    void runZolImport() override;
    void endProgram() override;

    // ---- FrameHost ------------------------------------------------------------------
    void AddPrevFile(const std::string &path) override;
    void SetStatCaption(const Schedule &schedule) override;
    void KillStatForm(const Schedule &schedule) override;
    // The same by schedule name: the first statistics window of oldName
    // takes newName and the caption "Statistics: " + newName; the first one
    // of name is hidden.
    void SetStatCaption(const std::string &newName, const std::string &oldName);
    void KillStatForm(const std::string &name);
    StatsCommands &statsCommands() { return *m_stats; }
    ImportCommands &importCommands() { return *m_importCommands; }
    void SetClosingSchedule() override { ClosingSchedule = true; }
    void ShowImportInfoItem(bool visible) override;

    // ---- RecalcControl ----------------------------------------------------------------
    void StartReminder() override;
    void StopReminder() override;
    void DisableMenu() override;

    // ---- controls of the tool strip --------------------------------------------------
    QMdiArea *mdiArea = nullptr;
    QWidget *Tools = nullptr;
    QToolBar *Toolbar = nullptr;
    QFrame *fProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QFrame *fTableRowSize = nullptr;
    QComboBox *TableRowSize = nullptr;
    QPushButton *rSizeOK = nullptr;
    QLabel *QUAVLogoNew = nullptr;
    QLabel *CompanyLogos = nullptr;
    std::array<QLabel *, 3> LogoPics{};
    QListWidget *ImportFiles = nullptr;
    QTimer *rTimer = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildTools();
    void installCommands();
    ActiveWindow activeWindowKind() const;
    // The window in front, the open windows and the cursor of the schedule
    // window in front, as the menu state reads them.
    FrameSnapshot snapshot() const;
    void applyMenuState(const MenuState &state);
    void setEnabled(const QString &name, bool enabled);
    void setVisible(const QString &name, bool visible);
    void layoutTools();
    void placeCompanyLogos();
    void refreshRecentMenu();
    QMdiSubWindow *subWindowOf(Schedule &doc) const;
    Schedule *documentOf(QWidget *w) const;
    // After a child window closed, or a hidden one was put in front: the
    // window used last that is shown comes to the front when no shown
    // window is; with none, the menus follow the windows left.
    void frontAfterChildLeft();

    AppState &m_app;
    platform::QtPlatform *m_qt;
    std::unique_ptr<ScheduleWindows> m_windows;
    std::unique_ptr<FileCommands> m_fileCommands;
    platform::ProgressThrottle m_progress;
    std::unique_ptr<StatsCommands> m_stats;
    std::unique_ptr<ImportOptionsPrompt> m_importOptions;
    std::unique_ptr<ImportCommands> m_importCommands;
    std::unique_ptr<commands::ActionRegistry> m_actions;
    std::vector<std::unique_ptr<commands::CommandGroup>> m_groups;
    commands::EditMenu *m_editMenu = nullptr;
    commands::ViewMenu *m_viewMenu = nullptr;
    commands::ModelMenu *m_modelMenu = nullptr;
    commands::HelpMenu *m_helpMenu = nullptr;
    bool m_activatedOnce = false;
    // AdjustPEp is walking the schedule windows: the menus follow the window
    // in front once the walk is done, not at every window it visits.
    bool m_walkingCursor = false;
    bool m_loaded = false;
    QPointer<Splash> m_splash;
    QPointer<Startup> m_startup;
    QPointer<HelpWindow> m_help;
};

} // namespace quav
