#pragma once

// The words in which the location dialog refuses a typed zone, as the tests
// expect them: what the box takes, and how a zone is written.

#include <string>

namespace quav::test {

inline const std::string ZoneTakes = "it takes hours from -14 to 14, either whole or at least "
                                     "half an hour from Zulu time (0.5 or more, -0.5 or less)";
inline const std::string ZoneWritten =
    ZoneTakes + ", written with a point and at most two decimals, such as 5.5 or -3.75.";

} // namespace quav::test
