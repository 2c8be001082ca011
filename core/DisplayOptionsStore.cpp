#include "core/DisplayOptionsStore.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "core/TimeBaseCaption.h"

#include <cmath>
#include <limits>

namespace quav {

namespace {

// What Restore Defaults puts into the dialog.
struct Defaults
{
    bool chkDash;
    int optTimeBase;
    int optRAxis;
    int optScaleMinimum;
    int optPercentile;
    const char *GMin;
    const char *YMin;
    const char *CL;
};
constexpr Defaults DefaultControls{false, 0, 0, 0, 0, "90", "65", "77.5"};

template <std::size_t N> int indexOf(const std::array<std::int16_t, N> &values, int value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

template <std::size_t N>
std::int16_t valueAt(const std::array<std::int16_t, N> &values, int index, std::int16_t none)
{
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? values[static_cast<std::size_t>(index)]
               : none;
}

// The number at the start of a box as a 32-bit value; false when there is
// none in range. A value too large for 32 bits is refused before narrowing,
// rather than becoming infinity and slipping past the range check.
bool readPercent(const std::string &text, float &out)
{
    const double d = Val(text);
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return out > 0 && out < 100;
}

} // namespace

void DisplayOptionsStore::Activate(const AppState &app)
{
    chkDash = app.DashOn;
    // Local has no option here: the group then shows no selection.
    optTimeBase = indexOf(TimeBaseCodes, app.TimeBase);
    optRAxis =
        app.RightAxisCurve >= 0 && app.RightAxisCurve < RightAxisCount ? app.RightAxisCurve : -1;
    optScaleMinimum = indexOf(ScaleMinimums, app.ScaleMinimum);
    optPercentile = indexOf(Percentiles, app.LowPercentile);
    GMin = GeneralText(app.GreenMinimum);
    YMin = GeneralText(app.YellowMinimum);
    CL = GeneralText(app.CriterionLine);
    m_changed = false;
}

void DisplayOptionsStore::RestoreDefaults()
{
    const Defaults &d = DefaultControls;
    chkDash = d.chkDash;
    optTimeBase = d.optTimeBase;
    optRAxis = d.optRAxis;
    optScaleMinimum = d.optScaleMinimum;
    optPercentile = d.optPercentile;
    GMin = d.GMin;
    YMin = d.YMin;
    CL = d.CL;
}

DisplayOptionsStore::OkResult DisplayOptionsStore::Ok(AppState &app)
{
    OkResult r;
    float g = 0, y = 0, c = 0;
    if (!readPercent(GMin, g))
        r.refused = Box::GMin;
    else if (!readPercent(YMin, y))
        r.refused = Box::YMin;
    else if (!readPercent(CL, c))
        r.refused = Box::CL;
    else if (!(g > y))
        r.refused = Box::GMin;
    if (r.refused != Box::None)
        return r;

    const std::int16_t rAxis = optRAxis >= 0 && optRAxis < RightAxisCount
                                   ? static_cast<std::int16_t>(optRAxis)
                                   : std::int16_t{0};
    const std::int16_t scaleMinimum = valueAt(ScaleMinimums, optScaleMinimum, 0);
    const std::int16_t percentile = valueAt(Percentiles, optPercentile, 0);
    // No time-base option selected (Local): the time base stays.
    const std::int16_t timeBase = valueAt(TimeBaseCodes, optTimeBase, app.TimeBase);

    auto store = [this](auto &setting, auto value) {
        if (setting != value) {
            setting = value;
            m_changed = true;
        }
    };
    store(app.GreenMinimum, g);
    store(app.YellowMinimum, y);
    store(app.CriterionLine, c);
    store(app.ScaleMinimum, scaleMinimum);
    store(app.RightAxisCurve, rAxis);
    if (timeBase != app.TimeBase) {
        SetTimeBase(app, timeBase);
        m_changed = true;
    }
    if (percentile != app.LowPercentile) {
        app.LowPercentile = percentile;
        r.percentileChanged = true;
    } else {
        r.redraw = m_changed;
    }
    if (chkDash != app.DashOn) {
        app.DashOn = chkDash;
        r.dashChanged = true;
    }
    return r;
}

void DisplayOptionsStore::Apply(AppState &app, DisplayOptionsHost &host, const OkResult &result)
{
    if (result.refused != Box::None)
        return;
    if (result.percentileChanged) {
        const int entry = app.TimeBase >= 0 && app.TimeBase <= 2 ? app.TimeBase : -1;
        for (Schedule *doc : host.scheduleWindows()) {
            skipOnFailure([&] { host.SelectTimeBase(*doc, entry); });
            // Nothing of the schedule changed: the window only refreshes at
            // its next activation, and closing asks nothing for it.
            doc->RefreshRequested = true;
            // A run failing in one window does not stop the walk.
            skipOnFailure([&] { doc->ModelIt(); });
        }
        // Each run showed its schedule's parameters; the active window's come
        // back into the dialog.
        if (Schedule *active = host.activeSchedule()) {
            skipOnFailure([&] { active->SetParamsForm(); });
        }
    } else if (result.redraw) {
        host.ReDrawSchedules();
    }
    if (result.dashChanged)
        host.AdjustPEp(app.CursorMinute);
}

} // namespace quav
