// Marking sleep, awake, work and off-work spans on the graph with keys, and
// the statistics interval of a window. A span covers [mark, cursor - 1].
// The shared cursor may stand past the end of a shorter schedule (another
// window moved it there), so every span, scan and mean is clipped to this
// schedule's own minutes.

#include "core/Schedule.h"

#include "core/Convert.h"
#include "core/EditorsHost.h"

#include <algorithm>
#include <optional>

namespace quav {

namespace {

constexpr int KeyW = 'W';
constexpr int KeyO = 'O';
constexpr int KeyS = 'S';
constexpr int KeyA = 'A';

// The minutes [first, last] that lie in the status words.
struct Span
{
    long first = 0;
    long last = -1;
    bool empty() const { return last < first; }
};

Span clipped(const VbArray<std::int16_t> &status, std::int32_t mark, std::int32_t cursor)
{
    if (status.empty())
        return {};
    return {std::max<long>(mark, status.lower()),
            std::min<long>(static_cast<long>(cursor) - 1, status.upper())};
}

bool askOverlap(AppState &app)
{
    return app.ui.message("Work and Sleep intervals should not overlap\r\nIs this what you want?",
                          "QUAV", platform::Buttons::YesNo,
                          platform::Icon::Question) == platform::Answer::Yes;
}

} // namespace

bool Schedule::Overlap(int mode) const
{
    const std::int32_t mark = mode == 0 ? WorkMarkStart : SleepMarkStart;
    const std::int16_t bit = mode == 0 ? Flag::Asleep : Flag::Work;
    if (mark <= 0)
        return false;
    const Span span = clipped(Status, mark, m_app.CursorMinute);
    for (long m = span.first; m <= span.last; ++m)
        if (Status[m] & bit)
            return true;
    return false;
}

bool Schedule::MarkSpan(int keyCode, int shift)
{
    const std::int32_t c = m_app.CursorMinute;
    ScheduleView &v = view();

    if (shift == 0) {
        switch (keyCode) {
        case KeyW:
            if (Overlap(0) && !askOverlap(m_app))
                return false;
            WorkMarkStart = c;
            v.ShowEditStart(true);
            v.SetCaption("Move the cursor to end of Work period, Press Shift+W");
            return true;
        case KeyO:
            WorkMarkStart = c;
            v.ShowEditStart(true);
            v.SetCaption("Move the cursor to end of Off Work period, Press Shift+O");
            return true;
        case KeyS:
            if (Overlap(1) && !askOverlap(m_app))
                return false;
            SleepMarkStart = c;
            v.ShowEditStart(true);
            AwakeMarkStart = 0;
            StatStart = 0;
            v.SetCaption("Move the cursor to end of Sleep period, Press Shift+S");
            return true;
        case KeyA:
            AwakeMarkStart = c;
            SleepMarkStart = 0;
            StatStart = 0;
            v.SetCaption("Move the cursor to end of Awake period, Press Shift+A");
            v.ShowEditStart(true);
            return true;
        default:
            return true;
        }
    }
    if (shift != 1)
        return true;

    // Ends a sleep (S) or awake (A) span at the cursor: the sleep bit and
    // environment of its minutes become `set` (none: the mark is only
    // dropped); a change is taken into the intervals and arms Recalculate.
    auto endSleepSpan = [&](std::int32_t &mark, std::optional<std::int16_t> set) {
        bool changed = false;
        if (set) {
            const Span span = clipped(Status, mark, c);
            for (long m = span.first; m <= span.last; ++m) {
                const auto word = static_cast<std::int16_t>((Status[m] & ~13) | *set);
                if (word != Status[m]) {
                    Status[m] = word;
                    changed = true;
                }
            }
        }
        if (changed) {
            GetIntervals();
            v.ShowSleep();
            SchChanged = true;
            RecalcNeeded = true;
            EnableRecalc();
        }
        v.ShowEditStart(false);
        mark = 0;
        return true;
    };

    switch (keyCode) {
    case KeyW:
    case KeyO: {
        // A pending mark waits for a cursor after it.
        if (WorkMarkStart == 0 || c <= WorkMarkStart)
            return true;
        if (keyCode == KeyW && Overlap(0) && !askOverlap(m_app))
            return false;
        const Span span = clipped(Status, WorkMarkStart, c);
        for (long m = span.first; m <= span.last; ++m)
            Status[m] = static_cast<std::int16_t>(keyCode == KeyW ? Status[m] | Flag::Work
                                                                  : Status[m] & ~Flag::Work);
        GetIntervals();
        v.ShowWork();
        SchChanged = true;
        WorkMarkStart = 0;
        v.ShowEditStart(false);
        return true;
    }
    case KeyS: {
        if (SleepMarkStart == 0 || c <= SleepMarkStart)
            return endSleepSpan(SleepMarkStart, std::nullopt);
        if (Overlap(1) && !askOverlap(m_app))
            return false;
        // The picker offers the environment it showed last.
        const std::int32_t kept = std::clamp<std::int32_t>(m_app.SQSelected, 0, 3) * 4;
        // At the cursor line, where the span ends.
        std::int32_t env =
            m_app.Editors ? m_app.Editors->ChooseSleepEnvironment(kept, std::nullopt) : kept;
        env &= Flag::EnvMask;
        return endSleepSpan(SleepMarkStart, static_cast<std::int16_t>(1 | env));
    }
    case KeyA:
        if (AwakeMarkStart == 0 || c <= AwakeMarkStart)
            return endSleepSpan(AwakeMarkStart, std::nullopt);
        return endSleepSpan(AwakeMarkStart, std::int16_t{0});
    default:
        return true;
    }
}

void Schedule::CancelMarks()
{
    SleepMarkStart = 0;
    AwakeMarkStart = 0;
    ScheduleView &v = view();
    v.ShowEditStart(false);
    v.ShowIntMark(0, false);
    v.ShowIntMark(1, false);
}

void Schedule::SetStatInterval(std::int32_t minute, int mode)
{
    if (mode == 0) {
        StatStart = minute;
        StatEnd = 0;
    } else if (mode == 1) {
        StatEnd = minute;
    }
}

std::vector<std::string> Schedule::StatsBoxLines()
{
    // Only the minutes of this schedule count; a window whose schedule ends
    // before the interval starts (or whose model never ran) has no figures.
    if (StatStart < 1 || StatEnd <= StatStart || StatStart > MaxE || Effectiveness.empty())
        return {};
    const std::int32_t end = std::min(StatEnd, MaxE + 1);
    double sum = 0;
    long count = 0;
    for (std::int32_t m = StatStart; m < end; ++m) {
        if (!Effectiveness.contains(m))
            return {};
        sum += Effectiveness[m];
        ++count;
    }
    if (count == 0)
        return {};
    std::int32_t a = StatStart;
    std::int32_t b = end;
    std::vector<std::string> lines;
    lines.push_back("Start: " + EpochToTime(a));
    lines.push_back("End: " + EpochToTime(b));
    lines.push_back("Duration: " + std::to_string(end - StatStart));
    lines.push_back("Av. Effect.: " + FormatNumber(sum / count, "0.00"));
    return lines;
}

void Schedule::DoStats(int mode)
{
    ScheduleView &v = view();
    if (mode == 0) {
        v.ShowEditStart(false);
        v.ShowIntMark(1, false);
        v.ShowIntervalInfo({}, 0);
        v.HideImportInfo();
        v.HideEventPanel();
        v.ShowIntMark(0, true);
        AwakeMarkStart = 0;
        SleepMarkStart = 0;
        return;
    }
    if (mode != 1)
        return;
    const std::vector<std::string> lines = StatsBoxLines();
    if (lines.empty())
        return;
    v.ShowIntMark(1, true);
    v.ShowIntervalInfo(lines, StatStart);
}

} // namespace quav
