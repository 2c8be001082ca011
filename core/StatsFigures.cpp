/*
 * Walks a schedule's minutes once to find its sleep, wake and work intervals and its totals, then
 * derives each interval's means and each kind's duration measures. LoadEm checks the array bounds
 * first, because the walk and the averaging read without checks. The walk opens an interval at a
 * change of state and closes the one that ended. Intervals still open after the last minute are
 * then dropped or ended, and only after that can figures() average over them. GetStats reads the
 * lists LoadEm left, so it gives empty results until LoadEm has run.
 */
#include "core/StatsFigures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quav {

void StatsFigures::clear()
{
    SleepInts.clear();
    WakeInts.clear();
    WorkInts.clear();
    SleepMinutes = 0;
    WorkMinutes = 0;
    EffectivenessSum = 0;
    ReservoirSum = 0;
}

namespace {

// A previous state that equals neither true nor false, so that the first
// minute always counts as a change.
enum class Prev { Unknown, Off, On };

Prev state(bool on)
{
    return on ? Prev::On : Prev::Off;
}

// Testing the two ends is enough, since MinuteView relies on the values lying in one unbroken run
// from the lower bound.
template <typename T>
void requireMinutes(const VbArray<T> &a, const char *what, std::int32_t first, std::int32_t last)
{
    if (!a.contains(first) || !a.contains(last))
        throw StatsLoadError(std::string("the schedule's ") + what + " do not cover minutes " +
                             std::to_string(first) + " to " + std::to_string(last));
}

// Unchecked reads of an array whose bounds were checked once: the walk reads
// every minute of the schedule several times.
template <typename T> class MinuteView
{
public:
    // Keeps only a pointer and the lower bound, so the array must outlive the view and must not be
    // resized meanwhile.
    explicit MinuteView(const VbArray<T> &a) : m_data(a.data().data()), m_lower(a.lower()) {}
    T operator[](std::int32_t m) const { return m_data[m - m_lower]; }

private:
    const T *m_data;
    long m_lower;
};

// An empty list is normal here: waking from a sleep that began in the lead-in, or starting off
// work, ends an interval that was never opened.
void closeLast(std::vector<IntervalRecord> &list, std::int32_t endMinute)
{
    if (!list.empty())
        list.back().EndMinute = endMinute;
}

// The end stays at the record's default until closeLast sets it; LoadEm tells a running interval
// by an end of 0 or one before its start.
void open(std::vector<IntervalRecord> &list, std::int32_t startMinute)
{
    IntervalRecord r;
    r.StartMinute = startMinute;
    list.push_back(r);
}

// Every record needs its final end by now: a missing one would skip the loop and spoil the
// divisor.
void figures(std::vector<IntervalRecord> &list, const StatsInput &in)
{
    const MinuteView<float> effectiveness(in.effectiveness);
    const MinuteView<float> reservoir(in.reservoir);
    for (IntervalRecord &r : list) {
        double sumE = 0;
        double sumR = 0;
        std::int32_t below = 0;
        for (std::int32_t k = r.StartMinute; k <= r.EndMinute; ++k) {
            const float e = effectiveness[k];
            sumE += e;
            sumR += reservoir[k];
            if (e < in.criterionLine)
                ++below;
        }
        // Both ends count, so minutes 5000 to 5002 give 3. A minute exactly on the criterion line
        // is not counted as below it.
        const double n = static_cast<double>(r.EndMinute) - r.StartMinute + 1;
        r.MeanEffectiveness = static_cast<float>(sumE / n);
        r.MeanReservoir = static_cast<float>(sumR / n);
        r.BelowCriterion = below;
    }
}

} // namespace

void StatsFigures::LoadEm(const StatsInput &in)
{
    clear();
    const std::int32_t maxE = in.maxE;
    if (maxE < FirstMinute)
        throw StatsLoadError("the schedule has no minutes after its lead-in");
    // The lead-in rule reads the last lead-in minute.
    requireMinutes(in.status, "status words", FirstMinute - 1, maxE);
    requireMinutes(in.effectiveness, "effectiveness values", FirstMinute, maxE);
    requireMinutes(in.reservoir, "reservoir values", FirstMinute, maxE);

    Prev prevSleep = Prev::Unknown;
    Prev prevWork = Prev::Unknown;
    const MinuteView<std::int16_t> status(in.status);
    const MinuteView<float> effectiveness(in.effectiveness);
    const MinuteView<float> reservoir(in.reservoir);
    const bool asleepBefore = (status[FirstMinute - 1] & Flag::Asleep) != 0;
    for (std::int32_t i = FirstMinute; i <= maxE; ++i) {
        const std::int16_t flags = status[i];
        const bool asleep = (flags & Flag::Asleep) != 0;
        const bool atWork = (flags & Flag::Work) != 0;
        if (asleep)
            ++SleepMinutes;
        if (atWork)
            ++WorkMinutes;
        EffectivenessSum += effectiveness[i];
        ReservoirSum += reservoir[i];

        // Sleep from 5000 to 5479 closes the wake span at 4999, and waking at 5480 closes the
        // sleep at 5479, a duration of 480.
        if (state(asleep) != prevSleep) {
            if (asleep) {
                // A sleep already in progress when the schedule starts is no
                // interval of the statistics.
                if (!(i == FirstMinute && asleepBefore)) {
                    open(SleepInts, i);
                    closeLast(WakeInts, i - 1);
                }
            } else {
                open(WakeInts, i);
                closeLast(SleepInts, i - 1);
            }
            // Updated even when the lead-in sleep was skipped; otherwise the next minute would
            // look like a change and open that sleep one minute late.
            prevSleep = state(asleep);
        }
        // Work has no lead-in rule: work under way at FirstMinute opens an interval there.
        if (state(atWork) != prevWork) {
            if (atWork)
                open(WorkInts, i);
            else
                closeLast(WorkInts, i - 1);
            prevWork = state(atWork);
        }
    }

    // A sleep or work interval still running at MaxE is dropped; a wake span
    // still running ends at MaxE.
    if (!SleepInts.empty() &&
        (SleepInts.back().EndMinute == 0 || SleepInts.back().EndMinute >= maxE))
        SleepInts.pop_back();
    // Waking in the very last minute gives a span that starts and ends at maxE, with duration 1.
    if (!WakeInts.empty() && WakeInts.back().EndMinute < WakeInts.back().StartMinute)
        WakeInts.back().EndMinute = maxE;
    if (!WorkInts.empty() && (WorkInts.back().EndMinute == 0 || WorkInts.back().EndMinute >= maxE))
        WorkInts.pop_back();

    figures(SleepInts, in);
    figures(WakeInts, in);
    figures(WorkInts, in);
}

const std::vector<IntervalRecord> &StatsFigures::intervals(StatsKind kind) const
{
    switch (kind) {
    case StatsKind::Work:
        return WorkInts;
    case StatsKind::Wake:
        return WakeInts;
    case StatsKind::Sleep:
        break;
    }
    // Sleep leaves the switch to return here, so every path returns a list.
    return SleepInts;
}

DurationMeasures StatsFigures::GetStats(StatsKind kind) const
{
    const std::vector<IntervalRecord> &list = intervals(kind);
    DurationMeasures m;
    m.N = static_cast<std::int32_t>(list.size());
    if (m.N == 0) {
        if (kind == StatsKind::Sleep)
            m.mean = m.median = m.SD = m.shortest = m.longest = -1;
        return m;
    }

    std::vector<std::int32_t> d;
    d.reserve(list.size());
    double sum = 0;
    for (const IntervalRecord &r : list) {
        d.push_back(Duration(r));
        sum += d.back();
    }
    std::sort(d.begin(), d.end());
    m.shortest = d.front();
    m.longest = d.back();
    m.mean = sum / m.N;
    // A single interval has no spread, and the sample formula below would divide by zero.
    if (m.N == 1) {
        m.median = m.mean;
        m.SD = 0;
        return m;
    }
    const std::size_t n = d.size();
    if (n % 2 == 1) {
        m.median = d[n / 2];
    } else {
        // With durations 400 and 480 the median is 400 + 80 / 2 = 440.
        const double a = d[n / 2 - 1];
        const double b = d[n / 2];
        m.median = a + (b - a) / 2;
    }
    double squares = 0;
    for (std::int32_t v : d)
        squares += (v - m.mean) * (v - m.mean);
    // For 400 and 480 the squares sum to 3200, and dividing by N - 1 = 1 gives an SD of about
    // 56.6.
    m.SD = std::sqrt(squares / (m.N - 1));
    return m;
}

} // namespace quav
