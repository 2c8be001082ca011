#include "view/CursorReadout.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "view/GraphLayout.h"

#include <algorithm>

namespace quav::view {

PageTurn TurnPage(std::int32_t dep1, std::int32_t printSpan, std::int32_t maxE, std::int32_t m)
{
    PageTurn t;
    t.Dep1 = dep1;
    t.lineMinute = m;
    if (printSpan <= 0)
        return t;
    // Whole pages from the page shown, however far the minute lies, so that
    // the line always marks the minute itself: the caption, the event at the
    // line, the sleep and work state and every command then read one minute.
    // The page grid stops at both ends: the first page starts at minute 1,
    // the last one is flush with the schedule's end.
    // A page the shared scroll took past the schedule's end turns back no
    // further than the last page.
    const std::int32_t lastPage = std::max<std::int32_t>(1, maxE - printSpan + 1);
    if (m < dep1) {
        const std::int32_t pages = (dep1 - m + printSpan - 1) / printSpan;
        t.Dep1 = std::min(std::max<std::int32_t>(1, dep1 - pages * printSpan), lastPage);
        t.turned = true;
    } else if (m >= dep1 + printSpan) {
        const std::int32_t pages = (m - dep1) / printSpan;
        t.Dep1 = std::min(dep1 + pages * printSpan, lastPage);
        t.turned = true;
    }
    return t;
}

std::int32_t HourOfPage(std::int32_t dep1)
{
    return std::max<std::int32_t>(0, RoundEven((dep1 - 1) / 60.0));
}

std::string LatLonText(const Schedule &s, std::int32_t m, double &lat, double &lon)
{
    if (s.Header.Version < 0 || !s.LatTrack.contains(m) || !s.LonTrack.contains(m))
        return {};
    lat = s.LatTrack[m];
    lon = s.LonTrack[m];
    return s.GetLatLon(m);
}

std::string CaptionText(AppState &app, Schedule &s, const std::string &instruct, double &lat,
                        double &lon)
{
    std::int32_t n = app.CursorMinute;
    if (n <= 0)
        n = 1;
    if (n > s.MaxE)
        n = s.MaxE;
    std::string text = NameText(PublicStuff::GetFileName(app, s.FileSpec)) + ": ";
    std::int32_t at = n;
    s.EpochToDate(at);
    switch (app.TimeBase) {
    case 0:
        text += FormatDateTime(app.BaseDateTime, "hh:mm") + s.GetDST(FirstMinute);
        break;
    case 1:
        text += FormatDateTime(app.LocalDateTime, "hh:mm") + s.GetDST(n);
        break;
    case 2:
        text += FormatDateTime(app.ZuluDateTime, "hh:mm") + "z";
        break;
    case 3:
        text += FormatNumber((n - FirstMinute) / 60.0, "0");
        break;
    default:
        break;
    }
    const std::int16_t status = s.Status.valueAt(n, 0);
    text += (status & 1) ? " S" : " A";
    text += (status & 2) ? " W" : " O";
    if (s.Effectiveness.upper() > 0) {
        text += " Eff:" + FormatNumber(s.Effectiveness.valueAt(n, 0), "#0.00");
        if (app.RightAxisCurve == 3)
            text += " Res:" + FormatNumber(s.Reservoir.valueAt(n, 0), "#0.00");
    }
    if (s.Header.Lat != 0 && n >= FirstMinute)
        text += LatLonText(s, n, lat, lon);
    if (!instruct.empty())
        text += "  [" + instruct + "]";
    return text;
}

std::string TableCaptionText(const Schedule &s)
{
    return RTrim(s.Header.Name.text()) + " -- " + FormatDateTime(s.Header.StartDate, "Short Date");
}

} // namespace quav::view
