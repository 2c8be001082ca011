#include "frame/Main.h"

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelParamStore.h"
#include "core/Locations.h"
#include "core/MenuState.h"
#include "core/Schedule.h"
#include "core/StandardConfigs.h"
#include "core/UserSettings.h"
#include "frame/About.h"
#include "frame/Artwork.h"
#include "frame/HelpTopics.h"
#include "frame/HelpWindow.h"
#include "frame/ModelParams.h"
#include "frame/Password.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "frame/WindowArrange.h"
#include "frame/commands/ActionRegistry.h"
#include "frame/commands/DisplayMenu.h"
#include "frame/commands/EditMenu.h"
#include "frame/commands/FileMenu.h"
#include "frame/commands/HelpMenu.h"
#include "frame/commands/ModelMenu.h"
#include "frame/commands/PopupMenus.h"
#include "frame/commands/ToolbarButtons.h"
#include "frame/commands/ViewMenu.h"
#include "frame/commands/WindowMenu.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPlatform.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace quav {

namespace {

constexpr int RecalcButton = static_cast<int>(ToolbarSlot::Recalc);
constexpr int RecalcImage = 13;
constexpr int RecalcAltImage = 18;

const char *const TimeBaseCaptions[] = {"Base", "Local", "Zulu", "Mission"};

std::string timeBaseCaption(int timeBase)
{
    return timeBase >= 0 && timeBase <= 3 ? TimeBaseCaptions[timeBase] : "";
}

std::string trimText(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Start-up steps that fail are skipped; the next step runs.
template <typename F>
void skipOnFailure(F &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace

// ============================================================================
// Construction
// ============================================================================

Main::Main(AppState &app, platform::QtPlatform *qt, std::unique_ptr<ScheduleWindows> windows)
    : QMainWindow(nullptr)
    , m_app(app)
    , m_qt(qt)
    , m_windows(std::move(windows))
{
    setObjectName("Main");
    setWindowTitle("QUAV");
    setWindowIcon(art::programIcon());
    setAcceptDrops(true);

    auto *central = new QWidget(this);
    central->setObjectName("MainClient");
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTools();
    Tools->setParent(central);
    layout->addWidget(Tools);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setAcceptDrops(false);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);

    m_fileCommands = std::make_unique<FileCommands>(m_app, *this);
    installCommands();

    rTimer = new QTimer(this);
    rTimer->setObjectName("rTimer");
    rTimer->setInterval(2000);
    connect(rTimer, &QTimer::timeout, this, &Main::rTimer_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);

    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *) {
        if (m_loaded)
            ConfigureMenus();
    });

    askAdminPassword = [this] {
        Password dialog(m_app, this);
        return dialog.Ask();
    };

    m_app.frame = this;
    m_app.recalcControl = this;

    if (m_qt) {
        m_qt->parentWindow = [this]() -> QWidget * {
            QWidget *active = QApplication::activeModalWidget();
            return active ? active : this;
        };
        m_qt->onProgressShow = [this](const std::string &caption) { InitProgress(caption); };
        m_qt->onProgressSet = [this](int percent) {
            ProgressBar->setValue(std::clamp(percent, 0, 100));
        };
        m_qt->onProgressHide = [this] { fProgress->setVisible(false); };
        m_qt->onShowHelp = [this](int topic) { openHelpWindow(topic); };
    }
}

Main::~Main()
{
    // The child windows go with the window; their activation signals must not
    // reach a main window that is being destroyed.
    m_loaded = false;
    disconnect(mdiArea, nullptr, this, nullptr);
    if (m_app.frame == this)
        m_app.frame = nullptr;
    if (m_app.recalcControl == this)
        m_app.recalcControl = nullptr;
    if (m_qt) {
        m_qt->parentWindow = nullptr;
        m_qt->onProgressShow = nullptr;
        m_qt->onProgressSet = nullptr;
        m_qt->onProgressHide = nullptr;
        m_qt->onShowHelp = nullptr;
    }
    delete m_help.data();
}

void Main::buildTools()
{
    Tools = new QWidget(this);
    Tools->setObjectName("Tools");
    Tools->setAutoFillBackground(true);
    Tools->setFixedHeight(40);

    // The product logo lies under the toolbar and slides out to its right.
    QUAVLogoNew = new QLabel(Tools);
    QUAVLogoNew->setObjectName("QUAVLogoNew");
    QUAVLogoNew->setPixmap(art::productLogo());
    QUAVLogoNew->resize(QUAVLogoNew->pixmap().size());
    QUAVLogoNew->move(0, 4);

    const char *const tags[] = {"dv", "cvl", "tsk"};
    for (int i = 0; i < 3; ++i) {
        LogoPics[i] = new QLabel(Tools);
        LogoPics[i]->setObjectName(QString("LogoPics_%1").arg(i));
        LogoPics[i]->setProperty("Tag", QString(tags[i]));
        LogoPics[i]->setPixmap(art::customerLogo(tags[i]));
        LogoPics[i]->resize(LogoPics[i]->pixmap().size());
        LogoPics[i]->hide();
    }

    CompanyLogos = new QLabel(Tools);
    CompanyLogos->setObjectName("CompanyLogos");
    CompanyLogos->setPixmap(art::makerLogo());
    CompanyLogos->resize(CompanyLogos->pixmap().size());

    Toolbar = new QToolBar(Tools);
    Toolbar->setObjectName("Toolbar");
    Toolbar->setIconSize(QSize(art::ToolbarImageSize, art::ToolbarImageSize));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    Toolbar->setStyleSheet("QToolBar { border: 0px; background: transparent; }");
    Toolbar->hide();

    fProgress = new QFrame(Tools);
    fProgress->setObjectName("fProgress");
    fProgress->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QHBoxLayout(fProgress);
    pl->setContentsMargins(6, 2, 6, 2);
    lblProgress = new QLabel(fProgress);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setMinimumWidth(130);
    ProgressBar = new QProgressBar(fProgress);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setMinimumWidth(200);
    pl->addWidget(lblProgress);
    pl->addWidget(ProgressBar);
    fProgress->adjustSize();
    fProgress->hide();

    fTableRowSize = new QFrame(Tools);
    fTableRowSize->setObjectName("fTableRowSize");
    fTableRowSize->setFrameShape(QFrame::StyledPanel);
    auto *tl = new QHBoxLayout(fTableRowSize);
    tl->setContentsMargins(6, 2, 6, 2);
    auto *label = new QLabel("Minutes per row", fTableRowSize);
    label->setObjectName("lblTableRowSize");
    TableRowSize = new QComboBox(fTableRowSize);
    TableRowSize->setObjectName("TableRowSize");
    rSizeOK = new QPushButton("OK", fTableRowSize);
    rSizeOK->setObjectName("rSizeOK");
    tl->addWidget(label);
    tl->addWidget(TableRowSize);
    tl->addWidget(rSizeOK);
    fTableRowSize->adjustSize();
    fTableRowSize->hide();

    ImportFiles = new QListWidget(Tools);
    ImportFiles->setObjectName("ImportFiles");
    ImportFiles->setSortingEnabled(true);
    ImportFiles->hide();
}

void Main::installCommands()
{
    using namespace commands;
    m_actions = std::make_unique<ActionRegistry>(*menuBar(), *this);
    auto group = [this](auto group) {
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


// ============================================================================
// Load sequence and first activation
// ============================================================================

const std::string &Main::PendingFile() const
{
    return m_app.PendingFile;
}

void Main::Form_Load(const std::string &commandLine)
{
    // 1. Version text: major "." minor "." revision as two digits.
    {
        const int major = 3, minor = 3, revision = 1;
        char rev[8];
        std::snprintf(rev, sizeof rev, "%02d", revision);
        m_app.VersionText = std::to_string(major) + "." + std::to_string(minor) + "." + rev;
    }

    // 2. The settings folder and the standard configurations.
    m_app.SettingsDirectory = SetUserDataDirectory(m_app.ui);
    for (int i = 0; i < StandardConfigCount; ++i)
        if (QAction *a = item(QString("mnuConfig_%1").arg(i)))
            a->setText(QString::fromStdString(StandardConfigs()[static_cast<std::size_t>(i)].ConfigName.text()));
    // The administrator password is configured by the installation.
    if (const char *hash = std::getenv(AdminPassword::EnvironmentVariable); hash && *hash)
        m_app.AdminPasswordHash = hash;

    // 3. Shared location files.
    skipOnFailure([this] { CheckSharedData(m_app); });

    // 4. A selector file chooses the configuration.
    const int selected = FindKeyFile(m_app.programFolder);
    if (selected < DefaultConfigIndex)
        skipOnFailure([this, selected] { mnuConfig_Click(selected); });

    // 5. The AutoSleep options' lists, with the configuration's bed time and
    // maximum sleeps.
    m_app.AutoSlp.Form_Load();
    m_app.AutoSlp.ApplyConfiguration(m_app.CurrentConfig.BedTimeHHMM, m_app.CurrentConfig.MaxSleep);

    // 6. Screen metrics and colours.
    {
        const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
        const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
        m_app.TwipsPerPixelX = static_cast<std::int32_t>(std::nearbyint(1440.0 / dpiX));
        m_app.TwipsPerPixelY = static_cast<std::int32_t>(std::nearbyint(1440.0 / dpiY));
        m_app.TwoPixelsX = 2 * m_app.TwipsPerPixelX;
        m_app.ColourRed = 0x0000FF;
        m_app.ColourBlue = 0xFF0000;
        m_app.ColourGreen = 0x00FF00;
        m_app.ColourDarkGreen = 0x008000;
        m_app.ColourLightGrey = 0xD8D8D8;
        m_app.ColourLightGrey2 = 0xD8D8D8;
        m_app.ColourGrey = 0xC0C0C0;
        m_app.ColourYellow = 0x00FFFF;
        m_app.ColourLightRed = 0x7F7FFF;
        m_app.ColourToolbar = 0xD8E9EC;
        m_app.WorkColour = m_app.ColourLightGrey;
        m_app.SecondWorkColour = m_app.ColourLightGrey;
        const QColor strip = platform::toQColor(m_app.ColourToolbar);
        QPalette pal = Tools->palette();
        pal.setColor(QPalette::Window, strip);
        Tools->setPalette(pal);
        // The toolbar is painted in the strip's colour so that the product
        // logo stays hidden behind it until it has slid out.
        Toolbar->setStyleSheet(QString("QToolBar { border: 0px; background: %1; }").arg(strip.name()));
    }

    // 7. The built-in model parameters.
    SetStartupModels(m_app);
    m_app.ModelParams.TempModelToScreen(m_app);

    // 8. Minutes-per-row choices of the table view.
    TableRowSize->clear();
    for (const char *choice : {"1", "2", "5", "10", "15", "20", "30", "60", "120"})
        TableRowSize->addItem(choice);
    TableRowSize->setCurrentIndex(-1);

    // 9. The recalculation reminder is off.
    rTimer->stop();

    // 10. Location tables.
    skipOnFailure([this] { m_app.CityCount = ReadLocFile(m_app, "cities.txt"); });
    skipOnFailure([this] { m_app.BaseCount = ReadLocFile(m_app, "bases.txt"); });

    // 11. Event kind names.
    m_app.EventKindNames = {"Time zone change", "Drug administration", "Critical", "Waypoint"};

    // 12. Command line: one path. Linux paths are case-sensitive, so it keeps
    // its letter case; a relative path is taken from the current folder.
    if (!trimText(commandLine).empty()) {
        std::error_code ec;
        const std::filesystem::path p(trimText(commandLine));
        const auto absolute = std::filesystem::absolute(p, ec);
        m_app.PendingFile = ec ? p.string() : absolute.lexically_normal().string();
    }

    // 13. Trace switch file.
    m_app.TraceOn = false;
    {
        std::ifstream in(m_app.programFolder + "/QuavTrace.txt");
        std::string line;
        if (in && std::getline(in, line) && ToLower(trimText(line)) == "on")
            m_app.TraceOn = true;
    }

    // 14. Built-in texts of the model parameters.
    SetModelParameters();

    // 15. The user settings file.
    ReadUserParameters();

    // 16. Toolbar, location files, caption.
    StartIt();

    // 17. Help file.
    const std::string helpFile = help::HelpFile(m_app.programFolder);
    if (!QFileInfo::exists(QString::fromStdString(helpFile)))
        m_app.ui.message("Help File \"" + helpFile + "\" not found");

    m_loaded = true;
}

void Main::SetModelParameters()
{
    m_app.ModelParams.SetStartupTexts();
    m_app.TimeBaseCaption = timeBaseCaption(m_app.TimeBase);
}

void Main::StartIt()
{
    Toolbar->setVisible(true);
    skipOnFailure([this] { CheckSharedData(m_app); });
    if (!m_activatedOnce)
        setWindowTitle(QString::fromStdString("QUAV Version " + m_app.VersionText));
    layoutTools();
}

void Main::layoutTools()
{
    Toolbar->adjustSize();
    Tools->setFixedHeight(Toolbar->height() + 10);
    Toolbar->move(2, 5);
    const int left = Toolbar->x() + Toolbar->width() + 10;
    fProgress->adjustSize();
    fProgress->move(left, (Tools->height() - fProgress->height()) / 2);
    fTableRowSize->adjustSize();
    fTableRowSize->move(left, (Tools->height() - fTableRowSize->height()) / 2);
    QUAVLogoNew->move(QUAVLogoNew->x(), (Tools->height() - QUAVLogoNew->height()) / 2);
    for (QLabel *l : LogoPics)
        l->move(QUAVLogoNew->pos());
    QUAVLogoNew->lower();
    Toolbar->raise();
    placeCompanyLogos();
}

void Main::placeCompanyLogos()
{
    CompanyLogos->move(Tools->width() - CompanyLogos->width() - 7,
                       (Tools->height() - CompanyLogos->height()) / 2);
}

void Main::MDIForm_Activate()
{
    if (m_activatedOnce)
        return;
    // 2. The start wizard is loaded, hidden.
    if (!m_startup)
        m_startup = new Startup(*this);
    m_startup->DontShow()->setChecked(!item("mStartWizard")->isChecked());
    // 3. Tool strip height.
    layoutTools();
    // 4. Tool strip shown as the View menu says.
    Tools->setVisible(item("mInfoPanel")->isChecked());
    // 5. Recalculate reset.
    StopReminder();
    // 6. The active schedule window's pending run.
    skipOnFailure([this] {
        if (Schedule *doc = activeScheduleWindow()) {
            if (doc->RecalcNeeded)
                doc->EnableRecalc();
            else
                doc->CancelRecalc();
        }
    });
    // 7. Nothing open yet.
    if (nSchedules() == 0) {
        for (const char *name : {"mSave", "mSaveAs", "mASCII", "mPrint", "mEvents", "mWindow",
                                 "mIntStats", "mnuGraphical", "mnuTabular", "mnuScheduleGrid"})
            setEnabled(name, false);
        setVisible("mImportInfo", false);
    }
    // 8. Tool strip layout; the maker's logo is hidden from now on.
    layoutTools();
    CompanyLogos->hide();
    // 9.
    ConfigureMenus();
    // 10. The import list beside the product logo.
    ImportFiles->setGeometry(QUAVLogoNew->x() + QUAVLogoNew->width(), 4, ImportFiles->width(),
                             std::max(10, Tools->height() - 5));
    // 11.
    ConfigureMenus();
    QApplication::processEvents();
    // 12. The start wizard.
    if (item("mStartWizard")->isChecked() && m_startup) {
        Tools->hide();
        m_startup->show();
    }
    // 13. Logo slide.
    Timer1->start();
    // 14. Splash.
    if (!m_splash) {
        m_splash = new Splash(QString::fromStdString(m_app.VersionText), this);
        m_splash->show();
    }
    // 15.
    m_activatedOnce = true;
    // 16. A file from the command line.
    if (!m_app.PendingFile.empty())
        skipOnFailure([this] { mOpen_Click(); });
}

bool Main::event(QEvent *e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && m_loaded && !m_activatedOnce)
        QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
    return result;
}

// ============================================================================
// User settings
// ============================================================================

UserParameters Main::CurrentUserParameters() const
{
    UserParameters p = m_app.Settings;
    p.doDashOn = m_app.DashOn;
    p.doTimeBase = m_app.TimeBase;
    p.doRightScale = m_app.RightAxisCurve;
    p.doScaleMinimum = m_app.ScaleMinimum;
    p.doGreenMinimum = m_app.GreenMinimum;
    p.doYellowMinimum = m_app.YellowMinimum;
    p.doCriterionLine = m_app.CriterionLine;
    p.doLowPercentile = m_app.LowPercentile;
    p.InfoPanel = item("mInfoPanel")->isChecked();
    p.CCFAutoSleep = m_app.CurrentConfig.CCFAutoSleep;
    const AutoSleepOptions &a = m_app.AutoSlp;
    p.Period0 = a.Period[0];
    p.Period1 = a.Period[1];
    p.TZ0 = a.TZ[0];
    p.TZ1 = a.TZ[1];
    p.sDay = a.sDay;
    p.eDay = a.eDay;
    p.BedTime = a.BedTime;
    p.CommuteTime = a.CommuteTime;
    p.MinSleep = a.MinSleep;
    p.MaxWDSleep = a.MaxWDSleep;
    p.MaxRDSleep = a.MaxRDSleep;
    p.FZ0 = a.FZ[0];
    p.FZ1 = a.FZ[1];
    p.DontShow = item("mStartWizard")->isChecked();
    const LocationRecord &loc = m_app.DefaultLocation;
    p.LocName = trimText(loc.Name.text());
    std::string code = loc.Code.neverAssigned() ? std::string() : loc.Code.raw();
    code.resize(4, ' ');
    p.LocCode = code;
    p.LocLat = loc.Lat;
    p.LocLon = loc.Lon;
    p.ZDelta = loc.ZuluDelta;
    p.interval = m_app.SmoothWindow;
    p.DataPath = m_app.CurrentDirectory;
    for (int i = 0; i < 5; ++i)
        p.prevCaption[static_cast<std::size_t>(i)] = m_app.recentFiles.caption(i);
    p.fileType = m_app.LastFileType;
    return p;
}

void Main::ApplyUserParameters(const UserParameters &p)
{
    m_app.Settings = p;
    m_app.DashOn = p.doDashOn;
    m_app.TimeBase = p.doTimeBase;
    m_app.RightAxisCurve = p.doRightScale;
    m_app.ScaleMinimum = p.doScaleMinimum;
    m_app.GreenMinimum = p.doGreenMinimum;
    m_app.YellowMinimum = p.doYellowMinimum;
    m_app.CriterionLine = p.doCriterionLine;
    m_app.LowPercentile = p.doLowPercentile;
    item("mInfoPanel")->setChecked(p.InfoPanel);
    m_app.TimeBaseCaption = timeBaseCaption(m_app.TimeBase);
    m_app.CurrentConfig.CCFAutoSleep = p.CCFAutoSleep;
    AutoSleepOptions &a = m_app.AutoSlp;
    a.Period = {p.Period0, p.Period1};
    a.TZ = {p.TZ0, p.TZ1};
    a.sDay = p.sDay;
    a.eDay = p.eDay;
    a.BedTime = p.BedTime;
    a.CommuteTime = p.CommuteTime;
    a.MinSleep = p.MinSleep;
    a.MaxWDSleep = p.MaxWDSleep;
    a.MaxRDSleep = p.MaxRDSleep;
    a.FZ = {p.FZ0, p.FZ1};
    setStartWizardChecked(p.DontShow);
    LocationRecord &loc = m_app.DefaultLocation;
    loc.Name = p.LocName;
    loc.Code = p.LocCode;
    loc.Lat = p.LocLat;
    loc.Lon = p.LocLon;
    loc.ZuluDelta = p.ZDelta;
    m_app.SmoothWindow = p.interval;
    // File names are appended to the current directory as they are, so it
    // keeps a trailing separator even when the file lacks one.
    m_app.CurrentDirectory = p.DataPath;
    if (!m_app.CurrentDirectory.empty() && m_app.CurrentDirectory.back() != '/' &&
        m_app.CurrentDirectory.back() != '\\')
        m_app.CurrentDirectory += '/';
    for (int i = 0; i < 5; ++i)
        m_app.recentFiles.setCaption(i, p.prevCaption[static_cast<std::size_t>(i)]);
    m_app.recentFiles.FixList();
    refreshRecentMenu();
    m_app.LastFileType = p.fileType;
}

void Main::SetDefaultUserParameters()
{
    ApplyUserParameters(DefaultUserParameters(m_app.programFolder));
}

void Main::ReadUserParameters()
{
    const std::string path = UserParametersPath(m_app.SettingsDirectory);
    UserParameters p = DefaultUserParameters(m_app.programFolder);
    if (!quav::ReadUserParameters(path, p)) {
        SetDefaultUserParameters();
        WriteUserParameters();
        return;
    }
    ApplyUserParameters(p);
}

bool Main::WriteUserParameters()
{
    const UserParameters p = CurrentUserParameters();
    m_app.Settings = p;
    return quav::WriteUserParameters(UserParametersPath(m_app.SettingsDirectory), p, m_app.ui);
}

// ============================================================================
// Configurations
// ============================================================================

void Main::mnuConfig_Click(int index)
{
    m_editMenu->mnuConfig_Click(index);
}

int Main::checkedConfig() const
{
    return m_editMenu->checkedConfig();
}

void Main::LoadCCF()
{
    quav::LoadCCF(m_app, m_app.ConfigIndex);
    const QString tag =
        QString::fromStdString(trimText(m_app.CurrentConfig.LogoTag.text()));
    for (QLabel *pic : LogoPics) {
        if (pic->property("Tag").toString() == tag) {
            QUAVLogoNew->setPixmap(pic->pixmap());
            QUAVLogoNew->resize(pic->pixmap().size());
            QUAVLogoNew->setProperty("Tag", tag);
            break;
        }
    }
}

void Main::mnuConfigure_Click()
{
    m_editMenu->mnuConfigure_Click();
}

// ============================================================================
// Menus and toolbar state
// ============================================================================

int Main::nSchedules() const
{
    int n = 0;
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (isScheduleChild(s->widget()))
            ++n;
    return n;
}

int Main::nStatforms() const
{
    int n = 0;
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (s->widget() && s->widget()->objectName() == "Stats")
            ++n;
    return n;
}

QWidget *Main::activeChild() const
{
    QMdiSubWindow *s = mdiArea->currentSubWindow();
    return s ? s->widget() : nullptr;
}

QString Main::activeChildName() const
{
    QWidget *w = activeChild();
    return w ? w->objectName() : QString();
}

bool Main::isScheduleChild(QWidget *w) const
{
    return w && w->objectName() == "Schedule";
}

Schedule *Main::documentOf(QWidget *w) const
{
    if (!isScheduleChild(w) || !m_windows)
        return nullptr;
    return m_windows->document(w);
}

ActiveWindow Main::activeWindowKind() const
{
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

void Main::applyMenuState(const MenuState &state)
{
    for (const auto &[name, on] : state.enabled)
        setEnabled(QString::fromStdString(name), on);
    for (const auto &[name, on] : state.visible)
        setVisible(QString::fromStdString(name), on);
    for (const auto &[slot, on] : state.buttons)
        m_actions->setButtonEnabled(slot, on);
}

void Main::ConfigureMenus()
{
    FrameSnapshot frame;
    frame.active = activeWindowKind();
    frame.scheduleWindows = nSchedules();
    frame.statisticsWindows = nStatforms();
    frame.closingSchedule = ClosingSchedule;
    frame.displaySpanHours = m_app.DisplaySpanHours;
    if (Schedule *doc = documentOf(activeChild()))
        frame.recalcNeeded = doc->RecalcNeeded;
    frame.cursorMinute = m_app.CursorMinute;
    frame.graphicalView = item("mnuGraphical")->isChecked();
    ClosingSchedule = false;

    const MenuState state = ConfigureMenuState(frame);
    m_app.nSchedules = static_cast<std::int16_t>(state.scheduleWindows);
    applyMenuState(state);
    Tools->update();
}

void Main::SetVisible()
{
    QWidget *w = activeChild();
    CursorSnapshot cursor;
    cursor.scheduleActive = isScheduleChild(w);
    cursor.sleeping = cursor.scheduleActive && m_windows && m_windows->sleeping(w);
    cursor.working = cursor.scheduleActive && m_windows && m_windows->working(w);
    cursor.cursorMinute = m_app.CursorMinute;
    applyMenuState(CursorMenuState(cursor));
}

void Main::Toolbar_ButtonClick(int index)
{
    m_actions->clickButton(index);
}

void Main::ReDrawSchedules()
{
    for (Schedule *doc : scheduleWindows()) {
        doc->DisChanged = true;
        doc->view().DrawSched();
    }
}

void Main::rSizeOK_Click()
{
    m_viewMenu->rSizeOK_Click();
}

void Main::mInfoPanel_Click()
{
    m_viewMenu->mInfoPanel_Click();
}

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

Startup &Main::loadStartup()
{
    if (!m_startup)
        m_startup = new Startup(*this);
    return *m_startup;
}

void Main::showTools()
{
    Tools->show();
    Tools->repaint();
}

void Main::refreshRecentMenu()
{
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
// Progress box and timers
// ============================================================================

void Main::InitProgress(const std::string &caption)
{
    ProgressBar->setValue(0);
    lblProgress->setText(QString::fromStdString(caption));
    fProgress->show();
    fProgress->raise();
    QUAVLogoNew->hide();
    Tools->repaint();
}

void Main::rTimer_Timer()
{
    bool ok = false;
    int n = rTimerTag.toInt(&ok);
    n = (ok ? n : 0) + 1;
    setButtonImage(RecalcButton, n % 2 == 1 ? RecalcAltImage : RecalcImage);
    rTimerTag = QString::number(n);
    if (n >= 1 && n <= 3)
        m_app.ui.beep();
}

void Main::Timer1_Timer()
{
    const int x = QUAVLogoNew->x();
    if (Toolbar->x() + Toolbar->width() > x)
        QUAVLogoNew->move(x + 5, QUAVLogoNew->y());
    else
        Timer1->stop();
}

void Main::StartReminder()
{
    m_actions->setButtonEnabled(ToolbarSlot::Recalc, true);
    setEnabled("mRecalc", true);
    rTimerTag = "0";
    rTimer->start();
}

void Main::StopReminder()
{
    rTimerTag = "0";
    rTimer->stop();
    setEnabled("mRecalc", false);
    setButtonImage(RecalcButton, RecalcImage);
    m_actions->setButtonEnabled(ToolbarSlot::Recalc, false);
}

void Main::DisableMenu()
{
    setEnabled("mRecalc", false);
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
    const std::string page = help::TopicFile(m_app.programFolder, topic);
    if (!QFileInfo::exists(QString::fromStdString(page))) {
        m_app.ui.message("Help File \"" + help::HelpFile(m_app.programFolder) + "\" not found");
        return;
    }
    if (!m_help)
        m_help = new HelpWindow(QString::fromStdString(m_app.programFolder));
    // A modal dialog blocks every window outside it: the help it asks for
    // opens as a window of its own inside the dialog, so it can be read and
    // used while the dialog is open.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == m_help)
        modal = nullptr;
    if (m_help->parentWidget() != modal)
        m_help->setParent(modal, Qt::Window);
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
        if (url.isLocalFile()) {
            dropFile(url.toLocalFile().toStdString());
            return;
        }
    }
}

void Main::dropFile(const std::string &path)
{
    m_app.PendingFile = path;
    mOpen_Click();
}

void Main::closeEvent(QCloseEvent *e)
{
    if (m_fileCommands->exiting() || m_fileCommands->queryUnload())
        e->accept();
    else
        e->ignore();
}

// ============================================================================
// Commands
// ============================================================================

void Main::mNew_Click() { m_fileCommands->mNew_Click(); }
void Main::mOpen_Click() { m_fileCommands->mOpen_Click(); }
void Main::mSave_Click() { m_fileCommands->mSave_Click(); }
void Main::mSaveAs_Click() { m_fileCommands->mSaveAs_Click(); }
void Main::mExit_Click() { m_fileCommands->mExit_Click(); }
void Main::mPrev_Click(int index) { m_fileCommands->mPrev_Click(index); }
void Main::mRecalc_Click() { m_modelMenu->mRecalc_Click(); }
void Main::mParameters_Click() { m_modelMenu->mParameters_Click(); }

// ============================================================================
// FileCommandsHost and FrameHost
// ============================================================================

std::vector<Schedule *> Main::scheduleWindows()
{
    std::vector<Schedule *> docs;
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (Schedule *doc = documentOf(s->widget()))
            docs.push_back(doc);
    return docs;
}

Schedule *Main::activeScheduleWindow()
{
    return documentOf(activeChild());
}

Schedule &Main::createScheduleWindow()
{
    if (!m_windows)
        throw std::logic_error("no schedule window class");
    QWidget *w = m_windows->create(*this);
    w->setObjectName("Schedule");
    QMdiSubWindow *sub = mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->hide();
    PlaceNewChild(*mdiArea, *sub);
    Schedule *doc = m_windows->document(w);
    if (!doc)
        throw std::logic_error("schedule window without a document");
    return *doc;
}

QMdiSubWindow *Main::subWindowOf(Schedule &doc) const
{
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (documentOf(s->widget()) == &doc)
            return s;
    return nullptr;
}

void Main::showScheduleWindow(Schedule &doc)
{
    if (QMdiSubWindow *s = subWindowOf(doc)) {
        s->show();
        mdiArea->setActiveSubWindow(s);
        s->widget()->show();
    }
}

bool Main::closeScheduleWindow(Schedule &doc)
{
    QMdiSubWindow *s = subWindowOf(doc);
    if (!s)
        return true;
    QPointer<QMdiSubWindow> guard(s);
    const bool closed = s->close();
    return closed || !guard;
}

void Main::recentFilesChanged()
{
    refreshRecentMenu();
}

void Main::ShowImportInfoItem(bool visible)
{
    setVisible("mImportInfo", visible);
}

// The imports are not built yet: the file is refused in words rather than
// passed to a menu item that does nothing.
void Main::runTextImport()
{
    reportNoImport(m_app.PendingFile);
}

void Main::runZolImport()
{
    reportNoImport(m_app.PendingFile);
}

void Main::reportNoImport(const std::string &path)
{
    m_app.ui.message("\"" + path + "\" cannot be imported by this version of QUAV.", "QUAV",
                     platform::Buttons::OK, platform::Icon::Exclamation);
}

void Main::endProgram()
{
    unloadSplash();
    unloadStartup();
    if (m_help)
        m_help->close();
    mdiArea->closeAllSubWindows();
    close();
    QApplication::quit();
}

void Main::AddPrevFile(const std::string &path)
{
    m_fileCommands->AddPrevFile(path);
}

void Main::SetStatCaption(const std::string &newName, const std::string &oldName)
{
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = s->widget();
        if (!w || w->objectName() != "Stats")
            continue;
        if (w->property("SchedName").toString().toStdString() == oldName) {
            w->setProperty("SchedName", QString::fromStdString(newName));
            w->setWindowTitle(QString::fromStdString("Statistics: " + newName));
            return;
        }
    }
}

} // namespace quav
