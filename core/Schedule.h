#pragma once

// One open schedule: its header, per-minute status words and model results,
// events and intervals, and the operations that compute and change them. The
// Qt schedule window owns one and shows it; tests and imports use it alone.
//
// The operations are grouped by area; each area's bodies live in the .cpp
// file named in its section.

#include "core/AppState.h"
#include "core/MinuteClock.h"
#include "core/NearestLettersNotices.h"
#include "core/Records.h"
#include "core/ScheduleView.h"
#include "core/VbArray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quav {

class Schedule
{
public:
    explicit Schedule(AppState &app, ScheduleView *view = nullptr);
    Schedule(const Schedule &) = delete;
    Schedule &operator=(const Schedule &) = delete;

    AppState &app() { return m_app; }
    // Tells this schedule from every other one of the run, never 0. Its name
    // changes (Save As, opening a file, the activation that names it after
    // its file), so a window that follows the schedule, its statistics
    // window, holds this instead.
    std::uint64_t id() const { return m_id; }
    ScheduleView &view() { return m_view ? *m_view : m_noView; }
    void setView(ScheduleView *view) { m_view = view; }

    // ---- state -------------------------------------------------------------
    ScheduleHeader Header;
    VbArray<std::int16_t> Status;           // 1..MaxE
    VbArray<std::int16_t> SleepSourceIndex; // 1..MaxE
    VbArray<std::int16_t> WorkSourceIndex;  // 1..MaxE
    VbArray<float> Effectiveness;
    VbArray<float> Reservoir;
    VbArray<float> EffLowPct;
    VbArray<float> SleepIntensity;
    VbArray<float> PhaseRef;
    VbArray<float> Acrophase;
    VbArray<double> LatTrack; // FirstMinute..MaxE
    VbArray<double> LonTrack;
    VbArray<EventRecord> Events; // 1..EventCount valid

    VbArray<IntervalRecord> SchedSleepIntervals;
    VbArray<IntervalRecord> SchedWorkIntervals;
    VbArray<IntervalRecord> SchedWakeIntervals;
    VbArray<IntervalRecord> SchedOffWorkIntervals;

    ModelParameterSet DialogModel;
    double LastLat = 0;
    double LastLon = 0;

    std::int32_t MaxE = 0;
    std::int16_t nDays = 0;
    DateTime Date0 = 0;
    float ZDelta = 0;
    std::int16_t DST = 0;
    bool SchChanged = false;
    // Another window changed what this one shows without changing the
    // schedule: its next activation refreshes it (as after a change) but
    // nothing is marked unsaved.
    bool RefreshRequested = false;
    bool DisChanged = false;
    bool RecalcNeeded = false;
    std::string SchedName;
    std::string FileSpec;
    std::string FileName;
    // The FileSpec the last rename made of the schedule's name: its folder
    // and the name as typed, the path of no file yet. While FileSpec is still
    // that, the schedule keeps its name as typed, whatever extension the name
    // may end in.
    std::string FileSpecOfName;
    std::int16_t WayPoints = 0;
    std::int16_t CriticalEvents = 0;
    std::int16_t DrugEvents = 0;
    std::int16_t TimezoneEvents = 0;
    bool XTW = false;
    // Some work of this schedule is not crew duty: its XML file marked a
    // work activity so. The bands and readouts then tell crew work apart.
    bool NonCrewWork = false;
    // The sleep and work interval (1-based) under the last right click on
    // this schedule's graph, 0 none; its interval editor opens on them.
    std::int16_t ClickedSleepInterval = 0;
    std::int16_t ClickedWorkInterval = 0;
    // The row the interval editor was on when it last closed over this
    // schedule: its table (0 sleep, 1 work) and its row (1-based, 0 none).
    // The next opening over this schedule starts there when neither the
    // cursor nor a right click picks an interval; other schedules never see it.
    struct EditorRow
    {
        int table = 0;
        int row = 0;
    };
    EditorRow IntervalEditorRow;
    std::int32_t BaselineSleepEnd = 0;
    // What the last saves of this schedule into 8-bit files told the user
    // about their nearest letters: the same texts are named once.
    NearestLettersNotices NearestLetters;

    // ---- schedule state (Schedule.cpp) --------------------------------------
    void CopyArrays();
    void CheckHeaderChanges();
    // A schedule name as a file name that stays inside its folder.
    static std::string FileNameFromScheduleName(const std::string &name);

    // ---- time bases (TimeBase.cpp) ------------------------------------------
    // Day boundaries of the automatic-sleep day clock (built by AutoSleep):
    // entries 0..LocalMidnightCount, the last one an extra boundary 1440
    // minutes after the last real one.
    std::vector<std::int32_t> LocalMidnights;
    std::int16_t LocalMidnightCount = 0;
    // Date-time of minute m in the clock of AppState::TimeBase; also sets
    // BaseDateTime, ZuluDateTime, LocalDateTime and DateZuluDelta. m is
    // clamped in place to 1..MaxE + 1.
    DateTime EpochToDate(std::int32_t &m);
    // While one lives, EpochToDate finds the waypoint in force in an index of
    // the events made when it was created, instead of walking back through
    // the events at every call: for loops over many minutes during which the
    // events do not change. (Should the event array or its count change
    // meanwhile, the walk is used again.)
    class ZonesKept
    {
    public:
        explicit ZonesKept(Schedule &s);
        ~ZonesKept();
        ZonesKept(const ZonesKept &) = delete;
        ZonesKept &operator=(const ZonesKept &) = delete;

    private:
        Schedule &m_s;
        const WaypointZones *m_before;
        WaypointZones m_zones;
    };
    // Time of day with its time-base suffix ("14:30b", "14:30+", "09:15z",
    // "14:30L") or mission hours ("1.50e").
    std::string EpochToTime(std::int32_t &m);
    // StartDate + (m - 4321) minutes.
    DateTime EpochToBaseDate(std::int32_t m) const;
    // "+" when minute m is marked daylight-saving time, else "".
    std::string GetDST(std::int32_t m) const;
    // Rewrites the daylight-saving mark of every minute from the waypoints.
    void SetDST();
    // Sets (DSTon non-zero) or clears the daylight-saving mark of StartEp..EndEp.
    void SetDSTEp(std::int32_t StartEp, std::int32_t EndEp, std::int16_t DSTon);
    // Minute of the day 0..1439 on the base or local clock, as the
    // automatic-sleep options choose.
    std::int16_t DayMinute(std::int32_t &m);
    // Minute and number of the automatic-sleep day of minute m.
    std::int16_t LocalDayMinute(std::int32_t m) const;
    std::int16_t EpochToDay(std::int32_t m) const;
    // A stored zulu delta in hours: values beyond +-49 are hundredths.
    static float ZuluHours(double stored);

    // ---- model parameters (ModelParams.cpp) -----------------------------------
    // Header.Model := the built-in parameter set.
    void SetDefaultModel();
    // CurrentModel := Header.Model.
    void SaveModel();
    // CurrentModel := Header.Model, EditHeader := Header, and the parameters
    // dialog shows them.
    void SetParamsForm();
    // DialogModel := items 0..13 of the parameters dialog; true when they
    // differ from Header.Model.
    bool AdjustModel();
    // The built-in parameter set (fAmp stored negative).
    static ModelParameterSet BuiltInModel();

    // ---- model run (ModelRun.cpp) -------------------------------------------
    // Runs the fatigue model over minutes 1..MaxE: Effectiveness, Reservoir,
    // EffLowPct, SleepIntensity, Acrophase and PhaseRef. An error abandons the
    // run with a message and leaves the schedule waiting for a run.
    void ModelIt();
    // Effectiveness base value at the chosen low percentile for a reservoir
    // level (0 when no low percentile is chosen).
    float GetLow(float RT) const;
    // Name of the trace file of this schedule: beside FileSpec, "QUAV_trace_"
    // + its name with the last three characters replaced by "csv".
    std::string TraceFileName() const;

    // ---- goal scan (GoalScan.cpp) ---------------------------------------------
    // Phase-shift rates (minutes per hour of delay and of advance) of one
    // confirmed wake.
    struct ShiftRatePair
    {
        float Delay = 0;
        float Advance = 0;
    };
    // One pair per confirmed wake, in order; emptied by every run.
    std::vector<ShiftRatePair> ShiftRates;
    // Working quantities that the goal scan leaves for the main pass.
    float Delay = 1440;
    float Advance = 2160;
    std::int32_t SleepRun = 0;
    float AwakeMinutes = 0;
    float AdjustedCapacity = 0;
    // The first pass of a run: PhaseRef for every minute, DST, ShiftRates,
    // Delay and Advance.
    void GoalScan();

    // ---- a schedule made with New (NewSchedule.cpp) ---------------------------
    // What the planner gave the New command in the properties dialog: the
    // header, daylight-saving time at the start (0 or 1) and the origin's
    // zulu delta as the dialog showed it.
    struct NewScheduleRequest
    {
        ScheduleHeader Header;
        std::int16_t DST = 0;
        std::string ZuluDeltaText;
    };
    // The request of a window that New made and whose first activation has
    // not built the schedule yet. The window keeps its own copy: other
    // windows activated in between (the one in front before New, as the
    // dialog closes) fill the shared exchange records with their own header.
    std::optional<NewScheduleRequest> PendingNewSchedule;
    // The request as the properties dialog's exchange records hold it now.
    static NewScheduleRequest NewScheduleFromDialog(const AppState &app);
    // Builds the schedule from PendingNewSchedule (or, without one, from the
    // exchange records): takes the header, names the file in the current
    // folder, starts the minutes as baseline sleep, lights and models them
    // as a new schedule (each step's failure is skipped) and marks the
    // schedule changed. The request is used up.
    void SetUpNewSchedule();

    // ---- sleep (Sleep.cpp) ---------------------------------------------------
    // Regular nightly sleep in the lead-in unless it already has 180 or more
    // asleep minutes.
    void SetBaselineSleep();
    // Replaces the sleep of the schedule days by sleep estimated from the work
    // and the automatic-sleep settings. All or nothing: when it cannot finish
    // it says why and the sleep stays as it was; false then.
    bool AutoSleep();
    // A run of consecutive minutes: First..Last for sleep runs; for work runs
    // Last is the first minute after the run (MaxE for a run open at the end).
    struct MinuteRun
    {
        std::int32_t First = 0;
        std::int32_t Last = 0;
        bool operator==(const MinuteRun &) const = default;
    };
    std::vector<MinuteRun> WorkRuns;
    std::vector<MinuteRun> SleepRuns;
    std::int32_t SleepRunCount = 0;
    // Forbidden zone in minutes of the day, set by every AutoSleep run.
    std::int16_t FZStart = 0;
    std::int16_t FZEnd = 0;
    // Rebuilds SleepRuns and SleepRunCount from the asleep bits.
    void GetSleepInts();
    // True when minute of the day d lies in the forbidden zone (start
    // exclusive, end inclusive; the zone may span midnight).
    bool InFZ(std::int32_t d) const;
    // True when minute m lies within one of the first n work runs widened by
    // the commute time on both sides.
    bool inWork(std::int32_t m, std::int32_t n) const;

    // ---- recalculation (Recalc.cpp) -------------------------------------------
    // Arms the reminder when a run is pending, else cancels it.
    void EnableRecalc();
    // Stops the reminder and forgets the pending run.
    void CancelRecalc();
    // Stops the reminder only (the window is left): RecalcNeeded is kept so
    // the reminder comes back when the window is active again.
    void StopRecalcReminder();
    // Runs the model when the schedule changed.
    void Recalc();
    // Takes CurrentModel into the schedule and runs the model.
    void ChangeModel();
    // Takes the grid editor's ActiveStatus back; true when nothing changed.
    bool RetrieveStatus();

    // ---- daylight (Daylight.cpp) --------------------------------------------
    // Whether an event that is not a waypoint stands at the track's place
    // (lat, lon) of its minute already though its figures differ: the file
    // the schedule was just read from holds positions less precisely than
    // the track does. Events are otherwise where they were put: on the track
    // laid before, or typed or picked.
    using StandsAtTrack = bool (*)(const EventRecord &event, double lat, double lon);
    // Fills LatTrack/LonTrack and the light/daylight status bits for every
    // minute from the waypoint track and the solar zenith angle, and puts
    // the events that are not waypoints at the track's place of their
    // minute (PlaceEventAt). An event that `standsAtTrack` says is there
    // takes the track's figures and keeps its code and place texts.
    void GetDaylight(StandsAtTrack standsAtTrack = nullptr);
    // The light and daylight bits for a solar zenith angle in degrees: up to
    // 90 both, up to 100 light only, beyond that (or unknown) neither.
    static std::int16_t LightFlags(double zenith);

    // ---- the shared cursor (SharedCursor.cpp) ---------------------------------
    // All schedule windows show one cursor minute, CursorMinute, and their
    // commands act on it. Whatever moves it brings every window in line:
    // its line, page, caption, event panel and the sleep, work and event
    // items of the menus. Without a main window, only this schedule's own.
    void MoveSharedCursor(std::int32_t minute);
    // Every window shows CursorMinute as it stands.
    void ShowSharedCursor();

    // ---- events (Events.cpp) --------------------------------------------------
    // Event under the cursor, as the graph last found it.
    std::int16_t EventNumber = 0;
    std::int16_t SelectedEvent = 0;
    void MakeEvent();
    void EditEvent(std::int16_t n);
    void DeleteEvent(std::int16_t n);
    void SortEvents();
    bool CompareWaypoints();
    void ShowEventTable();
    std::string GetLocString(std::int32_t m);
    // The position of minute m on the track after two blanks ("  38° 52' N
    // 77° 2' W"); empty when the schedule does not use its location.
    std::string GetLatLon(std::int32_t m) const;
    std::string GetLatString();
    std::string GetLonString();
    void GetProperties();

    // ---- intervals (Intervals.cpp) --------------------------------------------
    // Texts of the activities of the XML file this schedule was read from,
    // element s - 1 for SourceIndex s; empty for any other schedule.
    struct XmlActivityText
    {
        std::string Label;
        std::string Attributes;
        std::string Crewing; // work activities
        std::string Type;    // sleep activities
    };
    std::vector<XmlActivityText> XmlWorkActivities;
    std::vector<XmlActivityText> XmlSleepActivities;
    void GetIntervals();
    void CopyIntervalValues();
    void LoadSWValues();
    void mnuSlpEdits(std::int16_t mode);
    void mnuWrkEdits();
    void UpdateGrids();

    // ---- span marks and the statistics interval (SpanMarks.cpp) ---------------
    // Minute where a pending sleep (S), awake (A) or work / off-work (W, O)
    // span started; 0 none. Each window keeps its own, so a span started in
    // one window never completes in another.
    std::int32_t SleepMarkStart = 0;
    std::int32_t AwakeMarkStart = 0;
    std::int32_t WorkMarkStart = 0;
    // The statistics interval [StatStart, StatEnd), set in every window by
    // the I keys; 0 none.
    std::int32_t StatStart = 0;
    std::int32_t StatEnd = 0;
    // Whether the pending span [mark, CursorMinute - 1] meets sleep (mode 0,
    // the work mark) or work (mode 1, the sleep mark).
    bool Overlap(int mode) const;
    // A marking key W, O, S or A at CursorMinute: shift 0 starts a span,
    // shift 1 completes it. False when the overlap question was answered No:
    // nothing of the key was done.
    bool MarkSpan(int keyCode, int shift);
    // Escape: the pending sleep and awake marks are dropped (a work mark
    // stays) and the start line is hidden.
    void CancelMarks();
    // Mode 0 starts the statistics interval at minute (the end is cleared),
    // mode 1 ends it there.
    void SetStatInterval(std::int32_t minute, int mode);
    // The interval's marks and, after its end (mode 1), its figures.
    void DoStats(int mode);
    // The four lines of the statistics box, or none when this schedule has
    // no figures for the interval (no start, the interval outside the
    // schedule, or no model run). The part past the schedule's end is left out.
    std::vector<std::string> StatsBoxLines();

    // ---- files (files/*.cpp) ---------------------------------------------------
    // files/ReadSchedule.cpp: fills this new schedule from a .qsc file (or an
    // XML schedule file for .qxm and .ras), then computes daylight and runs
    // the model. Returns MaxE, or 0 after the user was told why the file could
    // not be read; the caller then discards the schedule.
    std::int32_t ReadScheduleFile(const std::string &path);
    // files/SaveSchedule.cpp: writes the schedule in the format that the
    // path's extension names (qsc, qxm, ras). True when the file was written;
    // otherwise the user was told why and SchChanged is as it was. A .qsc
    // holds its texts in code page 1252: texts it holds with nearest letters
    // are named in one notice when `asked` (the user's own save) and the
    // last such save did not name the same texts, and silently otherwise
    // (the .qsc an import writes beside its source).
    enum class SaveRequest { Asked, Unasked };
    bool SaveIt(const std::string &path, SaveRequest asked = SaveRequest::Asked);
    // Asks for a file name and type and saves through SaveIt, or writes the
    // details text. True only when a schedule file was written.
    bool SaveAs();
    // files/TextExports.cpp: the details text (every minute, fixed columns)
    // and the minute text (from FirstMinute, in the clock of TimeBase). True
    // when the file was written; a failure is reported, a cancel is silent.
    bool SaveDetails(const std::string &path);
    bool SaveAscii();
    // files/XmlSchedule.cpp: fills this new schedule from an XML schedule
    // file (.qxm, .ras); false, after the user was told why, when the file
    // cannot be used; the schedule is then untouched.
    bool ReadXMLfile(const std::string &path);
    // files/SaveXmlSchedule.cpp: writes the schedule as an XML schedule
    // file. False after "SaveXML error: " when it could not be written; the
    // file at path is then as it was.
    bool SaveXML(const std::string &path);
    // Every text line of the XML file this schedule was read from (none for
    // any other schedule); a save carries its Created and CreatedBy lines.
    std::vector<std::string> XmlLines;
    // files/ImportScheduleComponents.cpp: File > Import Data > Events (0) or
    // Work Intervals (1) from another schedule file.
    void ImportScheduleComponents(std::int16_t Index);
    // files/ImportAscii.cpp: builds this fresh schedule from an epoch-by-epoch
    // text file, saves it as the .qsc beside the file and runs the model.
    // False after the user was told why the file was refused (or declined to
    // replace the .qsc); throws files::ImportError for a file that cannot be
    // read. The caller discards the window unless the result is true.
    bool ImportASCII(const std::string &path);
    // The kept lines of the last text import into this window, upper-cased.
    std::vector<std::string> ImportLines;
    // files/ImportZol.cpp: the same for an actigraph recording (.zol).
    bool ImportZOL(const std::string &path);

private:
    AppState &m_app;
    ScheduleView *m_view = nullptr;
    ScheduleView m_noView;
    const WaypointZones *m_zones = nullptr; // see ZonesKept
    const std::uint64_t m_id;
};

} // namespace quav
