// The first pass of a model run: the goal acrophase of every minute and the
// phase-shift rates of every confirmed wake, from the timing of sleep and the
// light around it.

#include "core/Convert.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quav {

namespace {

bool Lit(std::int16_t status)
{
    return (status & (Flag::Light | Flag::Daylight)) != 0;
}

// Light-dependent rates: the more of the sleep that fell into light, the
// slower the phase shifts.
Schedule::ShiftRatePair RatesFor(float lightFraction)
{
    if (lightFraction < 0.167f)
        return {1440.0f, 2160.0f};
    if (lightFraction < 0.333f)
        return {2160.0f, 3240.0f};
    if (lightFraction < 0.5f)
        return {2880.0f, 4320.0f};
    return {3845.0f, 5767.0f};
}

// The awake minutes are counted in a float, which stops growing at 2^24. A
// count that starts at a whole number is kept in an integer that stops there
// too: the same values, and it stays in a register across the calls in the
// scan's loop where a float would go to memory at every minute.
class AwakeCount
{
public:
    explicit AwakeCount(float start)
        : m_whole(!std::signbit(start) && start <= static_cast<float>(Limit) &&
                  start == static_cast<float>(static_cast<std::int32_t>(start)))
        , m_count(m_whole ? static_cast<std::int32_t>(start) : 0)
        , m_float(start)
    {}
    void step()
    {
        if (m_whole)
            m_count += m_count < Limit ? 1 : 0;
        else
            m_float += 1;
    }
    bool is(std::int32_t n) const
    {
        return m_whole ? m_count == n : m_float == static_cast<float>(n);
    }
    float value() const { return m_whole ? static_cast<float>(m_count) : m_float; }

private:
    static constexpr std::int32_t Limit = 1 << 24;
    bool m_whole;
    std::int32_t m_count;
    float m_float;
};

} // namespace

void Schedule::GoalScan()
{
    // Every element is written below; an array that already has the
    // schedule's bounds need not be zeroed first.
    if (PhaseRef.lower() != 1 || PhaseRef.upper() != MaxE)
        PhaseRef.redim(1, MaxE);

    float goalStart;
    if (app().NewSchedule) {
        // A new schedule's acrophase follows the bed time: 23:00 gives 18.
        double start = VbInt(Val(app().AutoSlp.BedTime) / 100.0) - 5;
        if (start < 0)
            start += 24;
        goalStart = static_cast<float>(start);
        Header.Model.P24 = goalStart;
    } else {
        goalStart = Header.Model.P24;
    }
    DST = (Status[FirstMinute] & Flag::DST) ? 1 : 0;
    if (DST == 1)
        goalStart -= 1;

    double goalHistory[3] = {goalStart, goalStart, goalStart};
    std::int32_t wakeMinute = 0;
    std::int32_t sleepOnset = 1;
    std::int32_t onsetCandidate = 0;
    bool scanStarted = false;
    AdjustedCapacity = Header.Model.Rc;

    // Every goal update rewrites PhaseRef from its onset to the end; onsets
    // only grow, so the updates are kept and laid down once after the scan.
    struct GoalFrom
    {
        std::int32_t first;
        float goal;
    };
    std::vector<GoalFrom> goals;

    // Status must hold minutes 1..MaxE; indexing the last one reports a
    // short array before the scan relies on it.
    if (MaxE >= 1 && (Status.lower() != 1 || Status.upper() < MaxE))
        (void)Status[Status.lower() != 1 ? 1 : MaxE];
    auto status = [this](std::int32_t m) { return Status.data()[static_cast<std::size_t>(m - 1)]; };
    const bool phaseShift = Header.PhaseShift == 1;
    const bool lightRates = Header.Version >= 0;
    // The counters and rates move at every minute: kept in locals through
    // the scan and put back after it.
    std::int32_t sleepRun = SleepRun;
    AwakeCount awakeMinutes(AwakeMinutes);
    float delay = Delay, advance = Advance;

    for (std::int32_t m = 1; m <= MaxE; ++m) {
        if ((status(m) & Flag::Asleep) || !scanStarted) {
            scanStarted = true;
            ++sleepRun;
            if (sleepRun != 60)
                continue;
            // A confirmed sleep: 60 consecutive minutes.
            onsetCandidate = m - 60;
            awakeMinutes = AwakeCount(0);
            sleepOnset = onsetCandidate;
            if (wakeMinute > 0 && onsetCandidate > 0 && phaseShift) {
                const std::int32_t w = onsetCandidate - wakeMinute;
                const std::int32_t k = w / 1440;
                const std::int32_t n = w % 1440;
                // Minute 4321 covers 00:00..00:01, so index mod 1440 is the
                // clock minute at the end of that minute.
                const double h = (wakeMinute % 1440) / 60.0;
                const float midWake =
                    static_cast<float>(((h + 12) * 1440.0 * k + (h + n / 120.0) * n) / w);
                goalHistory[0] = goalHistory[1];
                goalHistory[1] = goalHistory[2];
                goalHistory[2] = static_cast<double>(Header.Model.RA) + midWake;
                const float b = static_cast<float>(w / 120);
                const float goal = static_cast<float>(
                    (goalHistory[0] * 0.3333 + goalHistory[1] * 0.6667 + b * goalHistory[2]) /
                    (b + 1.0));
                goals.push_back({onsetCandidate, goal});
                sleepOnset = onsetCandidate;
                wakeMinute = 0;
                onsetCandidate = 0;
            }
        } else {
            awakeMinutes.step();
            if (awakeMinutes.is(60)) {
                // A confirmed wake: 60 awake minutes since the last
                // confirmed sleep.
                wakeMinute = m - 60;
                std::int32_t l = wakeMinute - sleepOnset;
                if (l == 0)
                    l = 1;
                if (sleepOnset == 0)
                    sleepOnset = 1;
                std::int32_t lit = 0;
                for (std::int32_t j = sleepOnset; j <= wakeMinute - 1; ++j)
                    lit += Lit(status(j)) ? 1 : 0;
                float lightFraction = l > 0 ? static_cast<float>(lit) / l : 0.0f;
                std::int32_t litDay = 0;
                for (std::int32_t j = std::max<std::int32_t>(1, wakeMinute - 1440);
                     j <= wakeMinute - 1; ++j)
                    litDay += Lit(status(j)) ? 1 : 0;
                const std::int32_t dark = 1440 - litDay;
                // Sleep that cannot have fallen into the dark of the last day
                // counts as sleep in light.
                const std::int32_t excess = dark >= l ? 0 : l - dark;
                lightFraction -= static_cast<float>(excess) / l;
                ShiftRatePair pair{3845.0f, 5767.0f};
                if (lightRates)
                    pair = RatesFor(lightFraction);
                delay = pair.Delay;
                advance = pair.Advance;
                ShiftRates.push_back(pair);
            }
            sleepRun = 0;
        }
    }
    SleepRun = sleepRun;
    AwakeMinutes = awakeMinutes.value();
    Delay = delay;
    Advance = advance;

    std::vector<float> &ref = PhaseRef.data(); // element m - 1 is minute m
    std::int32_t from = 1;
    float goal = goalStart;
    for (const GoalFrom &g : goals) {
        std::fill(ref.begin() + (from - 1), ref.begin() + (std::max(from, g.first) - 1), goal);
        from = std::max(from, g.first);
        goal = g.goal;
    }
    if (MaxE >= from)
        std::fill(ref.begin() + (from - 1), ref.end(), goal);
}

} // namespace quav
