#pragma once

// The per-user settings file userParameters.xml: its folder, its keys with
// their defaults, the writer (fixed layout: one group per line indented by a
// tab, one key per line indented by two tabs, CR LF line ends) and the reader
// (each value taken from the first element of "//UserParameters/group/key").
//
// UserParameters is the file's content as typed values. The main window fills
// one from the program's settings before writing and applies one after
// reading; the functions here touch no window.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quav {

namespace platform {
class Platform;
}

struct UserParameters
{
    // DisplayOptions
    bool doDashOn = false;
    std::int16_t doTimeBase = 0;
    std::int16_t doRightScale = 0;
    std::int16_t doScaleMinimum = 0;
    float doGreenMinimum = 90;
    float doYellowMinimum = 65;
    float doCriterionLine = 77.5f;
    std::int16_t doLowPercentile = 0;
    bool InfoPanel = true; // View > "Tool&bar" checked: tool strip shown

    // AutoSleep
    std::int16_t CCFAutoSleep = 1;
    bool Period0 = true;
    bool Period1 = false;
    bool TZ0 = true;
    bool TZ1 = false;
    std::string sDay = "0";
    std::string eDay = "max";
    std::string BedTime = "2300";
    std::string CommuteTime = "1";
    std::string MinSleep = "60";
    std::string MaxWDSleep = "8";
    std::string MaxRDSleep = "8";
    std::string FZ0 = "1300";
    std::string FZ1 = "1900";

    // Start: True means the start wizard is shown at start-up (View > "Start
    // Wizard" checked).
    bool DontShow = true;

    // DefaultLocation
    std::string LocName = "Chicago IL Ohare"; // trimmed
    std::string LocCode = "ORD ";             // the full four-character field
    double LocLat = 41.98;
    double LocLon = -87.9;
    float ZDelta = -6;

    // Smooth
    std::int16_t interval = 15;

    // TimeLine
    std::array<std::int16_t, 11> TLCol{};
    std::string TLRez = "30";
    std::string TLWidth = "8.5";
    std::string TLHeight = "11";

    // Import
    std::int16_t chkZulu = 0;
    std::int16_t chkWork = 1;

    // General
    std::string DataPath;                     // default: the start folder + "/"
    std::array<std::string, 5> prevCaption{}; // recent-file menu captions
    std::string fileType = "qsc";

    bool operator==(const UserParameters &) const = default;
};

// Every key at its default; DataPath is startFolder (where file dialogs
// start on a fresh profile: the user's home folder) with a trailing "/".
UserParameters DefaultUserParameters(const std::string &startFolder);

// The per-user settings folder, created when missing: LOCALAPPDATA when set,
// else XDG_CONFIG_HOME, else HOME + "/.config"; then "/Brenvik/QUAV" below it.
// A missing base folder is named in a message before it is created; a folder
// that cannot be made is reported. The path is returned in every case.
// `env` reads an environment variable (empty when unset).
std::string SetUserDataDirectory(platform::Platform &ui,
                                 const std::function<std::string(const char *)> &env = {});

// The settings file inside a settings folder.
std::string UserParametersPath(const std::string &settingsDirectory);

// The file's bytes for a set of values.
std::string UserParametersXml(const UserParameters &values);

// Writes the file through a temporary file in the same folder. A failure is
// shown once (OK box with its description) and leaves the old file as it
// was; returns false then.
bool WriteUserParameters(const std::string &path, const UserParameters &values,
                         platform::Platform &ui);

// Reads the file over `values`. Returns false when the file is missing,
// empty or not well-formed XML (nothing is changed then). A key that is
// missing, not a number or out of its range keeps the value it had; every
// other key is taken.
bool ReadUserParameters(const std::string &path, UserParameters &values);

// What a start-up does: reads the file when it is usable, otherwise sets
// the defaults and writes a new file at once. Returns the values in force.
UserParameters LoadOrCreateUserParameters(const std::string &path, const std::string &startFolder,
                                          platform::Platform &ui);

} // namespace quav
