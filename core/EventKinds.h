#pragma once

// Display names of the event kinds and of the drugs of drug events, as the
// event dialog captions them and the minute table and statistics show them.

#include "core/AppDisplay.h"

#include <array>
#include <cstdint>
#include <string>

namespace quav {

// The name of the kind |eventType| (a waypoint stored as -3 is a "Waypoint");
// empty for a value that is no kind.
std::string EventKindName(const DisplayState &app, std::int16_t eventType);

inline constexpr std::array<const char *, 4> DrugNames{"Modafinil", "Amphetamine", "Caffeine",
                                                       "Alcohol"};
// The unit of a dose of each drug, shown beside the dose in the event dialog.
inline constexpr std::array<const char *, 4> DrugUnits{"mg", "mg", "cups", "drinks"};

// The drug option a drug event stores in DrugText ("0".."3"), or -1 when the
// text names no drug.
int DrugIndex(const std::string &drugText);
// The drug's name, or empty when the text names no drug.
std::string DrugName(const std::string &drugText);

} // namespace quav
