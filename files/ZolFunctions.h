#pragma once

// Reading a sleep-scored actigraph recording (.zol) through the actigraph
// libraries: libzoldll.so (and through it libzoldbio.so) loaded by name from
// the program folder at the first read. The libraries work on a working pair
// "header.$$$" and "data.$$$" in the current directory; every read makes a
// private folder for it, works there, and removes the folder again on every
// way out.

#include "core/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quav {

struct AppState;

namespace files {

// What an import takes from one recording.
struct ZolRecording
{
    std::int16_t channelCount = 0;
    std::int32_t startSeconds = 0; // recording start, seconds after 1 Jan 1980
    std::int32_t maxPoints = 0;    // the largest NumPoints of all channels
    std::int32_t sleepChannel = -1;
    std::int32_t eventChannel = -1;
    std::int32_t analysisFirstEpoch = 0;
    std::int32_t analysisLastEpoch = 0;
    std::int16_t epochSeconds = 0; // of the sleep channel
    DateTime firstEpochDate = 0;
    std::int32_t firstEpochMinute = 0;    // minutes after 00:00 of the recording's first day
    std::vector<std::uint8_t> sleepBits;  // 0..maxPoints, 1 asleep
    std::vector<std::uint8_t> eventMarks; // 0..maxPoints, 1 an event
    std::int32_t eventCount = 0;
};

// The analysed range named by the application-data text ("ane1=" first,
// "anen=" last, any letter case; the number starts one character after the
// "="). Keys that are missing leave their value 0; found tells which were
// there.
struct AnalysisRange
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool foundFirst = false;
    bool foundLast = false;
};
AnalysisRange GetAnalysisRange(const std::string &text);

// Reads the recording at path. Throws ImportError with the reason for a file
// that cannot be read or used (another format, a failing library call named
// with its result, no analysed range, an illegal epoch); a recording that is
// not scored for sleep is told to the user here and also ends in
// ImportError.
ZolRecording ReadZolFile(AppState &app, const std::string &path);

// The days a recording gives its schedule: the import date, 00:00 of the
// day of the first analysed epoch, and the start date, that day with the
// analysed offset added again as whole days.
struct ZolDays
{
    DateTime importDate = 0;
    DateTime startDate = 0;
};
ZolDays ZolScheduleDays(const ZolRecording &rec);

constexpr const char *ZolDllFile = "libzoldll.so";
constexpr const char *ZolBioFile = "libzoldbio.so";
// Application-data key of the analysis settings.
constexpr std::int16_t AnalysisKey = 95;

} // namespace files
} // namespace quav
