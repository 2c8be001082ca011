#include "frame/Main.h"
#include "frame/Import.h"
#include "frame/ImportScheduleCommands.h"

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelParamStore.h"
#include "core/Locations.h"
#include "core/Schedule.h"
#include "core/StandardConfigs.h"
#include "core/TimeBaseCaption.h"
#include "core/UserSettings.h"
#include "frame/About.h"
#include "frame/Artwork.h"
#include "frame/HelpTopics.h"
#include "frame/HelpWindow.h"
#include "frame/ModelParams.h"
#include "frame/Password.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "frame/StatsCommands.h"
#include "frame/WindowArrange.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPlatform.h"
#include "tables/Timeline.h"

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

constexpr int RecalcButton = 15;
constexpr int RecalcImage = 13;
constexpr int RecalcAltImage = 18;
// Zoom out stops at the longest schedule a header can hold.
constexpr std::int32_t LongestSpanHours = 32767 * 24;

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

struct ButtonSpec
{
    int position;
    const char *tip;
    int image;
};

// Toolbar positions with a command; 6, 10, 16 and 19 are separators.
const ButtonSpec Buttons[] = {
    {1, "New schedule", 1},
    {2, "Open schedule", 2},
    {3, "Save schedule", 3},
    {4, "Copy active window to clipboard", 4},
    {5, "Print active window", 5},
    {7, "Schedule statistics", 6},
    {8, "Schedule properties", 7},
    {9, "Display options", 8},
    {11, "Sleep and Work interval tables", 9},
    {12, "Schedule Grid", 10},
    {13, "Autosleep", 11},
    {14, "Events", 12},
    {15, "Recalculate effectiveness", 13},
    {17, "Zoom in", 14},
    {18, "Zoom out", 15},
    {20, "Help", 16},
    {21, "Exit QUAV", 17},
};

} // namespace

// ============================================================================
// Construction
// ============================================================================

Main::Main(AppState &app, platform::QtPlatform *qt, ScheduleWindowOps ops)
    : QMainWindow(nullptr)
    , m_app(app)
    , m_qt(qt)
    , m_ops(std::move(ops))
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

    buildMenus();
    buildPopups();
    buildToolbar();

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

    m_fileCommands = std::make_unique<FileCommands>(m_app, *this);
    m_stats = std::make_unique<StatsCommands>(m_app, *this, mdiArea);
    m_importOptions = std::make_unique<ImportOptionsDialogPrompt>(m_app, this);
    m_importCommands = std::make_unique<ImportCommands>(m_app, *this, *m_importOptions);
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
    connect(rSizeOK, &QPushButton::clicked, this, &Main::rSizeOK_Click);

    ImportFiles = new QListWidget(Tools);
    ImportFiles->setObjectName("ImportFiles");
    ImportFiles->setSortingEnabled(true);
    ImportFiles->hide();
}

QMenu *Main::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus[name] = m;
    m_items[name] = m->menuAction();
    return m;
}

QAction *Main::addItem(QMenu *menu, const QString &name, const QString &caption,
                       const QKeySequence &shortcut, std::function<void()> handler)
{
    QAction *a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler)
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    m_items[name] = a;
    return a;
}

void Main::buildMenus()
{
    // ---- File
    QMenu *file = addMenu(nullptr, "mFile", "&File");
    addItem(file, "mNew", "&New", QKeySequence("Ctrl+N"), [this] { mNew_Click(); });
    addItem(file, "mOpen", "&Open Schedule", QKeySequence("Ctrl+O"), [this] { mOpen_Click(); });
    addItem(file, "mSave", "&Save Schedule", QKeySequence("Ctrl+S"), [this] { mSave_Click(); });
    addItem(file, "mSaveAs", "Save Schedule &As", QKeySequence("Ctrl+A"), [this] { mSaveAs_Click(); });
    addItem(file, "mASCII", "Save ASCII File");
    QMenu *import = addMenu(file, "mImport", "&Import Data");
    addItem(import, "mnuImportZOL", "ZOL Actigraph Files (*.zol)", {},
            [this] { m_importCommands->mnuImportZOL_Click(); });
    addItem(import, "mnuImportAscii", "Text Files (*.txt; *.ebe)", {},
            [this] { m_importCommands->mnuImportAscii_Click(); });
    addItem(import, "mnuImportScheduleComponents_0", "Events", {},
            [this] { mnuImportScheduleComponents_Click(*this, 0); });
    addItem(import, "mnuImportScheduleComponents_1", "Work Intervals", {},
            [this] { mnuImportScheduleComponents_Click(*this, 1); });
    addItem(file, "mLocation", "Location Data", {}, [this] { m_fileCommands->mLocation_Click(); });
    QMenu *print = addMenu(file, "mPrint", "&Print");
    addItem(print, "mnuPrintSomething_0", "&Current Window");
    addItem(print, "mnuPrintSomething_1", "&Mission Timeline", {}, [this] {
        if (Schedule *doc = activeScheduleWindow())
            PrintMissionTimeline(this, *doc);
    });
    addItem(file, "mDummy1", "-");
    addItem(file, "mExit", "E&xit", {}, [this] { mExit_Click(); });
    addItem(file, "mDummy2", "-")->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        QAction *a = addItem(file, QString("mPrev_%1").arg(i), QString("&%1").arg(i + 1), {},
                             [this, i] { mPrev_Click(i); });
        a->setVisible(false);
    }

    // ---- Edit
    QMenu *edit = addMenu(nullptr, "mEdit", "&Edit");
    addItem(edit, "mCopy", "&Copy", {}, [this] { m_stats->mCopy_Click(); })->setEnabled(false);
    QAction *undo = addItem(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+U"));
    undo->setVisible(false);
    undo->setEnabled(false);
    addItem(edit, "mnuRefresh", "&Refresh")->setEnabled(false);
    addItem(edit, "mEditSchedProperties", "Edit/&View Schedule Properties")->setEnabled(false);
    addItem(edit, "mnuScheduleGrid", "&Schedule Grid")->setEnabled(false);
    addItem(edit, "mnuSleepTable", "Edit &Sleep and Work Intervals")->setEnabled(false);
    QMenu *events = addMenu(edit, "mEvents", "&Events");
    addItem(events, "mnuEventTable", "Event Table");
    addItem(events, "mEvent", "Define E&vent")->setEnabled(false);
    QMenu *modify = addMenu(events, "mModifyEvent", "ModifyEvent");
    modify->menuAction()->setEnabled(false);
    addItem(modify, "mEditEventProperties", "Edit event properties");
    addItem(modify, "mDeleteEvent", "Delete event");
    addItem(edit, "mnuDeleteSleep", "Delete Sleep Interval")->setVisible(false);
    addItem(edit, "mnuChangeSleep", "Change Sleep Environment")->setVisible(false);
    QAction *delWork = addItem(edit, "mnuDeleteWork", "Delete Work Interval");
    delWork->setVisible(false);
    delWork->setEnabled(false);
    addItem(edit, "mnuConfigure", "&Program Configuration", {}, [this] { mnuConfigure_Click(); })
        ->setVisible(false);
    QMenu *options = addMenu(edit, "mnuConfigOptions", "Options");
    options->menuAction()->setVisible(false);
    for (int i = 0; i < StandardConfigCount; ++i) {
        QAction *a = addItem(options, QString("mnuConfig_%1").arg(i), QString(), {},
                             [this, i] { mnuConfig_Click(i); });
        a->setCheckable(true);
    }

    // ---- View
    QMenu *view = addMenu(nullptr, "mView", "&View");
    addItem(view, "mnuGraphical", "&Graphical View")->setCheckable(true);
    item("mnuGraphical")->setChecked(true);
    addItem(view, "mnuTabular", "&Tabular View")->setCheckable(true);
    addItem(view, "mIntStats", "Summary Data &Tables", QKeySequence("Ctrl+T"),
            [this] { m_stats->mIntStats_Click(); });
    addItem(view, "mImportInfo", "I&mport Information", QKeySequence("Ctrl+M"));
    QAction *info = addItem(view, "mInfoPanel", "Tool&bar");
    info->setCheckable(true);
    info->setChecked(true);
    QAction *wizard = addItem(view, "mStartWizard", "Start Wizard");
    wizard->setCheckable(true);
    wizard->setChecked(true);
    // The check marks are inverted by the handlers, not by Qt.
    for (QAction *a : {info, wizard}) {
        connect(a, &QAction::triggered, this, [this, a] {
            a->setChecked(!a->isChecked()); // undo Qt's own toggle
            if (a->objectName() == "mInfoPanel")
                mInfoPanel_Click();
            else
                mStartWizard_Click();
        });
    }

    // ---- Graphical Display: a top-level item with a command of its own
    QAction *display = menuBar()->addAction("&Graphical Display");
    display->setObjectName("mnuDisplay");
    m_items["mnuDisplay"] = display;

    // ---- Model
    QMenu *model = addMenu(nullptr, "mModel", "&Model");
    addItem(model, "mRecalc", "&Recalculate", QKeySequence("Ctrl+R"), [this] { mRecalc_Click(); })
        ->setEnabled(false);
    addItem(model, "mParameters", "Model &Parameters", {}, [this] { mParameters_Click(); });
    addItem(model, "mnuAutoSleep", "&Auto Sleep Options");

    // ---- Window
    QMenu *window = addMenu(nullptr, "mWindow", "&Window");
    addItem(window, "mTile_0", "&Cascade", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::Cascade); });
    addItem(window, "mTile_1", "Tile &Horizontally", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::TileHorizontally); });
    addItem(window, "mTile_2", "Tile &Vertically", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::TileVertically); });
    window->addSeparator()->setObjectName("mWindowListSeparator");
    connect(window, &QMenu::aboutToShow, this, &Main::refreshWindowMenu);

    // ---- Help
    QMenu *helpMenu = addMenu(nullptr, "mHelp", "&Help");
    addItem(helpMenu, "mContents_0", "QUAV Program Help", {}, [this] { mContents_Click(0); });
    addItem(helpMenu, "mContents_1", "-");
    addItem(helpMenu, "mContents_2", "&About QUAV", {}, [this] { mContents_Click(2); });
}

void Main::buildPopups()
{
    auto popup = [this](const QString &name, const QString &caption) {
        auto *m = new QMenu(caption, this);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m_menus[name] = m;
        m_items[name] = m->menuAction();
        return m;
    };
    QMenu *drop = popup("mDrop1", "Drop1");
    addItem(drop, "mZoomIn", "Zoom In");
    addItem(drop, "mZoomOut", "Zoom Out");
    QMenu *elist = popup("mnuEList", "eListOptions");
    addItem(elist, "mnuCopyEList", "Copy to Clipboard");
    addItem(elist, "mnuPrintEList", "Print");
    QMenu *grid = popup("mnuCopyGrid", "CopyGrid");
    addItem(grid, "mnuCG_0", "Copy to Clipboard", {}, [this] { m_stats->mnuCG_Click(0); });
    addItem(grid, "mnuCG_1", "Save in file", {}, [this] { m_stats->mnuCG_Click(1); });
    addItem(grid, "mnuCG_2", "Print", {}, [this] { m_stats->mnuCG_Click(2); });
    QMenu *dash = popup("mnuDashOutput", "popDashout");
    addItem(dash, "mnuDashOut_0", "Copy Dashboard");
    addItem(dash, "mnuDashOut_1", "Print Dashboard");
    addItem(dash, "mnuDashOut_2", "Hide dashboard");
    QMenu *tb = popup("MnuChangeTBtop", "ChangeTB");
    addItem(tb, "mnuChangeTB_0", "Base");
    addItem(tb, "mnuChangeTB_1", "Zulu");
    addItem(tb, "mnuChangeTB_2", "Local");
    addItem(tb, "mnuChangeTB_3", "Mission");
}

void Main::buildToolbar()
{
    int next = 1;
    for (const ButtonSpec &b : Buttons) {
        while (next < b.position) {
            QAction *sep = Toolbar->addSeparator();
            sep->setObjectName(QString("Toolbar_%1").arg(next));
            m_buttons[static_cast<std::size_t>(next)] = sep;
            ++next;
        }
        QAction *a = Toolbar->addAction(art::toolbarImage(b.image), QString());
        a->setObjectName(QString("Toolbar_%1").arg(b.position));
        a->setToolTip(b.tip);
        const int position = b.position;
        connect(a, &QAction::triggered, this, [this, position] { Toolbar_ButtonClick(position); });
        m_buttons[static_cast<std::size_t>(b.position)] = a;
        m_buttonImages[static_cast<std::size_t>(b.position)] = b.image;
        ++next;
    }
    Toolbar->adjustSize();
}

QAction *Main::item(const QString &name) const
{
    const auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

QMenu *Main::menu(const QString &name) const
{
    const auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : it->second;
}

QAction *Main::button(int index) const
{
    if (index < 1 || index > 21)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

int Main::buttonImage(int index) const
{
    if (index < 1 || index > 21)
        return 0;
    return m_buttonImages[static_cast<std::size_t>(index)];
}

void Main::setButtonImage(int index, int image)
{
    if (index < 1 || index > 21 || image < 1 || image > art::ToolbarImageCount)
        return;
    m_buttonImages[static_cast<std::size_t>(index)] = image;
    if (QAction *a = button(index))
        a->setIcon(art::toolbarImage(image));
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

void Main::setButtons(std::initializer_list<int> buttons, bool enabled)
{
    for (int b : buttons)
        if (QAction *a = button(b))
            a->setEnabled(enabled);
}

int Main::checkedConfig() const
{
    for (int i = 0; i < StandardConfigCount; ++i)
        if (QAction *a = item(QString("mnuConfig_%1").arg(i)); a && a->isChecked())
            return i;
    return -1;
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
    m_app.TimeBaseCaption = TimeBaseCaptionOf(m_app.TimeBase);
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
    m_app.Timeline.ToSettings(p);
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
    m_app.TimeBaseCaption = TimeBaseCaptionOf(m_app.TimeBase);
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
    m_app.Timeline.FromSettings(p);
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
    if (index < 0 || index >= StandardConfigCount)
        return;
    for (int i = 0; i < StandardConfigCount; ++i)
        if (QAction *a = item(QString("mnuConfig_%1").arg(i)))
            a->setChecked(i == index);
    m_app.ConfigIndex = static_cast<std::int16_t>(index);
    LoadCCF();
    if (m_splash && m_splash->isVisible())
        m_splash->Form_Activate();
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
    const bool pass = askAdminPassword ? askAdminPassword() : false;
    if (pass)
        if (QMenu *m = menu("mnuConfigOptions"))
            m->popup(QCursor::pos());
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
    if (!isScheduleChild(w) || !m_ops.document)
        return nullptr;
    return m_ops.document(w);
}

void Main::ConfigureMenus()
{
    // 1.
    QString name = activeChildName();
    int count = nSchedules();
    if (ClosingSchedule)
        --count;
    ClosingSchedule = false;
    m_app.nSchedules = static_cast<std::int16_t>(std::max(0, count));
    if (count < 1)
        name = "none";

    if (name == "Stats") {
        // 2.
        for (const char *n : {"mView", "mnuDisplay", "mnuRefresh", "mModel", "mEditSchedProperties",
                              "mnuSleepTable", "mnuScheduleGrid", "mEvent", "mRecalc", "mSave",
                              "mSaveAs", "mEvents", "mPrint", "mASCII"})
            setEnabled(n, false);
        setButtons({3, 5, 7, 8, 9, 11, 12, 13, 14, 17, 18}, false);
        setButtons({4}, true);
    } else if (name == "Schedule" || name == "Splash" || name == "none") {
        // 3.
        setEnabled("mEdit", true);
        setEnabled("mView", true);
        setEnabled("mModel", true);
        if (count < 1) {
            for (const char *n : {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                                  "mnuSleepTable", "mnuScheduleGrid", "mnuRefresh",
                                  "mnuImportScheduleComponents_0", "mnuImportScheduleComponents_1",
                                  "mCopy", "mEvent", "mIntStats", "mSave", "mSaveAs", "mEvents",
                                  "mPrint", "mASCII"})
                setEnabled(n, false);
            setButtons({3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18}, false);
            setVisible("mImportInfo", false);
        } else {
            for (const char *n : {"mnuDisplay", "mnuGraphical", "mnuTabular", "mEditSchedProperties",
                                  "mnuSleepTable", "mnuRefresh", "mCopy", "mEvent", "mEvents",
                                  "mnuScheduleGrid", "mImport", "mnuImportScheduleComponents_0",
                                  "mnuImportScheduleComponents_1", "mIntStats", "mSave", "mSaveAs",
                                  "mPrint", "mASCII"})
                setEnabled(n, true);
            setButtons({3, 4, 5, 7, 8, 9, 11, 12, 13, 18}, true);
            const std::int32_t span = m_app.DisplaySpanHours == 0 ? 168 : m_app.DisplaySpanHours;
            setButtons({17}, span >= 21);
            // The recalculate button follows the active window; a window of
            // another kind (or none active) leaves it as it is.
            if (Schedule *doc = documentOf(activeChild()))
                setButtons({RecalcButton}, doc->RecalcNeeded);
            if (m_app.CursorMinute > 0)
                setButtons({14}, item("mnuGraphical")->isChecked());
            setVisible("mnuDeleteSleep", false);
            setVisible("mnuChangeSleep", false);
            setVisible("mnuDeleteWork", false);
        }
    }
    // 5.
    setEnabled("mWindow", nSchedules() + nStatforms() >= 2);
    // 6.
    Tools->update();
}

void Main::SetVisible()
{
    QWidget *w = activeChild();
    if (!isScheduleChild(w))
        return;
    // The window's own answer unless the program set the hooks.
    Schedule *doc = documentOf(w);
    const bool sleeping = m_ops.sleeping ? m_ops.sleeping(w) : doc && doc->view().Sleeping();
    const bool working = m_ops.working ? m_ops.working(w) : doc && doc->view().Working();
    setVisible("mnuDeleteSleep", sleeping);
    setVisible("mnuChangeSleep", sleeping);
    setVisible("mnuDeleteWork", working);
    const bool inSchedule = m_app.CursorMinute > LeadIn;
    setButtons({14}, inSchedule);
    setEnabled("mEvent", inSchedule);
    setEnabled("mModifyEvent", inSchedule);
}

void Main::Toolbar_ButtonClick(int index)
{
    auto trigger = [this](const char *name) {
        if (QAction *a = item(name); a && a->isEnabled())
            a->trigger();
    };
    auto pop = [this](const char *name) {
        if (QMenu *m = menu(name))
            m->popup(QCursor::pos());
    };
    switch (index) {
    case 1: mNew_Click(); break;
    case 2: mOpen_Click(); break;
    case 3: mSave_Click(); break;
    case 4: trigger("mCopy"); break;
    case 5: pop("mPrint"); break;
    case 7: trigger("mIntStats"); break;
    case 8: trigger("mEditSchedProperties"); break;
    case 9: trigger("mnuDisplay"); break;
    case 11: trigger("mnuSleepTable"); break;
    case 12: trigger("mnuScheduleGrid"); break;
    case 13: trigger("mnuAutoSleep"); break;
    case 14: pop("mEvents"); break;
    case 15: mRecalc_Click(); break;
    case 17: zoom(true); break;
    case 18: zoom(false); break;
    case 20: pop("mHelp"); break;
    case 21: mExit_Click(); break;
    default: break;
    }
}

void Main::zoom(bool in)
{
    QWidget *w = activeChild();
    if (!isScheduleChild(w))
        return;
    if (m_ops.hideDashboard)
        m_ops.hideDashboard(w);
    Schedule *doc = documentOf(w);
    const bool tableView = doc && doc->view().TableView();
    if (!tableView) {
        std::int32_t span = m_app.DisplaySpanHours == 0 ? 168 : m_app.DisplaySpanHours;
        if (in) {
            span /= 2;
            if (span < 20) {
                span = 20;
                setButtons({17}, false);
            }
        } else {
            span = span > LongestSpanHours / 2 ? LongestSpanHours : span * 2;
            if (span > 168)
                span = span / 24 * 24;
            setButtons({17}, true);
        }
        m_app.DisplaySpanHours = span;
        const bool dash = m_app.DashOn;
        m_app.DashOn = false;
        ReDrawSchedules();
        m_app.DashOn = dash;
    } else {
        fTableRowSize->show();
        fTableRowSize->raise();
        QUAVLogoNew->hide();
        if (in && TableRowSize->currentText().isEmpty())
            TableRowSize->setCurrentIndex(6);
    }
}

void Main::rSizeOK_Click()
{
    fTableRowSize->hide();
    QWidget *w = activeChild();
    if (!isScheduleChild(w) || !m_ops.tableRowMinutes || !m_ops.setTableRowMinutes)
        return;
    bool ok = false;
    const int minutes = TableRowSize->currentText().toInt(&ok);
    if (ok && minutes > 0 && m_ops.tableRowMinutes(w) != minutes)
        m_ops.setTableRowMinutes(w, minutes);
}

void Main::mInfoPanel_Click()
{
    QAction *a = item("mInfoPanel");
    a->setChecked(!a->isChecked());
    Tools->setVisible(a->isChecked());
}

void Main::setStartWizardChecked(bool checked)
{
    item("mStartWizard")->setChecked(checked);
    if (m_startup)
        m_startup->DontShow()->setChecked(!checked);
}

void Main::mStartWizard_Click()
{
    QAction *a = item("mStartWizard");
    a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        if (!m_startup)
            m_startup = new Startup(*this);
        m_startup->DontShow()->setChecked(false);
        m_startup->show();
    } else if (m_startup) {
        m_startup->DontShow()->setChecked(true);
    }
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

void Main::refreshWindowMenu()
{
    QMenu *window = menu("mWindow");
    for (QAction *a : window->actions())
        if (a->property("windowEntry").toBool())
            window->removeAction(a), a->deleteLater();
    int n = 0;
    for (QMdiSubWindow *s : mdiArea->subWindowList()) {
        QAction *a = window->addAction(QString("&%1 %2").arg(++n).arg(s->windowTitle()));
        a->setProperty("windowEntry", true);
        a->setCheckable(true);
        a->setChecked(s == mdiArea->currentSubWindow());
        connect(a, &QAction::triggered, this, [this, s] { mdiArea->setActiveSubWindow(s); });
    }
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
    setButtons({RecalcButton}, true);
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
    setButtons({RecalcButton}, false);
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
    unloadSplash();
    if (index == 0) {
        ShowHelpContents();
    } else if (index == 2) {
        if (!m_about)
            m_about = new About(QString::fromStdString(m_app.VersionText), this);
        m_about->exec();
    }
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

void Main::mRecalc_Click()
{
    Schedule *doc = activeScheduleWindow();
    if (nSchedules() == 0 || !doc) {
        m_app.ui.beep();
        return;
    }
    setButtons({RecalcButton}, false);
    doc->Recalc();
}

void Main::mParameters_Click()
{
    Schedule *doc = activeScheduleWindow();
    ModelParamStore &store = m_app.ModelParams;
    if (doc) {
        doc->SaveModel();
        const auto slash = doc->FileSpec.find_last_of("/\\");
        store.Caption = "Model Parameters: " +
                        (slash == std::string::npos ? doc->FileSpec : doc->FileSpec.substr(slash + 1));
    } else {
        m_app.CurrentModel = m_app.DefaultModel;
    }
    if (!m_modelParams)
        m_modelParams = new ModelParams(m_app, this);
    m_modelParams->ShowModal();
    if (store.Canceled)
        return;
    if (store.ModelChanged && doc)
        doc->ChangeModel();
}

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
    if (!m_ops.create || !m_ops.document)
        throw std::logic_error("no schedule window class");
    QWidget *w = m_ops.create(*this);
    w->setObjectName("Schedule");
    QMdiSubWindow *sub = mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->hide();
    PlaceNewChild(*mdiArea, *sub);
    Schedule *doc = m_ops.document(w);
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

void Main::KillStatForm(const std::string &name)
{
    m_stats->KillStatForm(name);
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
