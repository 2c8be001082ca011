#pragma once

// Program-wide values and exchange records: one object for the whole run,
// created by the main program (and afresh by each test). Windows and
// computing code receive it by reference; nothing here is a global.
//
// The values fall into named parts, each in a header of its own; a unit that
// needs only one part includes that header and takes the part by reference
// (an AppState converts to each of them).

#include "core/AppDisplay.h"
#include "core/AppExchange.h"
#include "core/AppHandOvers.h"
#include "core/AppLocations.h"
#include "core/AppPalette.h"
#include "core/AutoSleepOptions.h"
#include "core/HeapReuse.h"
#include "core/ModelParamStore.h"
#include "core/RecentFiles.h"
#include "core/SchedPropertiesStore.h"
#include "core/StandardConfigs.h"
#include "core/TimelineStore.h"
#include "core/UserSettings.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quav {

class EditorsHost;
class RecalcControl;
class FrameHost;
class ZenithLibrary;

struct AppState : DisplayState, PaletteState, LocationTables, ExchangeRecords, PendingHandOvers
{
    explicit AppState(platform::Platform &ui) : ui(ui) { KeepFreedArraysForReuse(); }
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    platform::Platform &ui;

    // ---- the program ---------------------------------------------------------
    // The program folder (where quav and its libraries lie), no trailing "/".
    std::string programFolder;
    // The user's home folder, no trailing "/" (core/HomeFolder.h); empty when
    // unknown. File dialogs start there while no current directory is known.
    std::string homeFolder;
    std::string VersionText;
    // The solar zenith library once loaded (core/SolarZenith.h); created at
    // its first use.
    std::shared_ptr<ZenithLibrary> zenith;
    // Threads for work shared out over the processors (0: one per processor
    // the process may run on, and never more than those): the light/dark
    // pass.
    unsigned WorkerThreads = 0;
    bool TraceOn = false;
    // Model trace files that could not be written and were reported: each is
    // reported once per run of the program, not at every model run.
    std::vector<std::string> TraceFailuresReported;
    // The administrator password as the installation configures it: a salted
    // hash record (core/AdminPassword.h), never the password itself. Empty:
    // no password configured, the lock stays closed.
    std::string AdminPasswordHash;

    // ---- files -----------------------------------------------------------------
    bool NewSchedule = false;
    std::string CurrentDirectory; // folder of the last opened or saved file, with trailing "/"
    std::string LastFileType;
    std::int16_t SmoothWindow = 15;
    // The recent-file list of the File menu (core/RecentFiles.h).
    RecentFiles recentFiles;

    // ---- the dialogs' stores ---------------------------------------------------
    // The schedule properties dialog's values (core/SchedPropertiesStore.h).
    SchedPropertiesStore SchedProperties;
    // The model parameters dialog's store (core/ModelParamStore.h).
    ModelParamStore ModelParams;
    // The automatic-sleep settings (core/AutoSleepOptions.h).
    AutoSleepOptions AutoSlp;
    // The mission timeline set-up (core/TimelineStore.h).
    TimelineStore Timeline;

    // ---- windows ---------------------------------------------------------------
    // Number of open schedule windows, kept by the main window.
    std::int16_t nSchedules = 0;
    // The schedule whose statistics window was activated or right-clicked
    // last, and that window's own number (tables::Stats::windowId; 0: none).
    // The Copy command and the CopyGrid menu act on that window, found by its
    // number: two open schedules may carry one name.
    std::string StatsScheduleName;
    std::uint64_t StatsWindowId = 0;
    // The main window's recalculation reminder (core/RecalcControl.h);
    // nullptr: none.
    RecalcControl *recalcControl = nullptr;
    // The editors and statistics window (core/EditorsHost.h); nullptr: none.
    EditorsHost *Editors = nullptr;
    // The main window's recent files, statistics captions and menus
    // (core/FrameHost.h); nullptr: no main window.
    FrameHost *frame = nullptr;

    // ---- user settings and configurations (frame/Main.h, core/UserSettings.h,
    // core/StandardConfigs.h) ----------------------------------------------------
    std::string SettingsDirectory; // the per-user settings folder
    // The configuration in force: all zero apart from CCFAutoSleep until a
    // row is applied; ConfigIndex the row the configuration menu chose last.
    StandardConfig CurrentConfig;
    std::int16_t ConfigIndex = 0;
    // The values of the user settings file that no other store holds (the
    // tool strip and start wizard check marks, the timeline printout and
    // import options); their dialogs read and write them here.
    UserParameters Settings;
};

} // namespace quav
