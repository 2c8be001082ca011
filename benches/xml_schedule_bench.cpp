// A 90-day XML schedule with a few hundred activities and events: written,
// parsed by the reader alone, and opened into a schedule (without the model
// run, which the binary file benchmark measures).

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/XmlScheduleReader.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One synthetic 90-day schedule, built by fill, serves all three benchmarks. The first times
// SaveXML itself; the other two save the file once before timing, then read it repeatedly, either
// through XmlScheduleReader or through a Schedule. Each benchmark has its own temporary folder and
// AppState, and sets the startup texts before it makes a schedule.
constexpr std::int16_t Days = 90;

// Owns a unique temporary directory: created by the constructor, and removed with its contents
// when the benchmark returns.
struct Folder
{
    std::filesystem::path path;
    Folder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "quav-bench-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Sleep 23:00-07:00 every night and work 08:00-16:00 every day (180
// activities with labels and attributes), and 300 events.
void fill(quav::Schedule &s)
{
    s.Header.Name = "quarter";
    s.Header.Description = "Benchmark quarter";
    s.Header.Days = Days;
    s.Header.StartDate = quav::DateSerial(2024, 1, 1);
    s.Header.ZuluDelta = -5;
    s.Header.Lat = 38.9;
    s.Header.Lon = -77.0;
    s.Header.Version = 6;
    s.Header.Model = quav::Schedule::BuiltInModel();
    s.nDays = Days;
    // MaxE is the upper bound of the three per-minute arrays below and of the loop that fills
    // them, so it must be set first.
    s.MaxE = quav::MaxEFor(Days);
    s.Date0 = s.Header.StartDate;
    s.ZDelta = -5;
    s.Status.redim(1, s.MaxE);
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        // The minute index starts at 1: m = 1921 gives minuteOfDay 480 and day 1, the start of the
        // second day's shift at 08:00.
        const std::int32_t minuteOfDay = (m - 1) % 1440;
        const std::int32_t day = (m - 1) / 1440;
        if (minuteOfDay < 7 * 60 || minuteOfDay >= 23 * 60)
            s.Status[m] = quav::Flag::Asleep;
        else if (minuteOfDay >= 8 * 60 && minuteOfDay < 16 * 60) {
            s.Status[m] = quav::Flag::Work | quav::Flag::Crewing;
            // Every minute of one shift carries the same source number, and the next day's shift
            // the next one: day 0 gives 1, day 1 gives 2.
            s.WorkSourceIndex[m] = static_cast<std::int16_t>(day + 1);
        }
    }
    // Makes 93 entries, three more than Days. Team cycles through 0 to 3, so shift 5 belongs to
    // team 1.
    for (int d = 0; d < Days + 3; ++d)
        s.XmlWorkActivities.push_back(
            {"shift " + std::to_string(d), "Shift:Early,Team:" + std::to_string(d % 4), "yes", ""});
    const int events = 300;
    s.Events.redim(1, events);
    for (int i = 1; i <= events; ++i) {
        quav::EventRecord &e = s.Events[i];
        e.EventType = quav::EventKind::Critical;
        // Events are 400 minutes apart. The last lies 120,000 minutes after FirstMinute, which is
        // 83 days and 8 hours, so all of them fall within the 90 days.
        e.MinuteIndex = quav::FirstMinute + i * 400;
        char text[32];
        std::snprintf(text, sizeof text, "check %d", i);
        e.Description = text;
        e.LocCode = "KDOV";
        e.Lat = 38.9;
        e.Lon = -77.0;
        e.ZuluDelta = -5;
    }
    s.Header.EventCount = events;
}

void BM_SaveXml90Days(benchmark::State &state)
{
    Folder folder;
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.ModelParams.SetStartupTexts();
    quav::Schedule s(app);
    fill(s);
    const std::string path = (folder.path / "quarter.qxm").string();
    // Each pass saves to the same path, and the time covers the whole SaveXML call.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.SaveXML(path));
}
BENCHMARK(BM_SaveXml90Days)->Unit(benchmark::kMillisecond);

void BM_ReadXml90Days(benchmark::State &state)
{
    Folder folder;
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.ModelParams.SetStartupTexts();
    const std::string path = (folder.path / "quarter.qxm").string();
    {
        // The inner scope destroys the source schedule before timing starts; only the file is
        // passed on to the loop.
        quav::Schedule s(app);
        fill(s);
        s.SaveXML(path);
    }
    for (auto _ : state) {
        // A new reader for each pass keeps parsed content from one pass out of the next; its
        // construction is timed too.
        quav::files::XmlScheduleReader reader(app);
        benchmark::DoNotOptimize(reader.ReadXMLSchedule(path));
    }
}
BENCHMARK(BM_ReadXml90Days)->Unit(benchmark::kMillisecond);

void BM_OpenXml90DaysIntoASchedule(benchmark::State &state)
{
    Folder folder;
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.ModelParams.SetStartupTexts();
    const std::string path = (folder.path / "quarter.qxm").string();
    {
        quav::Schedule s(app);
        fill(s);
        s.SaveXML(path);
    }
    for (auto _ : state) {
        // Each pass opens the file into an empty Schedule, so making and destroying the object
        // count towards the time.
        quav::Schedule s(app);
        benchmark::DoNotOptimize(s.ReadXMLfile(path));
    }
}
BENCHMARK(BM_OpenXml90DaysIntoASchedule)->Unit(benchmark::kMillisecond);

} // namespace
