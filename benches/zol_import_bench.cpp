// The actigraph import of a 30-day recording scored in one-minute epochs,
// including the unpacking, the save beside the recording and the model run.

#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "platform/Platform.h"
#include "zoldbio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Makes a header and data pair in the folder, fills one channel and packs the pair into the file
// at zol. False as soon as a step fails.
bool writeRecording(const std::string &folder, const std::string &zol)
{
    const int minutes = 30 * 1440;
    const std::string h = folder + "/w.hdr";
    const std::string d = folder + "/w.dat";
    // 1 June 2024 12:00, seconds after 1 January 1980.
    const int32_t start = 16223 * 86400 + 12 * 3600;
    if (ZOLMAKE(h.c_str(), d.c_str(), "bench", start, minutes * 60, "id", "bench") != 0 ||
        ZOLOPEN(h.c_str(), d.c_str()) != 0)
        return false;
    // The channel record is built as raw bytes: the name at offset 0, a 16-bit value at 244 and a
    // 32-bit epoch length at 248. The remaining bytes stay zero.
    unsigned char record[362] = {};
    std::memcpy(record, "SLEEP1", 6);
    const int16_t storage = 2;
    const int32_t epoch = 60;
    std::memcpy(record + 244, &storage, 2);
    std::memcpy(record + 248, &epoch, 4);
    const int32_t channel = ZOLADDCHANNEL(record);
    std::vector<float> values(minutes);
    std::vector<unsigned char> status(minutes, 1);
    for (int i = 0; i < minutes; ++i) {
        // The recording starts at noon, so 720 turns an index into a minute of the day. Index 660
        // gives 1380 (23:00), the first 1.0; index 1140 wraps to 420 (07:00), the first 0.0 again.
        const int minuteOfDay = (720 + i) % 1440;
        values[static_cast<std::size_t>(i)] =
            minuteOfDay >= 1380 || minuteOfDay < 420 ? 1.0f : 0.0f;
    }
    const std::string range = "ane1= 1 anen= " + std::to_string(minutes);
    const bool ok =
        channel >= 0 &&
        ZOLPUTDATA(static_cast<int16_t>(channel), 0, minutes, values.data(), status.data()) == 0 &&
        ZOLADDAPPDATA(95, range.data(), static_cast<int32_t>(range.size())) == 0;
    // The result is kept in ok first, so that the pair is closed whether or not the writes
    // succeeded, and before it is packed.
    ZOLCLOSE();
    return ok && ZOLZIP(zol.c_str(), h.c_str(), d.c_str()) == 0;
}

void BM_ImportZOL30Days(benchmark::State &state)
{
    // mkdtemp replaces the six X in place, so folder holds the real path afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "quav-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string zol = folder + "/month.zol";
    if (!writeRecording(folder, zol)) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.programFolder = quav::ProgramFolder();
    app.CurrentLocation.Lat = 38.85;
    app.CurrentLocation.Lon = -77.04;
    app.CurrentLocation.ZuluDelta = -5;
    for (auto _ : state) {
        state.PauseTiming();
        // The import saves beside the recording; removing that file lets every iteration start
        // from the same folder. This and the building of the Schedule are untimed, but its
        // destruction at the end of the body is timed.
        std::filesystem::remove(folder + "/month.qsc");
        quav::Schedule s(app);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.ImportZOL(zol));
    }
    std::filesystem::remove_all(folder);
}
// Wall-clock time also counts waiting for files and work done on other threads.
BENCHMARK(BM_ImportZOL30Days)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
