// The epoch-by-epoch text import of a 30-day recording at 30-second epochs
// (86,400 lines), including the save beside the source and the model run.

#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a made-up recording into a temporary folder of its own, times its import into a new
// Schedule at each iteration, and removes the folder at the end.
void BM_ImportASCII30Days(benchmark::State &state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "quav-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/month.ebe";
    {
        std::ofstream out(path, std::ios::binary);
        out << "06/01/2024,12:00:00,30\r\nSUBJECT 1\r\n";
        // The two header lines make up the 86,400. Two epochs share a minute: i = 1320 gives 720 +
        // 660 = 1380, the start of sleep.
        for (int i = 0; i < 86400 - 2; ++i) {
            // Asleep from 23:00 to 07:00, otherwise awake.
            const int minuteOfDay = (720 + i / 2) % 1440;
            out << (minuteOfDay >= 1380 || minuteOfDay < 420 ? "1" : "0") << "\r\n";
        }
    }
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.programFolder = quav::ProgramFolder();
    app.CurrentLocation.Lat = 38.85;
    app.CurrentLocation.Lon = -77.04;
    app.CurrentLocation.ZuluDelta = -5;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the previous iteration's save, so each import finds the same folder.
        std::filesystem::remove(folder + "/month.qsc");
        quav::Schedule s(app);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.ImportASCII(path));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportASCII30Days)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
