#pragma once

// The seven built-in customer configurations, the selector files that choose
// one at start-up, and the application of a configuration (LoadCCF). A
// configuration sets the criterion line, the two effectiveness zone limits,
// the AutoSleep bed time and maximum sleeps and the tool strip's logo.

#include "core/FixedText.h"

#include <array>
#include <cstdint>
#include <string>

namespace quav {

struct AppState;

struct StandardConfig
{
    FixedText<40> ConfigName;
    FixedText<20> LogoTag;
    std::int16_t CCFAutoSleep = 0;
    std::int16_t BedTimeHHMM = 0;
    std::int16_t MaxSleep = 0;
    float Criterion = 0;
    float GreenMin = 0;
    float YellowMin = 0;
};

constexpr int StandardConfigCount = 7;
// Row of the configuration in force when no selector file chose one.
constexpr int DefaultConfigIndex = 6;

// The rows, in menu order.
const std::array<StandardConfig, StandardConfigCount> &StandardConfigs();

// The short names of the selector files, in the order they are looked for
// (rows 0..5): "<name>.key" in the program folder.
extern const std::array<const char *, 6> SelectorNames;

// The row chosen by a selector file in the program folder, 6 when there is
// none. Only the first file found is used; it is deleted (a file that cannot
// be deleted still chooses its row). Other selector files stay.
int FindKeyFile(const std::string &programFolder);

// Applies row `index` (AppState::ConfigIndex := index): CurrentConfig, the
// criterion line and zone limits, the AutoSleep bed time and maximum sleeps,
// and the model parameters' slow-recovery mode. The logo is the window's
// business (LogoTag of the row).
void LoadCCF(AppState &app, int index);

} // namespace quav
