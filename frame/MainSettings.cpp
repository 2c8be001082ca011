// The main window's user settings and configurations: taking them from the
// application state and back.

#include "core/TimeBaseCaption.h"
#include "frame/Main.h"
#include "frame/TrimWhitespace.h"

#include "core/AppState.h"
#include "core/PublicStuff.h"
#include "core/StandardConfigs.h"
#include "core/UserSettings.h"

#include <QAction>
#include <QLabel>

namespace quav {

// ============================================================================
// User settings
// ============================================================================

UserParameters Main::CurrentUserParameters() const
{
    // The copy of m_app.Settings comes first, so fields that nothing below overwrites go back out
    // with the values they were loaded with. A setting with a live counterpart elsewhere needs a
    // line here and a matching one in ApplyUserParameters, or its change is lost on the next
    // write.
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
    // DontShow carries the tick of mStartWizard as it is, and MDIForm_Activate shows the wizard
    // when that item is ticked. So true here means the wizard appears at the next start.
    p.DontShow = item("mStartWizard")->isChecked();
    const LocationRecord &loc = m_app.DefaultLocation;
    p.LocName = TrimWhitespace(loc.Name.text());
    // The four characters of the field (blanks for one never assigned).
    p.LocCode = loc.Code.neverAssigned() ? std::string(4, ' ') : loc.Code.raw();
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
    // The caption is derived from the time base, so it has to follow the assignment of
    // m_app.TimeBase above.
    m_app.TimeBaseCaption = TimeBaseCaptionOf(m_app.TimeBase);
    m_app.CurrentConfig.CCFAutoSleep = p.CCFAutoSleep;
    // Form_Load reaches this after AutoSlp.ApplyConfiguration, so for the fields set here the
    // user's values are the ones that stay.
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
    // "/data/runs" becomes "/data/runs/", while a path already ending in either kind of slash is
    // left alone. An empty path stays empty, since adding a slash would turn it into the root
    // folder. The stored setting later takes the completed path, so loading it again adds nothing.
    if (!m_app.CurrentDirectory.empty() && m_app.CurrentDirectory.back() != '/' &&
        m_app.CurrentDirectory.back() != '\\')
        m_app.CurrentDirectory += '/';
    for (int i = 0; i < 5; ++i)
        m_app.recentFiles.setCaption(i, p.prevCaption[static_cast<std::size_t>(i)]);
    // FixList runs once all five captions are in, and the menu is refreshed after it so that it
    // shows the final list.
    m_app.recentFiles.FixList();
    refreshRecentMenu();
    m_app.LastFileType = p.fileType;
}

void Main::SetDefaultUserParameters()
{
    ApplyUserParameters(DefaultUserParameters(PublicStuff::StartFolder(m_app)));
}

void Main::ReadUserParameters()
{
    const std::string path = UserParametersPath(m_app.SettingsDirectory);
    // The defaults are filled in before the read, so whatever the reader leaves untouched keeps a
    // default value.
    UserParameters p = DefaultUserParameters(PublicStuff::StartFolder(m_app));
    // The namespace prefix is needed: inside a member function the plain name would find Main's
    // own method. When the read fails, the defaults are applied first and then written, because
    // WriteUserParameters collects its values from the live state.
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
    // Settings is brought up to date before the write, whether or not the write succeeds. It is
    // the base that the next CurrentUserParameters starts from.
    m_app.Settings = p;
    return quav::WriteUserParameters(UserParametersPath(m_app.SettingsDirectory), p, m_app.ui);
}

// ============================================================================
// Configurations
// ============================================================================

void Main::LoadCCF()
{
    quav::LoadCCF(m_app, m_app.ConfigIndex);
    // The tag is read only after the configuration has been loaded, and trimmed because the
    // comparison below is exact, including letter case. Without a matching picture the present
    // logo stays.
    const QString tag = QString::fromStdString(TrimWhitespace(m_app.CurrentConfig.LogoTag.text()));
    for (QLabel *pic : LogoPics) {
        if (pic->property("Tag").toString() == tag) {
            QUAVLogoNew->setPixmap(pic->pixmap());
            QUAVLogoNew->resize(pic->pixmap().size());
            QUAVLogoNew->setProperty("Tag", tag);
            break;
        }
    }
}

} // namespace quav
