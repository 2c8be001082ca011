#pragma once

// The values of the display options dialog while it is open, and what its
// OK does with them. The Qt dialog (frame/DisplayOptions.h) shows and edits
// this object; the settings themselves live in AppState and the user
// settings file keeps them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quav {

struct AppState;
class Schedule;

// What OK needs of the main window and its schedule windows.
class DisplayOptionsHost
{
public:
    virtual ~DisplayOptionsHost() = default;
    // The open schedule windows in the order they were opened.
    virtual std::vector<Schedule *> scheduleWindows() = 0;
    // The active schedule window, nullptr when the active child is none.
    virtual Schedule *activeSchedule() = 0;
    // Every schedule window shows the time base in force and is redrawn.
    virtual void ReDrawSchedules() = 0;
    // Every schedule window places its cursor at CursorMinute again.
    virtual void AdjustPEp(std::int32_t minute) = 0;
    // A window's time-base selector shows entry (0 Base, 1 Local, 2 Zulu;
    // -1 no entry).
    virtual void SelectTimeBase(Schedule &doc, int entry) = 0;
};

class DisplayOptionsStore
{
public:
    // The boxes OK checks; None when every check passed.
    enum class Box { None, GMin, YMin, CL };

    // Option choices shown by each group, in caption order.
    static constexpr std::array<std::int16_t, 3> TimeBaseCodes{0, 2, 3}; // Base, Zulu, Mission
    static constexpr std::array<std::int16_t, 6> ScaleMinimums{0, 10, 20, 30, 40, 50};
    static constexpr std::array<std::int16_t, 6> Percentiles{0,  10, 15,
                                                             20, 30, 40}; // "none" reads 0
    static constexpr int RightAxisCount = 5;

    // The controls: -1 in an option group means no option selected.
    bool chkDash = false;
    int optTimeBase = 0;
    int optRAxis = 0;
    int optScaleMinimum = 0;
    int optPercentile = 0;
    std::string GMin = "90";
    std::string YMin = "65";
    std::string CL = "77.5";

    // Loads the controls from the settings and clears the changed flag.
    void Activate(const AppState &app);
    // Puts the defaults into the controls; nothing is stored.
    void RestoreDefaults();
    // The criterion-line box was edited (also back to the same text).
    void CLEdited() { m_changed = true; }
    bool changed() const { return m_changed; }

    // What OK did.
    struct OkResult
    {
        Box refused = Box::None; // the box to focus after a beep; nothing stored
        bool percentileChanged = false;
        bool redraw = false; // the changed flag, when the percentile stayed
        bool dashChanged = false;
    };
    // Checks the boxes and stores what differs into the settings.
    OkResult Ok(AppState &app);

    // Brings the schedule windows up to date after an accepted OK: a new
    // percentile re-runs every schedule once (each with its own phase-shift
    // setting), any other change redraws them all once; a new dashboard
    // switch places the cursor again.
    static void Apply(AppState &app, DisplayOptionsHost &host, const OkResult &result);

private:
    bool m_changed = false;
};

} // namespace quav
