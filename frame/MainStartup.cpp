// The main window's load sequence and its first activation.

#include "core/TimeBaseCaption.h"
#include "frame/Main.h"
#include "frame/TrimWhitespace.h"

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Locations.h"
#include "core/ModelParamStore.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "core/StandardConfigs.h"
#include "core/UserSettings.h"
#include "frame/HelpTopics.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "platform/qt/QPainterCanvas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quav {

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
            a->setText(QString::fromStdString(
                StandardConfigs()[static_cast<std::size_t>(i)].ConfigName.text()));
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
        Toolbar->setStyleSheet(
            QString("QToolBar { border: 0px; background: %1; }").arg(strip.name()));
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

} // namespace quav
