#include "SleepAlgorithms.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zol::scoring {

namespace {

struct AlgorithmRow
{
    const char *name;
    int16_t sourceType;
};

// Index 0 is unused so that the row number is the algorithm number. These
// texts end up in the AlgorithmName field of every sleep channel scored, so
// they stay exactly as written, "USCD PIM" included.
constexpr std::array<AlgorithmRow, LastAlgorithm + 1> Algorithms{{
    {nullptr, 0},
    {"Cole-Kripke KVR ZCM 10 sec", 8},
    {"Cole-Kripke KVR ZCM 1 min", 8},
    {"Cole-Kripke Glimmet SumAct", 1},
    {"Cole-Kripke Glimmet MaxAct", 2},
    {"UCSD Zero Crossing", 8},
    {"UCSD Time-Above-Threshold", 13},
    {"USCD PIM", 14},
    {"UCSD Glimmet SumAct", 1},
    {"UCSD Glimmet MaxAct", 2},
    {"Sadeh Adult KVR ZCM", 8},
    {"Sadeh Infant KVR ZCM", 8},
    {"Custom Glimmet SumAct", 1},
    {"Custom Glimmet MaxAct", 2},
    {"Custom KVR ZCM 10 sec", 8},
    {"Custom KVR ZCM 1 min", 8},
    {"Custom KVR TAT", 13},
    {"Custom KVR PIM", 14},
    {"Cole-Kripke KVR ZCM 30sec", 8},
    {"UCSD PIM Low", 64},
    {"UCSD PIM High", 63},
    {"Custom PIM Low", 64},
    {"Custom PIM High", 63},
}};

// The built-in coefficients as three tables of twelve columns: P, Q and the
// seven weights (one row per window position). Algorithms 1..9 use columns
// 0..8, algorithms 18, 19 and 20 columns 9, 10 and 11.
constexpr int CoefficientColumns = 12;

constexpr float ScaleP[CoefficientColumns] = {0.01f, 0.0033f, 0.04f, 1.0f,  0.01f,   0.01f,
                                              0.01f, 0.09f,   0.05f, 0.01f, 0.0025f, 0.00125f};

constexpr float OffsetQ[CoefficientColumns] = {};

constexpr float Weights[WindowWeights][CoefficientColumns] = {
    // w0: epoch F-4
    {0.404f, 1.06f, 1.06f, 0.0392f, 0.1f, 0.1f, 0.01f, 0.1f, 0.01f, 0.5f, 0.01f, 0.01f},
    // w1: epoch F-3
    {0.598f, 0.54f, 0.54f, 0.0199f, 0.15f, 0.15f, 0.015f, 0.15f, 0.015f, 0.3f, 0.015f, 0.015f},
    // w2: epoch F-2
    {0.326f, 0.58f, 0.38f, 0.014f, 0.28f, 0.28f, 0.028f, 0.28f, 0.028f, 0.14f, 0.028f, 0.028f},
    // w3: epoch F-1
    {0.441f, 0.76f, 0.76f, 0.028f, 0.31f, 0.31f, 0.031f, 0.31f, 0.031f, 0.28f, 0.031f, 0.031f},
    // w4: the scored epoch F
    {1.408f, 2.3f, 0.3f, 0.085f, 0.85f, 0.85f, 0.085f, 0.85f, 0.085f, 1.21f, 0.085f, 0.085f},
    // w5: epoch F+1
    {0.508f, 0.74f, 0.74f, 0.0274f, 0.15f, 0.15f, 0.015f, 0.15f, 0.015f, 0.08f, 0.015f, 0.015f},
    // w6: epoch F+2
    {0.35f, 0.67f, 0.67f, 0.0248f, 0.1f, 0.1f, 0.01f, 0.1f, 0.01f, 0.5f, 0.01f, 0.01f},
};

int coefficientColumn(int32_t algorithm)
{
    if (algorithm >= 1 && algorithm <= 9)
        return algorithm - 1;
    if (algorithm >= 18 && algorithm <= 20)
        return algorithm - 18 + 9;
    return -1;
}

bool oneOf(int32_t value, std::initializer_list<int32_t> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

bool IsAlgorithm(int32_t algorithm)
{
    return algorithm >= FirstAlgorithm && algorithm <= LastAlgorithm;
}

ScoringFamily FamilyOf(int32_t algorithm)
{
    if (algorithm == SadehAdult)
        return ScoringFamily::SadehAdult;
    if (algorithm == SadehInfant)
        return ScoringFamily::SadehInfant;
    return ScoringFamily::WeightedWindow;
}

const char *SleepAlgorithmName(int32_t algorithm)
{
    return IsAlgorithm(algorithm) ? Algorithms[static_cast<size_t>(algorithm)].name : nullptr;
}

int16_t SourceChannelType(int32_t algorithm)
{
    return IsAlgorithm(algorithm) ? Algorithms[static_cast<size_t>(algorithm)].sourceType
                                  : int16_t{0};
}

bool BuiltInCoefficients(int32_t algorithm, SleepCoefficients &out)
{
    const int column = coefficientColumn(algorithm);
    if (column < 0)
        return false;
    out.p = ScaleP[column];
    out.q = OffsetQ[column];
    for (int k = 0; k < WindowWeights; ++k)
        out.weights[k] = Weights[k][column];
    return true;
}

int32_t ScoringEpoch(int32_t channelType, int32_t epochSeconds, int32_t algorithm)
{
    if (!oneOf(channelType, {1, 2, 8, 13, 14, 63, 64}))
        return 0;
    if (!oneOf(epochSeconds, {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60}))
        return 0;
    if (!IsAlgorithm(algorithm) || SourceChannelType(algorithm) != channelType)
        return 0;
    if ((algorithm == 1 || algorithm == 14) && epochSeconds > 10)
        return 0;
    if (oneOf(algorithm, {1, 4, 9, 13, 14}))
        return oneOf(epochSeconds, {3, 4, 6}) ? 0 : 10;
    if (algorithm == 18)
        return oneOf(epochSeconds, {4, 12, 20, 60}) ? 0 : 30;
    return 60;
}

} // namespace zol::scoring
