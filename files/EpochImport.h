#pragma once

// Pieces shared by the two recording imports (epoch-by-epoch text files and
// actigraph recordings): the import options as the imports read them, the
// legal epoch lengths, sleep smoothing, the zulu delta of the chosen place,
// and the .qsc file that an import writes beside its source.

#include "core/Records.h"
#include "core/VbArray.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quav {

struct AppState;

namespace files {

// A failure that ends one import; its text names the reason for the user.
class ImportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A refusal that the import has already told the user about.
class ImportRefused : public ImportError
{
public:
    using ImportError::ImportError;
};

// The options of the import options dialog at the moment an import starts.
struct ImportOptions
{
    bool zulu = false;  // the file has Zulu times
    bool work = true;   // take work epochs into the work bit
    bool smooth = true; // smooth sleep into windows of smoothWindow minutes
    std::int16_t smoothWindow = 15;
    LocationRecord location;
};

// The options as the dialog left them in the application state.
ImportOptions CurrentImportOptions(const AppState &app);

// Smoothing windows the dialog offers; a window outside them (a hand-edited
// settings file) is held to the nearest end so the windows always advance.
constexpr std::int16_t SmallestSmoothWindow = 5;
constexpr std::int16_t LargestSmoothWindow = 30;
std::int16_t ClampSmoothWindow(std::int32_t minutes);

// A positive number of seconds that divides a minute or is a whole number of
// minutes.
bool LegalEpoch(std::int32_t seconds);

// Windows of `window` minutes from the first schedule minute, the last one
// cut at maxE: a window with at least half its length asleep becomes asleep
// whole, any other awake whole. Only the sleep and sleep-environment bits
// change.
void SmoothSleep(VbArray<std::int16_t> &status, std::int32_t maxE, std::int16_t window);

// The zulu delta of a place as a schedule header stores it: whole hours as
// they are, a fractional number of hours as hundredths, a value already in
// hundredths (magnitude above 49) as it is.
std::int16_t StoredZuluDelta(float zuluDelta);

// The .qsc file beside a source: its last three characters become "qsc".
std::string QscBeside(const std::string &source);

// True when the import may write the .qsc: it does not exist yet, or the user
// agreed to replace it.
bool MayWriteQsc(AppState &app, const std::string &qscPath);

} // namespace files
} // namespace quav
