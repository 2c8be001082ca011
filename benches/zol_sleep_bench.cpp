// Scoring a 30-day recording at 1-minute epochs (43,200 minutes) into a new
// sleep channel of the working pair, once per family. The source and the new
// channel are streamed through the pair's files in blocks; each iteration
// removes the new channel again (untimed) so that the pair stays the same.

#include "libs/zoldbio/ZolRecords.h"
#include "libs/zoldbio/ZolSleep.h"
#include "libs/zoldbio/zoldbio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t Minutes = 30 * 1440;

// A pair in a temporary folder holding one zero-crossing activity channel:
// busy days and quiet nights with some noise, every sample valid.
class RecordingPair
{
public:
    // Each failing step returns early and leaves m_ready false, which the benchmarks report as a
    // skip. m_dir is set only once the folder exists, so the destructor removes nothing it did not
    // create.
    RecordingPair()
    {
        std::string pattern = (fs::temp_directory_path() / "quav-sleep-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        m_dir = pattern;
        const std::string header = (m_dir / "header.$$$").string();
        const std::string data = (m_dir / "data.$$$").string();
        if (ZOLMAKE(header.c_str(), data.c_str(), "bench", 0, Minutes * 60, "bench", "ZOL file") !=
                0 ||
            ZOLOPEN(header.c_str(), data.c_str()) != 0)
            return;
        zol::ZolChannel record{};
        std::strcpy(record.Name, "ACT");
        record.ChannelType = 8;
        record.EpochSeconds = 60;
        // The new pair has no channels, so this one must get index 0, the source index that the
        // benchmarks pass.
        if (ZOLADDCHANNEL(&record) != 0)
            return;
        std::vector<float> values(Minutes);
        std::vector<uint8_t> status(Minutes, 1);
        unsigned seed = 2024;
        for (int32_t m = 0; m < Minutes; ++m) {
            // A fixed seed gives the same samples in every run. The unsigned product wraps by
            // definition, and the upper 16 bits are used because the low bits of such a generator
            // repeat quickly.
            seed = seed * 1103515245u + 12345u;
            // The first 480 minutes of each day are night, with values 0 to 39; the other 960
            // range from 0 to 399.
            const bool night = m % 1440 < 480;
            values[size_t(m)] = float((seed >> 16) % (night ? 40u : 400u));
        }
        m_ready = ZOLPUTDATA(0, 0, Minutes, values.data(), status.data()) == 0 && ZOLFLUSH() == 0;
    }

    ~RecordingPair()
    {
        // The pair is closed before its folder is removed. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        ZOLCLOSE();
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }

    bool ready() const { return m_ready; }

private:
    fs::path m_dir;
    bool m_ready = false;
};

RecordingPair &pair()
{
    // Built at the first call and shared by all benchmarks here, so the set-up runs once and, as
    // ready() is asked before the loop, outside the timing. Each benchmark must therefore leave
    // the pair with channel 0 alone.
    static RecordingPair p;
    return p;
}

void BM_SleepScore(benchmark::State &state, int32_t algorithm, int16_t rescoreOption)
{
    if (!pair().ready()) {
        state.SkipWithError("the working pair could not be made");
        return;
    }
    for (auto _ : state) {
        char name[] = "SLEEP1";
        const int32_t index = ZOLSLEEPSCORE(0, name, "", algorithm, rescoreOption);
        // With the source at index 0, the scored channel must land at 1. That holds in the next
        // iteration only because channel 1 is deleted below.
        if (index != 1) {
            state.SkipWithError("scoring failed");
            return;
        }
        state.PauseTiming();
        ZOLDELETECHANNEL(1);
        state.ResumeTiming();
    }
    // Counts 43,200 items per iteration, so the reported rate is recorded minutes scored per
    // second.
    state.SetItemsProcessed(state.iterations() * Minutes);
}

// Same loop as BM_SleepScore, but the weights and other scoring values are passed in by the caller
// instead of being chosen by an algorithm number.
void BM_CustomSleep(benchmark::State &state)
{
    if (!pair().ready()) {
        state.SkipWithError("the working pair could not be made");
        return;
    }
    // Seven weights, the fifth four times as large as each of the others.
    const float weights[7] = {0.5f, 0.5f, 0.5f, 0.5f, 2.0f, 0.5f, 0.5f};
    for (auto _ : state) {
        char name[] = "SLEEP1";
        const int32_t index =
            ZOLCUSTOMSLEEP(0, name, "", 15, 0.002f, weights, 0.0f, 3, "Custom KVR ZCM 1 min");
        if (index != 1) {
            state.SkipWithError("scoring failed");
            return;
        }
        state.PauseTiming();
        ZOLDELETECHANNEL(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Minutes);
}

// The last two arguments are algorithm and rescoreOption. Algorithms 2 and 5 run with options 0
// and 3, so the difference within a pair is the cost of rescoring.
BENCHMARK_CAPTURE(BM_SleepScore, ColeKripke, 2, int16_t{0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SleepScore, ColeKripkeRescored, 2, int16_t{3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SleepScore, Ucsd, 5, int16_t{0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SleepScore, UcsdRescored, 5, int16_t{3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SleepScore, SadehAdult, 10, int16_t{0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SleepScore, SadehInfant, 11, int16_t{0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomSleep)->Unit(benchmark::kMillisecond);

} // namespace
