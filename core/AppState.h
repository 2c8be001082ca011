#pragma once

// Program-wide values and exchange records: one object for the whole run,
// created by the main program (and afresh by each test). Windows and
// computing code receive it by reference; nothing here is a global.

#include "core/AutoSleepOptions.h"
#include "core/ModelParamStore.h"
#include "core/Records.h"
#include "core/RecentFiles.h"
#include "core/SchedPropertiesStore.h"
#include "core/StandardConfigs.h"
#include "core/TimelineStore.h"
#include "core/UserSettings.h"
#include "core/VbArray.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quav {

class EditorsHost;
class RecalcControl;
class FrameHost;
class ZenithLibrary;

struct AppState
{
    explicit AppState(platform::Platform &ui) : ui(ui) {}
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    platform::Platform &ui;

    // The program folder (where quav and its libraries lie), no trailing "/".
    std::string programFolder;
    std::string VersionText;
    // The solar zenith library once loaded (core/SolarZenith.h); created at
    // its first use.
    std::shared_ptr<ZenithLibrary> zenith;

    // Display options and settings
    std::int16_t TimeBase = 0;      // 0 Base, 1 Local, 2 Zulu, 3 Mission
    float CriterionLine = 77.5f;
    std::int16_t LowPercentile = 0; // 0, 10, 15, 20, 30, 40
    bool TraceOn = false;
    // Threads for work shared out over the processors (0: one per processor).
    unsigned WorkerThreads = 0;
    bool NewSchedule = false;
    std::string CurrentDirectory;   // folder of the last opened or saved file, with trailing "/"
    std::string LastFileType;
    std::string TimeBaseCaption;
    std::int16_t SmoothWindow = 15;
    std::array<std::string, 4> EventKindNames{"Time zone change", "Drug administration", "Critical",
                                              "Waypoint"};

    // Graph display options shared by every schedule window
    bool DashOn = false;
    std::int32_t DisplaySpanHours = 0; // hours per page; 0 stands for 168
    std::int16_t RightAxisCurve = 0;   // 0 none, 1 BAC, 2 Lapse Index, 3 Sleep Reservoir, 4 Acrophase
    std::int16_t ScaleMinimum = 0;     // 0, 10, 20, 30, 40 or 50
    float GreenMinimum = 90;
    float YellowMinimum = 65;
    float EffScaleTop = 0;             // top of the effectiveness scale once a curve was drawn
    // Window state (0 normal, 1 minimised, 2 maximised) of the schedule window
    // whose delayed redraw ran last; activation applies it to a window.
    std::int16_t LastWindowState = 0;
    // The Window menu is arranging the child windows (their resizes count
    // even while another kind of window is active).
    bool ArrangingWindows = false;
    // Work colours of the graph (0x00BBGGRR); light grey until a reader sets them
    std::uint32_t WorkColour = 0xD8D8D8;
    std::uint32_t SecondWorkColour = 0xD8D8D8;

    // Cursor of the active graph
    std::int32_t CursorMinute = FirstMinute;
    // The scroll position (hours) that every schedule window shares.
    std::int32_t ScrollValue = 0;
    // The sleep and work interval (1-based) under the graph's last right
    // click, 0 none; the interval editor opens on them.
    std::int16_t ClickedSleepInterval = 0;
    std::int16_t ClickedWorkInterval = 0;

    // Exchange records
    ScheduleHeader EditHeader;
    ModelParameterSet CurrentModel;
    ModelParameterSet DefaultModel;
    EventRecord CurrentEvent;
    std::int16_t EditingEvent = VbFalse;
    std::int16_t EventsChanged = VbFalse;
    EventRecord CompareEventA;
    EventRecord CompareEventB;
    LocationRecord CurrentLocation;
    LocationRecord DefaultLocation;

    // Active copies of the schedule last handed to an editor or statistics
    ScheduleHeader ActiveHeader;
    VbArray<std::int16_t> ActiveStatus;
    VbArray<float> ActiveReservoir;
    VbArray<float> ActiveEffectiveness;
    VbArray<double> ActiveLatTrack;
    VbArray<double> ActiveLonTrack;
    VbArray<EventRecord> ActiveEvents;

    // Interval lists of the schedule that called GetIntervals last
    VbArray<IntervalRecord> SleepIntervals;
    VbArray<IntervalRecord> WorkIntervals;
    VbArray<IntervalRecord> WakeIntervals;
    VbArray<IntervalRecord> OffWorkIntervals;

    // Results of the last minute-to-date conversion
    DateTime BaseDateTime = 0;
    DateTime ZuluDateTime = 0;
    DateTime LocalDateTime = 0;
    float DateZuluDelta = 0;

    // Imports
    bool BatchImportActive = false;
    std::string PendingTextImport;
    bool PendingZolImport = false;
    // The import options dialog's "Smooth data during input": not kept in
    // the settings file, checked at every start.
    bool ImportSmooth = true;

    // File commands (frame/FileCommands.h): a path handed to the next Open
    // without a dialog: PendingFile from the command line or a dropped file
    // (the imports consume it when Open hands the file over), PendingOpenFile
    // from the recent-file list.
    std::string PendingFile;
    std::string PendingOpenFile;
    // The recent-file list of the File menu (core/RecentFiles.h).
    RecentFiles recentFiles;
    // The schedule properties dialog's values (core/SchedPropertiesStore.h).
    SchedPropertiesStore SchedProperties;

    // The model parameters dialog's store (core/ModelParamStore.h).
    ModelParamStore ModelParams;
    // Number of open schedule windows, kept by the main window.
    std::int16_t nSchedules = 0;
    // The grid editor's XTW: the edited schedule came from the outside
    // schedule writer's XML file (set by CopyArrays).
    bool ScheduleGridXTW = false;
    // The administrator password as the installation configures it: a salted
    // hash record (core/AdminPassword.h), never the password itself. Empty:
    // no password configured, the lock stays closed.
    std::string AdminPasswordHash;

    // Outside schedule writer flags published by the active schedule window
    bool FromConverter = false;
    bool SavedByConverter = false;
    bool NonCrewWork = false;

    // Location tables read from cities.txt and bases.txt (core/Locations.h)
    std::vector<LocationRecord> CityTable;
    std::vector<LocationRecord> BaseTable;
    std::int16_t CityCount = 0;
    std::int16_t BaseCount = 0;
    // The location dialog's list choice LocList: -1 neither chosen yet,
    // 0 Cities, 1 Bases. The lookup reads it.
    std::int16_t LocListChoice = -1;

    // Sleep-environment picker: option selected (0..3, kept between
    // showings), SQVal and the grid editor's copy of it (0, 4, 8, 12).
    std::int16_t SQSelected = 0;
    std::int32_t SQVal = 0;
    std::int32_t ScheduleGridSQVal = 0;

    // The interval editor's zulu delta (hours) of the schedule that called
    // GetIntervals last.
    float SleepWizardZDelta = 0;

    // The automatic-sleep settings (core/AutoSleepOptions.h).
    AutoSleepOptions AutoSlp;
    // The main window's recalculation reminder (core/RecalcControl.h);
    // nullptr: none.
    RecalcControl *recalcControl = nullptr;
    // Model trace files that could not be written and were reported: each is
    // reported once per run of the program, not at every model run.
    std::vector<std::string> TraceFailuresReported;

    // The schedule whose statistics window was activated or right-clicked
    // last: the Copy command and the CopyGrid menu act on that window.
    std::string StatsScheduleName;

    // The editors and statistics window (core/EditorsHost.h); nullptr: none.
    EditorsHost *Editors = nullptr;
    // The main window's recent files, statistics captions and menus
    // (core/FrameHost.h); nullptr: no main window.
    FrameHost *frame = nullptr;

    // Main window, user settings and configurations (frame/Main.h,
    // core/UserSettings.h, core/StandardConfigs.h)
    std::string SettingsDirectory; // the per-user settings folder
    // The configuration in force: all zero apart from CCFAutoSleep until a
    // row is applied; ConfigIndex the row the configuration menu chose last.
    StandardConfig CurrentConfig;
    std::int16_t ConfigIndex = 0;
    // The values of the user settings file that no other store holds (the
    // tool strip and start wizard check marks, the timeline printout and
    // import options); their dialogs read and write them here.
    UserParameters Settings;
    // The mission timeline set-up (core/TimelineStore.h).
    TimelineStore Timeline;
    // Screen metrics in twips per pixel (1/1440 inch), set at start-up.
    std::int32_t TwipsPerPixelX = 15;
    std::int32_t TwipsPerPixelY = 15;
    std::int32_t TwoPixelsX = 30;
    // Colour table (0x00BBGGRR), set at start-up.
    std::uint32_t ColourRed = 0x0000FF;
    std::uint32_t ColourBlue = 0xFF0000;
    std::uint32_t ColourGreen = 0x00FF00;
    std::uint32_t ColourDarkGreen = 0x008000;
    std::uint32_t ColourLightGrey = 0xD8D8D8;
    std::uint32_t ColourLightGrey2 = 0xD8D8D8;
    std::uint32_t ColourGrey = 0xC0C0C0;
    std::uint32_t ColourYellow = 0x00FFFF;
    std::uint32_t ColourLightRed = 0x7F7FFF;
    std::uint32_t ColourToolbar = 0xD8E9EC;
};

} // namespace quav
