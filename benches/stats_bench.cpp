// The statistics of a 90-day schedule: the walk over every minute, the
// duration measures and every cell text of the five grids. Targets: under
// 5 ms for a regular schedule, under 50 ms for a fragmented one (sleep and
// wake alternating every 10 minutes, about 6,500 intervals of each).

#include "core/Convert.h"
#include "core/StatsBook.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

void fill(quav::AppState &app, quav::StatsMembers &members, int days, bool fragmented)
{
    members.nDays = static_cast<std::int16_t>(days);
    members.MaxE = quav::MaxEFor(days);
    members.Date0 = quav::DateSerial(2024, 6, 1);
    members.ZDelta = -5;
    app.ActiveHeader.StartDate = members.Date0;
    app.ActiveHeader.ZuluDelta = -5;
    app.ActiveStatus.redim(1, members.MaxE);
    app.ActiveEffectiveness.redim(1, members.MaxE);
    app.ActiveReservoir.redim(1, members.MaxE);
    for (std::int32_t m = 1; m <= members.MaxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        std::int16_t flags = 0;
        if (fragmented) {
            // Sleep and wake alternating every 10 minutes, work each afternoon.
            if ((m / 10) % 2 == 0)
                flags = quav::Flag::Asleep;
            else if (minuteOfDay >= 13 * 60 && minuteOfDay < 17 * 60)
                flags = quav::Flag::Work;
        } else if (minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60) {
            flags = quav::Flag::Asleep;
        } else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60) {
            flags = quav::Flag::Work;
        }
        app.ActiveStatus[m] = flags;
        app.ActiveEffectiveness[m] = 70.0f + static_cast<float>(minuteOfDay % 30);
        app.ActiveReservoir[m] = 2000.0f + static_cast<float>(minuteOfDay % 400);
    }
    // A waypoint every day, so that local times look some up.
    app.ActiveEvents.redim(1, days);
    for (int d = 1; d <= days; ++d) {
        app.ActiveEvents[d].MinuteIndex = quav::FirstMinute + (d - 1) * 1440 + 600;
        app.ActiveEvents[d].EventType = 3;
        app.ActiveEvents[d].ZuluDelta = static_cast<float>(-(d % 6));
        app.ActiveEvents[d].Description = "Waypoint";
    }
    app.ActiveHeader.EventCount = static_cast<std::int16_t>(days);
    members.nEvents = app.ActiveHeader.EventCount;
    app.TimeBase = 1;
    app.RightAxisCurve = 3;
}

void BM_Statistics(benchmark::State &state)
{
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    quav::StatsMembers members;
    fill(app, members, 90, state.range(0) != 0);
    quav::StatsBook book(app);
    for (auto _ : state) {
        book.Load(members);
        benchmark::DoNotOptimize(book.SleepStats.text(2, 2).data());
    }
    state.counters["sleepRows"] = book.SleepStats.rows();
    state.counters["wakeRows"] = book.WakeStats.rows();
}

// 0 regular, 1 fragmented.
BENCHMARK(BM_Statistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
