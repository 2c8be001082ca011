// The location tables (cities.txt, bases.txt): every row read is on the
// globe, in a zone some place has, and gives its degree texts and its file
// row.

#include "FuzzSupport.h"

#include "core/Locations.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    // The tables live in the shared data folder below PUBLIC.
    static const std::string folder = [] {
        const std::string pub = fuzz::ScratchFolder() + "/public";
        std::filesystem::create_directories(pub + "/Brenvik/QUAV");
        setenv("PUBLIC", pub.c_str(), 1);
        return pub + "/Brenvik/QUAV";
    }();
    fuzz::WriteBytes(folder + "/cities.txt", data, size);

    fuzz::QuietPlatform ui;
    AppState app(ui);
    app.programFolder = fuzz::ScratchFolder();
    ReadLocFile(app, "cities.txt");
    for (const LocationRecord &row : app.CityTable) {
        if (!PublicStuff::OnTheGlobe(row.Lat, row.Lon) || !PublicStuff::ZoneKept(row.ZuluDelta))
            std::abort();
        PublicStuff::DegreesMinutesText(row.Lat, true);
        PublicStuff::DegreesMinutesText(row.Lon, false);
        PublicStuff::LocationFileRow(row);
    }
    return 0;
}
