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
#include "frame/TrimWhitespace.h"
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
    if (!TrimWhitespace(commandLine).empty()) {
        std::error_code ec;
        const std::filesystem::path p(TrimWhitespace(commandLine));
        const auto absolute = std::filesystem::absolute(p, ec);
        m_app.PendingFile = ec ? p.string() : absolute.lexically_normal().string();
    }

    // 13. Trace switch file.
    m_app.TraceOn = false;
    {
        std::ifstream in(m_app.programFolder + "/QuavTrace.txt");
        std::string line;
        if (in && std::getline(in, line) && ToLower(TrimWhitespace(line)) == "on")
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
        QString::fromStdString(TrimWhitespace(m_app.CurrentConfig.LogoTag.text()));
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
