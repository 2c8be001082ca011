/*
 * Opens the zenith library from the program folder on first use and hands it UTC date-times split
 * into date fields and seconds. SolarZenithAngle gets the function through ZenithFunction, which
 * keeps one ZenithLibrary in the application state; a null pointer from load() comes out as
 * nullopt.
 */
#include "core/SolarZenith.h"

#include "core/AppState.h"
#include "core/Convert.h"

#include <dlfcn.h>

#include <memory>

namespace quav {

ZenithLibrary::~ZenithLibrary()
{
    // Function pointers handed out by load() stop being valid here, so no caller may use one after
    // this object is gone.
    if (m_handle)
        dlclose(m_handle);
}

ZenithLibrary::Function ZenithLibrary::load(const std::string &folder)
{
    // A failed attempt is remembered too: m_function stays null, so a library file added later is
    // not picked up by this object.
    if (m_tried)
        return m_function;
    m_tried = true;
    // Always a full path: the library is taken from the program folder only,
    // never searched for along the loader's paths.
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + ZenithLibraryFile;
    dlerror();
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        m_error = why ? why : "unknown error";
        return nullptr;
    }
    // Clears any older error text, so that a message read below belongs to this dlsym call.
    dlerror();
    void *symbol = dlsym(m_handle, "COMPUTESZA");
    if (!symbol) {
        const char *why = dlerror();
        m_error = why ? why : "COMPUTESZA not found";
        dlclose(m_handle);
        // Reset so that the destructor does not close the handle again.
        m_handle = nullptr;
        return nullptr;
    }
    m_function = reinterpret_cast<Function>(symbol);
    return m_function;
}

ZenithLibrary::Function ZenithFunction(AppState &app)
{
    if (!app.zenith)
        app.zenith = std::make_shared<ZenithLibrary>();
    ZenithLibrary &lib = *app.zenith;
    const ZenithLibrary::Function computeSza = lib.load(app.programFolder);
    if (!computeSza) {
        if (!lib.reported) {
            lib.reported = true;
            app.ui.message(std::string("The solar zenith library ") + ZenithLibraryFile +
                               " could not be loaded, so daylight cannot be computed:\n" +
                               lib.error(),
                           "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        }
    }
    return computeSza;
}

namespace PublicStuff {

std::optional<double> SolarZenithAngle(AppState &app, DateTime utc, double latitude,
                                       double longitude)
{
    const ZenithLibrary::Function computeSza = ZenithFunction(app);
    if (!computeSza)
        return std::nullopt;
    // The date and time fields as whole numbers, the time rounded to the
    // nearest second.
    const DateParts p = SplitDateTime(utc);
    // 13:30:15 becomes 46800 + 1800 + 15 = 48615 seconds after midnight.
    const double seconds = p.hour * 3600.0 + p.minute * 60.0 + p.second;
    return computeSza(p.year, p.month, p.day, seconds, latitude, longitude);
}

} // namespace PublicStuff

} // namespace quav
