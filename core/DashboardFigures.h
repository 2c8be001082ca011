#pragma once

// The fatigue dashboard of the cursor minute, free of any window: the
// figures (gauge, five fatigue-factor flags, the details grid texts) worked
// out from a schedule's arrays, and the drawing of the heading, the rule and
// the gauge on a canvas. The window shows the flags and the grid.

#include "core/Records.h"
#include "platform/Canvas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quav {

struct AppState;
class Schedule;

// The flags in the order of the panel's flag and caption controls.
enum FatigueFactor {
    RecentSleep = 0,
    ChronicDebt = 1,
    HoursAwake = 2,
    TimeOfDay = 3,
    OutOfPhase = 4
};
constexpr int FatigueFactorCount = 5;

struct DashboardFigures
{
    std::int32_t minute = 0;
    std::string heading; // date, time and time-base mark
    float effectiveness = 0;
    platform::Rgb gaugeColour = 0;
    std::string gaugeText; // E as a whole number
    bool lowShown = false; // a low percentile is on: the lower half
    platform::Rgb lowColour = 0;
    std::string lowText;  // the low-percentile value, 0 when negative
    std::string lowLabel; // "Low 10%"

    float recentSleepHours = 0;
    float minutesAwake = -99; // -99: no sleep minute at or before the cursor
    float chronicDebtHours = 0;
    float hoursAwake = 0;
    int timeOfDay = 0;   // base clock, minutes after midnight
    int windowStart = 0; // the bad time of day, minutes after midnight
    int windowEnd = 0;
    float phaseDifference = 0;
    float meanCognitive = 0;
    float lapseIndex = 0;
    std::array<bool, FatigueFactorCount> lit{};

    // Texts of the details grid: row 0 the headings, rows 1..5 a measure
    // (columns 0, 1) and a factor (name, value, limit in columns 2..4).
    std::array<std::array<std::string, 5>, 6> details;
};

// The gauge colour of an effectiveness: above the green limit green, above
// the yellow one yellow, else pink; a value on a limit falls in the lower zone.
platform::Rgb GaugeColour(const AppState &app, float effectiveness);

// The start of the bad six hours of the day (minutes after midnight, 0..1439)
// for an acrophase in hours: six hours after it, on the clock whatever the
// sign of the acrophase.
int TimeOfDayWindowStart(float acrophase);
// Whether a base time of day lies in the window [start, end) of the clock.
bool InTimeOfDayWindow(int timeOfDay, int start, int end);

// The figures of the cursor minute (held to MaxE). Empty when the schedule's
// model has not run for that minute: there is nothing to sum up then.
// Sets the shared minute-to-date results, as any date conversion does.
std::optional<DashboardFigures> WorkOutDashboard(AppState &app, Schedule &schedule);

// Where the panel's parts stand, in twips of the panel.
struct DashboardFrame
{
    double width = 4215;     // the panel
    double captionTop = 360; // the "Effectiveness" caption above the gauge
    double captionHeight = 165;
    double tppX = 15;
    double tppY = 15;
    platform::Rgb foreColour = 0;
};

// The gauge's centre and radius in twips of the panel.
struct GaugePlace
{
    double x = 0, y = 0, radius = 0;
};
GaugePlace GaugeAt(const DashboardFrame &frame);

// Heading, grey rule and gauge with its numbers. The canvas's font is left
// as it was.
void DrawDashboard(platform::Canvas &canvas, const DashboardFrame &frame,
                   const DashboardFigures &figures);

} // namespace quav
