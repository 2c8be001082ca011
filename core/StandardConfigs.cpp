/*
 * Builds the table of configurations, lets a selector file in the program folder pick a row and
 * copies that row into the application state. One index ties the steps together: FindKeyFile
 * returns a position in SelectorNames, and LoadCCF uses such an index on the table.
 */
#include "core/StandardConfigs.h"

#include "core/AppState.h"

#include <filesystem>
#include <system_error>

namespace quav {

namespace {

StandardConfig row(const char *name, const char *tag, std::int16_t autoSleep, std::int16_t bedTime)
{
    StandardConfig c;
    c.ConfigName = name;
    c.LogoTag = tag;
    c.CCFAutoSleep = autoSleep;
    c.BedTimeHHMM = bedTime;
    c.MaxSleep = 8;
    c.Criterion = 77.5f;
    c.GreenMin = 90;
    c.YellowMin = 60;
    return c;
}

} // namespace

// The order must match rows 0 to 5 of StandardConfigs(), because a position here is returned as
// the row number: Tesmarok.key gives 2.
const std::array<const char *, 6> SelectorNames{"Corvalen", "Drevanta", "Tesmarok",
                                                "Ulvenor",  "Pellaris", "Quorveth"};

const std::array<StandardConfig, StandardConfigCount> &StandardConfigs()
{
    static const std::array<StandardConfig, StandardConfigCount> rows{
        row("Corvalen", "cvl", 1, 2300),  row("Drevanta", "dv", 3, 2200),
        row("Tesmarok", "tsk", 3, 2200),  row("Ulvenor", "quav", 3, 2200),
        row("Pellaris", "quav", 1, 2300), row("Quorveth", "quav", 1, 2300),
        row("Default", "quav", 1, 2300),
    };
    return rows;
}

int FindKeyFile(const std::string &programFolder)
{
    namespace fs = std::filesystem;
    for (int i = 0; i < static_cast<int>(SelectorNames.size()); ++i) {
        const fs::path path = fs::path(programFolder) / (std::string(SelectorNames[i]) + ".key");
        // With an error code these calls do not throw; a path that cannot be checked counts as no
        // file, and the search goes on.
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            fs::remove(path, ec);
            return i;
        }
    }
    return DefaultConfigIndex;
}

void LoadCCF(AppState &app, int index)
{
    // A bad index leaves the configuration in force unchanged.
    if (index < 0 || index >= StandardConfigCount)
        return;
    app.ConfigIndex = static_cast<std::int16_t>(index);
    const StandardConfig &c = StandardConfigs()[static_cast<std::size_t>(index)];
    app.CurrentConfig = c;
    app.CriterionLine = c.Criterion;
    app.GreenMinimum = c.GreenMin;
    app.YellowMinimum = c.YellowMin;
    app.ModelParams.SetRecoveryMode();
    app.AutoSlp.ApplyConfiguration(c.BedTimeHHMM, c.MaxSleep);
}

} // namespace quav
