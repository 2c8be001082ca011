// Sleep estimated from rules instead of records: the regular nights of the
// lead-in that every model run starts from, and the automatic sleep estimate
// around the work of the schedule days.

#include "core/AutoSleepRanges.h"
#include "core/Convert.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace quav {

namespace {

// A clock box "hhmm" as a minute of the day: 2330 gives 1410. A text the
// box cannot use stops the caller before any minute is touched.
std::int32_t ClockMinute(const AutoSleepOptions &options, AutoSleepBox box)
{
    RequireUsableAutoSleepText(options, box);
    const double v = Val(AutoSleepText(options, box));
    const long long whole = static_cast<long long>(RoundHalfEven(v));
    return static_cast<std::int32_t>(VbInt(v / 100.0) * 60 + static_cast<double>(whole % 100));
}

// A number of hours or minutes of a box, checked against what the box takes.
double BoxNumber(const AutoSleepOptions &options, AutoSleepBox box)
{
    RequireUsableAutoSleepText(options, box);
    return Val(AutoSleepText(options, box));
}

// The commute in minutes. A text that is no number keeps its own message;
// a number beyond a day is refused like the other boxes.
double CommuteMinutes(const AutoSleepOptions &options)
{
    const double hours = CommuteHours(options.CommuteTime);
    RequireUsableAutoSleepText(options, AutoSleepBox::CommuteTime);
    return static_cast<float>(hours * 60.0);
}

// Rounding of values the ranges keep within a few days of minutes.
std::int32_t RoundToLong(double v)
{
    return CLng(RoundHalfEven(v));
}

bool Asleep(std::int16_t s)
{
    return (s & Flag::Asleep) != 0;
}

constexpr std::int16_t ClearSleepMask = static_cast<std::int16_t>(~(Flag::Asleep | Flag::EnvMask));

// The settings of one AutoSleep run, read from the option texts once.
struct AutoSleepSettings
{
    std::int32_t B = 0;  // bed time, minute of the day
    std::int32_t XR = 0; // rest-day maximum, minutes
    std::int32_t W = 0;  // wake time, minute of the day
    std::int32_t XW = 0; // work-day maximum, minutes
    std::int32_t N = 0;  // minimum sleep, minutes
    float C = 0;         // commute, minutes
};

} // namespace

// ---- the automatic-sleep day clock, as LocalDayMinute and EpochToDay read
// it, found by binary search over the ascending boundaries.
namespace {

struct DayClock
{
    const std::vector<std::int32_t> &lm;
    long count;

    std::int32_t minuteOfDay(std::int32_t m) const
    {
        const long n = std::min<long>(count + 1, static_cast<long>(lm.size()));
        const auto it = std::upper_bound(lm.begin(), lm.begin() + n, m);
        if (it == lm.begin() + n)
            return 0;
        return static_cast<std::int16_t>(m - *it + 1440);
    }
    std::int32_t day(std::int32_t m) const
    {
        const long n = std::min<long>(count, static_cast<long>(lm.size()));
        const auto it = std::upper_bound(lm.begin(), lm.begin() + n, m);
        return it == lm.begin() + n ? static_cast<std::int32_t>(count)
                                    : static_cast<std::int32_t>(it - lm.begin());
    }
};

// inWork over sorted, disjoint work runs: the widened runs stay sorted by
// both ends, so only the last one starting at or before m can hold it.
bool InWorkRuns(const std::vector<Schedule::MinuteRun> &runs, std::int32_t n, double c,
                std::int32_t m)
{
    if (n <= 0)
        return false;
    const auto end = runs.begin() + std::min<std::size_t>(static_cast<std::size_t>(n), runs.size());
    auto it =
        std::upper_bound(runs.begin(), end, static_cast<double>(m),
                         [c](double v, const Schedule::MinuteRun &r) { return v < r.First - c; });
    if (it == runs.begin())
        return false;
    --it;
    return m < it->Last + c;
}

} // namespace

bool Schedule::InFZ(std::int32_t d) const
{
    if (FZStart == FZEnd)
        return false;
    if (FZEnd < FZStart)
        return d > FZStart || d <= FZEnd;
    return FZStart < d && d <= FZEnd;
}

bool Schedule::inWork(std::int32_t m, std::int32_t n) const
{
    if (n <= 0)
        return false;
    return InWorkRuns(WorkRuns, n, CommuteMinutes(m_app.AutoSlp), m);
}

void Schedule::GetSleepInts()
{
    SleepRuns.clear();
    int previous = -1; // unknown
    for (std::int32_t m = 1; m <= MaxE; ++m) {
        const int now = Asleep(Status[m]) ? 1 : 0;
        if (now == 1 && previous != 1)
            SleepRuns.push_back({m, 0});
        else if (now == 0 && previous == 1 && !SleepRuns.empty())
            SleepRuns.back().Last = m - 1;
        previous = now;
    }
    if (!SleepRuns.empty() && SleepRuns.back().Last == 0)
        SleepRuns.back().Last = MaxE;
    SleepRunCount = static_cast<std::int32_t>(SleepRuns.size());
}

void Schedule::SetBaselineSleep()
{
    try {
        const AutoSleepOptions &opt = m_app.AutoSlp;
        // The bed time is read on the clock the lead-in is marked with below:
        // with daylight-saving time at the schedule's start the lead-in runs
        // on that clock too, and the local clock of a marked minute already
        // reads an hour later. (The properties dialog's box is not asked: it
        // holds whichever schedule it showed last.)
        const std::int32_t B = ClockMinute(opt, AutoSleepBox::BedTime);
        const bool dstAtStart = (Status.valueAt(FirstMinute) & Flag::DST) != 0;
        const double restHours = BoxNumber(opt, AutoSleepBox::MaxRDSleep);
        std::int32_t W = RoundToLong(restHours * 60 + B) % 1440;
        if (W < 0)
            W += 1440;

        const std::int32_t leadEnd = std::min<std::int32_t>(LeadIn, MaxE);
        std::int32_t asleep = 0;
        for (std::int32_t m = 1; m <= leadEnd; ++m)
            asleep += Asleep(Status[m]) ? 1 : 0;
        if (asleep >= 180)
            return;

        for (std::int32_t m = 1; m <= LeadIn; ++m) {
            std::int16_t &s = Status[m];
            s = static_cast<std::int16_t>(s & ~(Flag::Asleep | Flag::EnvMask | Flag::DST));
            if (dstAtStart)
                s = static_cast<std::int16_t>(s | Flag::DST);
        }

        const std::int32_t blockLength = RoundToLong(restHours) * 60;
        bool seen = false;
        const ZonesKept zones(*this);
        for (std::int32_t m = 1; m <= LeadIn; ++m) {
            std::int32_t at = m;
            EpochToDate(at);
            const DateParts local = SplitDateTime(m_app.LocalDateTime);
            const std::int32_t minute = local.hour * 60 + local.minute;
            if (minute == W && !seen) {
                // Asleep from the start of the lead-in until the first wake.
                for (std::int32_t j = 1; j <= m - 1; ++j)
                    Status[j] = static_cast<std::int16_t>(Status[j] | Flag::Asleep);
                seen = true;
            }
            if (minute == B) {
                const std::int32_t last = std::min(m + blockLength - 1, MaxE);
                for (std::int32_t j = m; j <= last; ++j)
                    Status[j] = static_cast<std::int16_t>(Status[j] | Flag::Asleep);
                if (last >= m)
                    BaselineSleepEnd = last;
                seen = true;
            }
        }
    } catch (const std::exception &) {
        // Baseline sleep is a best effort: what was written stays.
    }
}

bool Schedule::AutoSleep()
{
    view().SetBusyPointer(true);
    const VbArray<std::int16_t> statusBefore = Status;
    const float p24Before = Header.Model.P24;
    try {
        Header.Model.P24 = static_cast<float>(RoundHalfEven(Header.Model.P24));

        const AutoSleepOptions &opt = m_app.AutoSlp;
        AutoSleepSettings s;
        s.B = ClockMinute(opt, AutoSleepBox::BedTime);
        const double restHours = BoxNumber(opt, AutoSleepBox::MaxRDSleep);
        s.XR = RoundToLong(restHours * 60);
        s.W = RoundToLong(restHours * 60 + s.B) % 1440;
        s.XW = RoundToLong(BoxNumber(opt, AutoSleepBox::MaxWDSleep) * 60);
        s.N = RoundToLong(BoxNumber(opt, AutoSleepBox::MinSleep));
        s.C = static_cast<float>(CommuteMinutes(opt));
        FZStart = static_cast<std::int16_t>(ClockMinute(opt, AutoSleepBox::FZStart));
        FZEnd = static_cast<std::int16_t>(ClockMinute(opt, AutoSleepBox::FZEnd));
        std::int32_t L = FZEnd - FZStart;
        if (L < 0)
            L += 1440;
        const double C = s.C;

        // Work runs: First, and the first minute after the run.
        WorkRuns.clear();
        bool inRun = false;
        for (std::int32_t m = 1; m <= MaxE; ++m) {
            const bool work = (Status[m] & Flag::Work) != 0;
            if (work && !inRun)
                WorkRuns.push_back({m, 0});
            else if (!work && inRun)
                WorkRuns.back().Last = m;
            inRun = work;
        }
        if (inRun)
            WorkRuns.back().Last = MaxE;
        const std::int32_t n = static_cast<std::int32_t>(WorkRuns.size());
        if (WorkRuns.empty())
            WorkRuns.push_back({0, 0});

        // The sleep of the schedule days goes; a run that begins in the
        // lead-in is kept whole.
        GetSleepInts();
        for (const MinuteRun &run : SleepRuns) {
            if (run.First < 1 || run.First > MaxE - 1)
                continue;
            for (std::int32_t j = run.First; j <= run.Last; ++j) {
                if (j < FirstMinute)
                    break;
                Status[j] = static_cast<std::int16_t>(Status[j] & ClearSleepMask);
            }
        }

        // Day clock boundaries.
        const ZonesKept zones(*this);
        LocalMidnights.clear();
        for (std::int32_t m = FirstMinute + 1; m <= MaxE; ++m) {
            std::int32_t at = m;
            if (DayMinute(at) == 0)
                LocalMidnights.push_back(m);
        }
        if (LocalMidnights.size() > 32767)
            throw std::runtime_error("The schedule has too many days.");
        LocalMidnightCount = static_cast<std::int16_t>(LocalMidnights.size());
        if (!LocalMidnights.empty()) {
            LocalMidnights.push_back(LocalMidnights.back() + 1440);
        } else {
            // Shorter than a day on the day clock: the boundary after the
            // last minute is where that minute's day ends.
            std::int32_t last = MaxE;
            LocalMidnights.push_back(MaxE + (1440 - DayMinute(last)));
        }
        const DayClock clock{LocalMidnights, LocalMidnightCount};

        // Regular nights, on days without work starting or ending at or
        // after noon.
        std::vector<char> noNight(static_cast<std::size_t>(LocalMidnightCount) + 1, 0);
        for (std::int32_t i = 0; i < n; ++i) {
            for (std::int32_t x : {WorkRuns[i].First, WorkRuns[i].Last}) {
                if (clock.minuteOfDay(x) >= 720)
                    noNight[static_cast<std::size_t>(clock.day(x))] = 1;
            }
        }
        for (std::int32_t m = FirstMinute; m <= MaxE; ++m) {
            const std::int32_t d = clock.minuteOfDay(m);
            if (noNight[static_cast<std::size_t>(clock.day(m))])
                continue;
            if (InFZ(d))
                continue;
            bool window;
            if (s.W == s.B)
                window = false;
            else if (s.W > s.B)
                window = s.B <= d && d < s.W;
            else
                window = d >= s.B || d < s.W;
            if (!window || InWorkRuns(WorkRuns, n, C, m))
                continue;
            Status[m] = static_cast<std::int16_t>(Status[m] | Flag::Asleep);
        }

        // Sleep after each work run.
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t e = WorkRuns[i].Last;
            const std::int32_t h = clock.minuteOfDay(e);
            const std::int32_t P =
                i + 1 < n ? RoundToLong(WorkRuns[i + 1].First - C) : RoundToLong(C + MaxE);
            if (h >= 0 && h < 720) {
                // Work ending in the morning: day sleep up to the forbidden
                // zone, counting what the day already holds.
                const std::int32_t M = LocalMidnights[static_cast<std::size_t>(clock.day(e))];
                std::int32_t slept = 0;
                for (std::int32_t j = std::max(1, M - 1440); j <= std::min(MaxE, M) - 1; ++j)
                    slept += Asleep(Status[j]) ? 1 : 0;
                const std::int32_t to = std::min(RoundToLong(C + e + L + s.XW + 1), MaxE);
                for (std::int32_t j = RoundToLong(C + e); j <= to; ++j) {
                    if (!Asleep(Status[j]) && clock.minuteOfDay(j) < FZStart && j < P) {
                        Status[j] = static_cast<std::int16_t>(Status[j] | Flag::Asleep);
                        ++slept;
                    }
                    if (slept >= s.XW)
                        break;
                }
            } else if (h >= 720) {
                // Work ending in the afternoon or evening: sleep from the
                // commute's end or the next bed time, after the forbidden zone.
                std::int32_t o = C + h >= s.B ? RoundToLong(C + e) : e + (s.B - h);
                const std::int32_t t = FZEnd >= 720 ? FZEnd - 720 : 0;
                if (o > e + t)
                    o = C >= t ? RoundToLong(C + e) : e + t;
                std::int32_t slept = 0;
                const std::int32_t to = std::min(s.XW + o + L, MaxE);
                for (std::int32_t j = o; j <= to; ++j) {
                    if (!InFZ(clock.minuteOfDay(j)) && j < P) {
                        Status[j] = static_cast<std::int16_t>(Status[j] | Flag::Asleep);
                        ++slept;
                    }
                    if (slept >= s.XW)
                        break;
                }
            }
        }

        // Lengths: too long is cut, too short removed, a run cut short by the
        // day's end is lengthened to the rest-day maximum.
        GetSleepInts();
        bool stop = false;
        for (const MinuteRun &run : SleepRuns) {
            if (stop)
                break;
            const std::int32_t a = run.First;
            const std::int32_t b = run.Last;
            const std::int32_t len = b - a + 1;
            if (len > s.XR) {
                for (std::int32_t j = a + s.XR; j <= b; ++j)
                    Status[j] = static_cast<std::int16_t>(Status[j] & ~Flag::Asleep);
            } else if (len < s.N) {
                for (std::int32_t j = a; j <= b; ++j)
                    Status[j] = static_cast<std::int16_t>(Status[j] & ~Flag::Asleep);
            } else if (len < s.XR && (clock.minuteOfDay(b) + 1) % 1440 == 0) {
                for (std::int32_t j = a; j <= a + s.XR - 1; ++j) {
                    if (j > MaxE) {
                        stop = true;
                        break;
                    }
                    if (!InFZ(clock.minuteOfDay(j)) && !InWorkRuns(WorkRuns, n, C, j))
                        Status[j] = static_cast<std::int16_t>(Status[j] | Flag::Asleep);
                }
            }
        }
    } catch (const std::exception &e) {
        Status = statusBefore;
        Header.Model.P24 = p24Before;
        view().SetBusyPointer(false);
        m_app.ui.message(std::string("AutoSleep error: ") + e.what(), "QUAV", platform::Buttons::OK,
                         platform::Icon::Exclamation);
        return false;
    }

    SchChanged = true;
    if (!m_app.NewSchedule)
        Recalc();
    view().SetBusyPointer(false);
    return true;
}

} // namespace quav
