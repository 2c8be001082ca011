// The mission timeline printout of a 90-day span at 30-minute rows with
// every column (4,320 rows, about 60 pages) on the recording canvas: the
// whole copy must take well under 50 ms. Each minute is read once per
// column that needs it; events are found by walking them once.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/TimelinePrint.h"
#include "core/TimelineStore.h"
#include "platform/Platform.h"
#include "platform/RecordingCanvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quav;

class RecordingJob : public platform::PrintJob
{
public:
    platform::RecordingCanvas rec{12240, 15840, true, 2.4, 2.4};
    int pages = 1;
    platform::Canvas &canvas() override { return rec; }
    void newPage() override { ++pages; }
    bool finish() override { return true; }
};

void BM_PrintTimeline90Days(benchmark::State &state)
{
    platform::SilentPlatform ui;
    AppState app{ui};
    Schedule s{app};
    const int days = 90;
    s.Header.Days = days;
    s.Header.StartDate = DateSerial(2024, 3, 4);
    s.Header.Version = 6;
    s.Header.ZuluDelta = 1;
    s.ZDelta = 1;
    s.nDays = days;
    s.MaxE = MaxEFor(days);
    s.Status.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    s.LatTrack.redim(FirstMinute, s.MaxE);
    s.LonTrack.redim(FirstMinute, s.MaxE);
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        s.Status[m] = static_cast<std::int16_t>(
            (minuteOfDay < 420 ? Flag::Asleep : 0) |
            (minuteOfDay >= 480 && minuteOfDay < 1020 ? Flag::Work : 0) |
            (minuteOfDay >= 360 && minuteOfDay < 1140 ? Flag::Light | Flag::Daylight : 0));
        s.Effectiveness[m] = static_cast<float>(60 + (m % 400) / 10.0);
        if (m >= FirstMinute) {
            s.LatTrack[m] = 40 + m / 100000.0;
            s.LonTrack[m] = -75 + m / 100000.0;
        }
    }
    // An event every 12 hours; the span runs from the first to the last.
    const long events = days * 2;
    s.Header.EventCount = static_cast<std::int16_t>(events);
    s.Events.redim(1, events);
    for (long i = 1; i <= events; ++i) {
        s.Events[i].EventType = Critical;
        s.Events[i].Description = "Check " + std::to_string(i);
        s.Events[i].MinuteIndex = static_cast<std::int32_t>(FirstMinute + (i - 1) * 720);
    }
    TimelineStore &store = app.Timeline;
    store.Column.fill(true);
    store.Prepare(app, s.Header, s.Events);
    store.SelectEnd(0); // to the schedule's end: 90 days of rows
    std::size_t ops = 0;
    int pages = 0;
    // One recording for every run: the figures of the last run are dropped
    // and their room is used again, so the runs time the printout rather
    // than the machine's first touch of fresh memory.
    RecordingJob job;
    for (auto _ : state) {
        job.rec.reset();
        job.pages = 1;
        PrintTL(s, job);
        ops = job.rec.ops.size();
        pages = job.pages;
        benchmark::DoNotOptimize(ops);
    }
    state.counters["ops"] = static_cast<double>(ops);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintTimeline90Days)->Unit(benchmark::kMillisecond);

} // namespace
