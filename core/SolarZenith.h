#pragma once

// The caller side of the solar zenith library: libzenithcalc.so is loaded by
// name from the program folder at the first call and kept for the run.

#include "core/Records.h"

#include <optional>
#include <string>

namespace quav {

struct AppState;

// The loaded library (or the reason it could not be loaded), one per
// application state.
class ZenithLibrary
{
public:
    using Function = double (*)(int, int, int, double, double, double);

    ZenithLibrary() = default;
    ~ZenithLibrary();
    ZenithLibrary(const ZenithLibrary &) = delete;
    ZenithLibrary &operator=(const ZenithLibrary &) = delete;

    // Loads folder + "/libzenithcalc.so" once; later calls return the first
    // outcome. Null when it could not be loaded; error() then says why.
    Function load(const std::string &folder);
    const std::string &error() const { return m_error; }
    // Set once the user has been told that the library is missing.
    bool reported = false;

private:
    bool m_tried = false;
    void *m_handle = nullptr;
    Function m_function = nullptr;
    std::string m_error;
};

constexpr const char *ZenithLibraryFile = "libzenithcalc.so";

// The library's COMPUTESZA, loaded at the first call; null when it cannot be
// loaded, and the user is then told once per run, naming the library and the
// reason. The function itself keeps no state and may be called from any
// thread; loading and telling belong to the calling (user interface) thread.
ZenithLibrary::Function ZenithFunction(AppState &app);

namespace PublicStuff {

// Solar zenith angle in degrees for a UTC date-time (rounded to the second)
// at a latitude and longitude in degrees. When the library cannot be loaded
// the user is told once per run, naming the library and the reason, and every
// call returns nullopt so the caller can tell "unknown" from "dark".
std::optional<double> SolarZenithAngle(AppState &app, DateTime utc, double latitude,
                                       double longitude);

} // namespace PublicStuff

} // namespace quav
