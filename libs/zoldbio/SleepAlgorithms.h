// The 22 numbered sleep/wake scoring algorithms: their names, the kind of
// activity channel each one reads, the epoch it scores on, and the built-in
// weighted-window coefficients of the Cole-Kripke and UCSD rows.
#pragma once

#include <cstdint>

namespace zol::scoring {

constexpr int FirstAlgorithm = 1;
constexpr int LastAlgorithm = 22;
constexpr int SadehAdult = 10;
constexpr int SadehInfant = 11;
constexpr int WindowWeights = 7; // epochs F-4 .. F+2 around the scored epoch F
constexpr int AlgorithmNameBytes = 32;

enum class ScoringFamily { WeightedWindow, SadehAdult, SadehInfant };

struct SleepCoefficients
{
    float p = 0.0f;
    float q = 0.0f;
    float weights[WindowWeights] = {};
};

bool IsAlgorithm(int32_t algorithm);

// The family of a valid algorithm number.
ScoringFamily FamilyOf(int32_t algorithm);

// The algorithm's name as the library reports it, or nullptr outside 1..22.
const char *SleepAlgorithmName(int32_t algorithm);

// The channel type an algorithm's source must have, or 0 outside 1..22.
int16_t SourceChannelType(int32_t algorithm);

// The built-in coefficients of algorithms 1..9 and 18..20; false (and
// `out` untouched) for every other number.
bool BuiltInCoefficients(int32_t algorithm, SleepCoefficients &out);

// The scoring epoch in seconds (10, 30 or 60) for an algorithm reading a
// channel of the given type and epoch, or 0 when they do not fit.
int32_t ScoringEpoch(int32_t channelType, int32_t epochSeconds, int32_t algorithm);

} // namespace zol::scoring
