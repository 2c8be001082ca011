#pragma once

// The computing core of the statistics window: the sleep, wake and work
// intervals of a schedule found from its status words, whole-schedule totals,
// each interval's mean effectiveness, mean reservoir and minutes below the
// criterion line, and the duration measures of one kind of interval.
//
// Only the schedule proper counts (FirstMinute..MaxE). A sleep already in
// progress when the schedule starts (asleep in the last lead-in minute), and
// a sleep or work interval still running at MaxE, are no intervals here; a
// wake span still running at MaxE is, ending at MaxE. Their minutes still
// count in the totals.
//
// Durations and counts are 32-bit and every sum is accumulated in double: a
// month without sleep is a wake span of over 40,000 minutes, and the figures
// of a 90-day schedule must not drift in their shown decimals.

#include "core/Records.h"
#include "core/VbArray.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quav {

enum class StatsKind { Work = 1, Wake = 2, Sleep = 3 };

// The per-minute arrays of the schedule and what the walk needs beside them.
struct StatsInput
{
    const VbArray<std::int16_t> &status; // MinuteFlags
    const VbArray<float> &effectiveness;
    const VbArray<float> &reservoir;
    float criterionLine = 77.5f;
    std::int32_t maxE = 0;
};

// A schedule whose arrays do not cover the minutes the walk reads.
class StatsLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The duration measures of one kind, in minutes.
struct DurationMeasures
{
    std::int32_t N = 0;
    double mean = 0;
    double median = 0;
    double SD = 0;
    double shortest = 0;
    double longest = 0;
};

class StatsFigures
{
public:
    // Rebuilds everything from the arrays; nothing of an earlier run is kept.
    // Throws StatsLoadError (everything then empty) when the arrays do not
    // hold minutes FirstMinute - 1..MaxE.
    void LoadEm(const StatsInput &input);

    // N, mean, median, sample SD, shortest and longest duration of a kind.
    // No sleep interval gives N 0 and -1 for the five measures; no work or
    // wake interval gives 0 for all six.
    DurationMeasures GetStats(StatsKind kind) const;

    const std::vector<IntervalRecord> &intervals(StatsKind kind) const;

    std::vector<IntervalRecord> SleepInts;
    std::vector<IntervalRecord> WakeInts;
    std::vector<IntervalRecord> WorkInts;

    // Totals over FirstMinute..MaxE.
    std::int32_t SleepMinutes = 0;
    std::int32_t WorkMinutes = 0;
    double EffectivenessSum = 0;
    double ReservoirSum = 0;

    static std::int32_t Duration(const IntervalRecord &r)
    {
        return r.EndMinute - r.StartMinute + 1;
    }

private:
    void clear();
};

} // namespace quav
