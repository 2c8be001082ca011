#pragma once

// A small schedule for the model, sleep and recalculation tests: days from
// Monday 8 January 2024 on the home clock at Greenwich, the built-in model
// parameters, no events, and helpers to lay sleep and work by minute or by
// day and clock time.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace quav::test {

// The days of a test schedule: the header's length and start, the day count,
// the first day's date, the last minute and an empty status word for every
// minute (sleep, work, events and the model are the caller's).
inline void LayOutDays(Schedule &s, int days, DateTime start = DateSerial(2024, 1, 8))
{
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = start;
    s.Date0 = start;
    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(days);
    s.Status.redim(1, s.MaxE);
}

// Minute index of a clock time on a schedule day (day 1 is the first
// schedule day, 0 and below the lead-in): minute 4321 covers 00:00..00:01.
constexpr std::int32_t At(int day, int hour, int minute = 0)
{
    return FirstMinute + (day - 1) * 1440 + hour * 60 + minute;
}

struct ModelTestSchedule
{
    TestPlatform ui;
    AppState app{ui};
    Schedule s{app};

    explicit ModelTestSchedule(int days = 1)
    {
        LayOutDays(s, days);
        s.Header.Model = Schedule::BuiltInModel();
        s.Header.Version = 0;
        // The automatic phase shift on, as a new schedule has it.
        s.Header.PhaseShift = 1;
        app.ModelParams.SetupTextBoxes();
    }

    void set(std::int32_t from, std::int32_t to, std::int16_t bits)
    {
        for (std::int32_t m = from; m <= to; ++m)
            s.Status[m] = static_cast<std::int16_t>(s.Status[m] | bits);
    }
    void clear(std::int32_t from, std::int32_t to, std::int16_t bits)
    {
        for (std::int32_t m = from; m <= to; ++m)
            s.Status[m] = static_cast<std::int16_t>(s.Status[m] & ~bits);
    }
    void sleep(std::int32_t from, std::int32_t to) { set(from, to, Flag::Asleep); }
    void work(std::int32_t from, std::int32_t to) { set(from, to, Flag::Work); }

    bool asleep(std::int32_t m) const { return (s.Status[m] & Flag::Asleep) != 0; }
    // The asleep runs First..Last within from..to.
    std::vector<Schedule::MinuteRun> sleepRuns(std::int32_t from, std::int32_t to) const
    {
        std::vector<Schedule::MinuteRun> runs;
        for (std::int32_t m = from; m <= to; ++m) {
            if (!asleep(m))
                continue;
            if (runs.empty() || runs.back().Last != m - 1)
                runs.push_back({m, m});
            else
                runs.back().Last = m;
        }
        return runs;
    }
};

} // namespace quav::test

namespace quav {

inline std::ostream &operator<<(std::ostream &os, const Schedule::MinuteRun &r)
{
    return os << "[" << r.First << ".." << r.Last << "]";
}

} // namespace quav
