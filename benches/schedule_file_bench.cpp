// A year-long schedule file: opened (read, daylight, model run) and saved
// again, and the file layer alone.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One in-memory image of a 365-day schedule feeds both benchmarks. The first writes it to a
// temporary folder, then lets a Schedule read and save it through real files. The second decodes
// and re-encodes the image purely in memory, so no disk access enters its time. Building the image
// and setting up the application stay outside both timed loops.
constexpr std::int16_t Days = 365;

// Sleep 23:00-07:00 every night, work 08:00-16:00 on weekdays, two waypoints.
std::string yearImage()
{
    quav::ScheduleHeader h;
    h.Name = "year.qsc";
    h.Description = "Benchmark year";
    h.Days = Days;
    h.StartDate = quav::DateSerial(2024, 1, 1);
    h.ZuluDelta = -5;
    h.Lat = 38.9;
    h.Lon = -77.0;
    h.Version = 6;
    h.PhaseShift = 1;
    h.Model = quav::Schedule::BuiltInModel();
    const std::int32_t maxE = quav::files::MaxEForDays(Days);
    quav::VbArray<std::int16_t> status(1, maxE);
    for (std::int32_t m = 1; m <= maxE; ++m) {
        // Minutes count from 1, hence the subtraction: m = 1 is 00:00 of day 0, and m = 1441 is
        // 00:00 of day 1. The start date is a Monday, so day % 7 < 5 picks Monday to Friday.
        const std::int32_t minuteOfDay = (m - 1) % 1440;
        const std::int32_t day = (m - 1) / 1440;
        if (minuteOfDay < 7 * 60 || minuteOfDay >= 23 * 60)
            status[m] = quav::Flag::Asleep;
        else if (day % 7 < 5 && minuteOfDay >= 8 * 60 && minuteOfDay < 16 * 60)
            status[m] = quav::Flag::Work;
    }
    quav::VbArray<quav::EventRecord> events(1, 2);
    events[1].EventType = 3;
    events[1].Description = "Depart";
    // 30 days and 10 hours after FirstMinute; the arrival below is 10 hours later.
    events[1].MinuteIndex = quav::FirstMinute + 30 * 1440 + 600;
    events[1].Lat = 38.9;
    events[1].Lon = -77.0;
    events[1].ZuluDelta = -5;
    events[2].EventType = 3;
    events[2].Description = "Arrive";
    events[2].MinuteIndex = quav::FirstMinute + 30 * 1440 + 1200;
    events[2].Lat = 51.5;
    events[2].Lon = -0.1;
    h.EventCount = 2;
    return quav::files::EncodeScheduleFile(h, status, events);
}

struct Folder
{
    std::filesystem::path path;
    Folder()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string name = (std::filesystem::temp_directory_path() / "quav-bench-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder()
    {
        // The error_code overload reports a failed removal through ec instead of throwing from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_OpenModelAndSaveYear(benchmark::State &state)
{
    Folder folder;
    const std::string in = (folder.path / "year.qsc").string();
    const std::string out = (folder.path / "saved.qsc").string();
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the first read.
    std::ofstream(in, std::ios::binary) << yearImage();

    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.programFolder = quav::ProgramFolder();
    app.ModelParams.SetupTextBoxes();
    for (auto _ : state) {
        // A new Schedule for each pass, so that nothing read or computed earlier is carried over.
        quav::Schedule s(app);
        // A zero from the read counts as failure and short-circuits the save. SkipWithError does
        // not leave the loop by itself, hence the break.
        if (s.ReadScheduleFile(in) == 0 || !s.SaveIt(out)) {
            state.SkipWithError("the year schedule could not be opened and saved");
            break;
        }
        benchmark::DoNotOptimize(s.Effectiveness.data().data());
    }
}
// The time on the clock: the light/dark pass and the rhythm share their
// minutes out over the processors.
BENCHMARK(BM_OpenModelAndSaveYear)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DecodeAndEncodeYear(benchmark::State &state)
{
    const std::string image = yearImage();
    for (auto _ : state) {
        const quav::files::QscContents c = quav::files::DecodeScheduleFile(image);
        // The decoded vectors start at 0 and the encoder's arrays at 1, so c.Events[0] becomes
        // events[1]. This copying is part of the measured time.
        quav::VbArray<std::int16_t> status(1, static_cast<long>(c.Status.size()));
        status.data() = c.Status;
        quav::VbArray<quav::EventRecord> events(1, static_cast<long>(c.Events.size()));
        for (std::size_t i = 0; i < c.Events.size(); ++i)
            events[static_cast<long>(i) + 1] = c.Events[i];
        const std::string again = quav::files::EncodeScheduleFile(c.Header, status, events);
        benchmark::DoNotOptimize(again.data());
    }
    // The image size is counted once per pass, although each pass both decodes and encodes it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_DecodeAndEncodeYear)->Unit(benchmark::kMillisecond);

} // namespace
