/*
 * Turns one minute of a computed schedule into the figures a dashboard shows, then paints the
 * heading and gauge from them. WorkOutDashboard picks the minute under the cursor, reads the
 * schedule's per-minute values and fills a DashboardFigures with numbers, warning lamps, colours
 * and ready-made texts. DrawDashboard works from that result and a frame alone, so the figures
 * must be worked out first, and an empty result leaves nothing to draw. GaugeAt supplies the
 * gauge's position from the frame.
 */
#include "core/DashboardFigures.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"

#include <cmath>

namespace quav {

namespace {

constexpr platform::Rgb Pink = platform::rgb(255, 192, 192);

std::string hhmm(int minutes)
{
    // Four digits without a colon: 360 gives "0600".
    return FormatDateTime(MinutesToDateTime(minutes), "hhmm");
}

} // namespace

platform::Rgb GaugeColour(const AppState &app, float e)
{
    // Both limits are exclusive: a value equal to GreenMinimum is not green, and one equal to
    // YellowMinimum falls through to pink.
    if (e > app.GreenMinimum)
        return app.ColourGreen;
    if (e > app.YellowMinimum)
        return app.ColourYellow;
    return Pink;
}

int TimeOfDayWindowStart(float acrophase)
{
    // Hours become minutes and the window opens 360 minutes after the acrophase: 18.5 gives 1110 +
    // 360 = 1470, which wraps to 30, or 00:30.
    const long start = std::lround(RoundHalfEven(static_cast<double>(acrophase) * 60.0 + 360.0));
    // A floored remainder: an acrophase before midnight (negative hours)
    // still gives a time on the clock.
    return static_cast<int>(((start % 1440) + 1440) % 1440);
}

bool InTimeOfDayWindow(int timeOfDay, int start, int end)
{
    // A window that runs past midnight has its start above its end. From 1320 to 240, both 1380
    // and 60 are inside; 240 is not, as the end is exclusive.
    if (start > end)
        return timeOfDay >= start || timeOfDay < end;
    return start <= timeOfDay && timeOfDay < end;
}

std::optional<DashboardFigures> WorkOutDashboard(AppState &app, Schedule &s)
{
    // A cursor beyond the last computed minute is held to MaxE; minutes count from 1, so an empty
    // schedule ends in nullopt below.
    std::int32_t m = std::min(app.CursorMinute, s.MaxE);
    if (m < 1 || !s.Effectiveness.contains(m) || !s.Reservoir.contains(m) || !s.Status.contains(m))
        return std::nullopt;

    DashboardFigures f;
    f.minute = m;
    const float e = s.Effectiveness[m];
    f.effectiveness = e;

    // Heading: date and time of the minute on the clock in use.
    std::int32_t at = m;
    // The call gets the copy `at`, so `m` stays the key for every later lookup whatever happens to
    // the argument.
    const DateTime shown = s.EpochToDate(at);
    const DateTime base = app.BaseDateTime;
    f.heading = FormatDateTime(shown, "Short Date") + " " + FormatDateTime(shown, "Short Time");
    // Base 0 takes its suffix from the first minute, base 1 from the minute shown, so only the
    // latter can change along the schedule.
    switch (app.TimeBase) {
    case 2:
        f.heading += "z";
        break;
    case 0:
        f.heading += s.GetDST(FirstMinute);
        break;
    case 1:
        f.heading += s.GetDST(m);
        break;
    default:
        break;
    }

    // Gauge.
    f.gaugeColour = GaugeColour(app, e);
    f.gaugeText = FormatNumber(e, "0");
    if (app.LowPercentile != 0) {
        f.lowShown = true;
        const float low = s.EffLowPct.contains(m) ? s.EffLowPct[m] : 0.0f;
        f.lowColour = GaugeColour(app, low);
        // Rounded half to even before formatting, unlike the main figure: 72.5 reads "72" here but
        // "73" in gaugeText. The colour above comes from the unrounded value.
        const double rounded = RoundHalfEven(low);
        f.lowText = FormatNumber(rounded < 0 ? 0.0 : rounded, "0");
    }
    if (app.LowPercentile >= 1)
        f.lowLabel = "Low " + FormatNumber(app.LowPercentile, "0") + "%";

    // 0 Recent sleep and the minutes awake: the last 1440 minutes always,
    // further back only until the latest sleep minute is found.
    int asleep = 0;
    // -99 means no sleep minute found yet; 0 cannot serve, as it is the result when minute m
    // itself is asleep.
    f.minutesAwake = -99;
    // Walks backwards, so the first sleep minute met is the latest one. With m = 2000, minutes 561
    // to 2000 count towards recent sleep; older ones only settle minutesAwake.
    for (std::int32_t j = m; j >= 1; --j) {
        if (s.Status.valueAt(j, 0) & Flag::Asleep) {
            if (j > m - 1440)
                ++asleep;
            if (f.minutesAwake == -99)
                f.minutesAwake = static_cast<float>(m - j);
        }
        if (!(j > m - 1440 || f.minutesAwake == -99))
            break;
    }
    f.recentSleepHours = static_cast<float>(asleep) / 60.0f;
    f.lit[RecentSleep] = f.recentSleepHours < 8;

    // 1 Chronic debt.
    const float rc = s.Header.Model.Rc;
    const float reservoir = s.Reservoir[m];
    // A shortfall of 720 units is 8 hours of debt, which leaves the lamp off because the test is
    // strict.
    f.chronicDebtHours = (rc - reservoir) / 90.0f;
    f.lit[ChronicDebt] = f.chronicDebtHours > 8;

    // 2 Hours awake.
    f.hoursAwake = f.minutesAwake / 60.0f;
    f.lit[HoursAwake] = f.hoursAwake > 17;

    // 3 Time of day, on the base clock.
    const std::string clock = FormatDateTime(base, "hhmm");
    // The pattern always yields two digits for each part, so fixed positions are enough: "0730"
    // becomes 450.
    f.timeOfDay = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(2, 2));
    const float acrophase = s.Acrophase.contains(m) ? s.Acrophase[m] : 0.0f;
    f.windowStart = TimeOfDayWindowStart(acrophase);
    // The window is six hours long, so start and end never coincide; a missing acrophase counts as
    // 0 and gives 0600-1200.
    f.windowEnd = (f.windowStart + 360) % 1440;
    f.lit[TimeOfDay] = InTimeOfDayWindow(f.timeOfDay, f.windowStart, f.windowEnd);

    // 4 Out of phase.
    const float phaseRef = s.PhaseRef.contains(m) ? s.PhaseRef[m] : 0.0f;
    f.phaseDifference = std::fabs(phaseRef - acrophase);
    f.lit[OutOfPhase] = f.phaseDifference > 3;

    // Performance measures.
    f.meanCognitive = std::min(0.7134f * e + 31.273f, 100.0f);
    // Zero or negative effectiveness goes straight to the cap of 10, avoiding the division. An e
    // of 80 gives 14.596 - 11.487, about 3.1; below roughly 54.3 the cap applies.
    f.lapseIndex = e <= 0 ? 10.0f : std::min(static_cast<float>(11.677 * 100 / e - 11.487), 10.0f);

    // The limits in the last column are plain text, separate from the comparisons that set `lit`;
    // changing a limit means changing both.
    auto &d = f.details;
    d[0] = {"Performance", "Performance", "Fatigue Factors", "Fatigue Factors", "Fatigue Factors"};
    d[1] = {"Effectiveness", FormatNumber(e, "0") + "%", "Sleep (last 24 h)",
            FormatNumber(f.recentSleepHours, "0.00"), " < 8 h"};
    d[2] = {"Mean Cognitive", FormatNumber(f.meanCognitive, "0") + "%", "Chronic Sleep Debt",
            FormatNumber(f.chronicDebtHours, "0.00"), " > 8 h"};
    d[3] = {"Lapse Index", FormatNumber(f.lapseIndex, "0.0"), "Hours Awake",
            FormatNumber(f.hoursAwake, "0.00"), " > 17 h"};
    // No reaction time without effectiveness, no reservoir share without a
    // capacity: the cells stay empty rather than show a division by zero.
    d[4] = {"Reaction Time", e != 0 ? FormatNumber(10000.0f / e, "0") + "%" : std::string(),
            "Time of Day (base)", clock + s.GetDST(FirstMinute),
            hhmm(f.windowStart) + "-" + hhmm(f.windowEnd)};
    d[5] = {"Reservoir", rc != 0 ? FormatNumber(reservoir * 100.0f / rc, "0") + "%" : std::string(),
            "Out of Phase", FormatNumber(f.phaseDifference, "0.00"), " > 3 h"};
    return f;
}

GaugePlace GaugeAt(const DashboardFrame &frame)
{
    GaugePlace g;
    // With tppX at 15 the centre is at x = 570 and the radius 285. The circle's top edge lies one
    // and a half caption heights below captionTop.
    g.x = 38 * frame.tppX;
    g.radius = g.x / 2;
    g.y = frame.captionTop + 1.5 * frame.captionHeight + g.x / 2;
    return g;
}

void DrawDashboard(platform::Canvas &canvas, const DashboardFrame &frame, const DashboardFigures &f)
{
    const platform::Font saved = canvas.font;

    // Heading and rule.
    canvas.font = platform::Font{"Arial", 12, true};
    // Measured only after the heading font is set, since the width used for centring depends on
    // it.
    canvas.currentX = frame.width / 2 - canvas.textWidth(f.heading) / 2;
    canvas.currentY = 2 * frame.tppY;
    canvas.print(f.heading);
    const double ruleY = frame.captionTop - 4 * frame.tppY;
    canvas.line(0, ruleY, frame.width, ruleY, platform::rgb(192, 192, 192));
    canvas.font = saved;

    // Gauge.
    const GaugePlace g = GaugeAt(frame);
    canvas.circle(g.x, g.y, g.radius, frame.foreColour, true, f.gaugeColour);
    canvas.font = platform::Font{"Arial", saved.size, true};
    // The full disc is already painted in the main colour, so the lower half goes over it and the
    // texts come last. The main figure ends at the centre line and the low one starts there.
    if (f.lowShown) {
        canvas.font.size = 10;
        // The lower half, both radii drawn.
        canvas.circle(g.x, g.y, g.radius, frame.foreColour, true, f.lowColour, -M_PI, -1e-7);
        canvas.currentX = g.x - canvas.textWidth(f.gaugeText) / 2;
        canvas.currentY = g.y - canvas.textHeight(f.gaugeText);
        canvas.print(f.gaugeText);
        canvas.currentX = g.x - canvas.textWidth(f.lowText) / 2;
        canvas.currentY = g.y;
        canvas.print(f.lowText);
    } else {
        canvas.font.size = 14;
        canvas.currentX = g.x - canvas.textWidth(f.gaugeText) / 2;
        canvas.currentY = g.y - canvas.textHeight(f.gaugeText) / 2;
        canvas.print(f.gaugeText);
    }
    // Hands the canvas back with the caller's font, whichever branch changed the size.
    canvas.font = saved;
}

} // namespace quav
