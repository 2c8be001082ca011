// The batch import of three-day epoch-by-epoch text files through the Text
// Files import command of the real main window (one schedule window and one
// saved .qsc per file, the progress box on the tool strip), against the
// core's own import of the same file (read, daylight, save, model run)
// without any window. Both count the CPU time of the whole process; the
// batch's time per file should stay within twice the core's.
//
// A batch of 40 and one of 2: the options dialog and the closing message
// come once per batch, so the time a file adds to a batch is the difference
// of the two divided by 38 (perFile is the 40-file batch's time over 40,
// those once-a-batch steps included).

#include "QtBenchmarkMain.h"
#include "QuavProgram.h"

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace quav;
namespace fs = std::filesystem;

constexpr int MostFiles = 40;

// Three days at 30-second epochs from noon, asleep from 23:00 to 07:00.
void writeRecording(const std::string &path, int subject)
{
    std::ofstream out(path, std::ios::binary);
    out << "06/01/2024,12:00:00,30\r\nSUBJECT " << subject << "\r\n";
    for (int i = 0; i < 3 * 2880 - 2; ++i) {
        const int minuteOfDay = (720 + i / 2) % 1440;
        out << (minuteOfDay >= 1380 || minuteOfDay < 420 ? "1" : "0") << "\r\n";
    }
}

// The recordings, written once, and no .qsc beside them (an existing one
// would be asked about).
std::vector<std::string> recordings(bench::Program &p, int files = MostFiles)
{
    fs::create_directories(p.work("batch"));
    std::vector<std::string> paths;
    for (int i = 1; i <= files; ++i) {
        const std::string path = p.work("batch/subject" + std::to_string(100 + i) + ".ebe");
        if (!fs::exists(path))
            writeRecording(path, i);
        fs::remove(fs::path(path).replace_extension(".qsc"));
        paths.push_back(path);
    }
    return paths;
}

void BM_BatchImportText(benchmark::State &state)
{
    bench::Program &p = bench::program();
    const int files = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.closeAll();
        p.ui.filesToOpen = recordings(p, files);
        p.ui.messages.clear();
        state.ResumeTiming();
        // The options dialog is taken as it comes.
        QTimer::singleShot(0, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                if (auto *ok = dialog->findChild<QPushButton *>("cmdImportOK"))
                    ok->click();
        });
        p.main->actions().run("mnuImportAscii");
        QApplication::processEvents();
    }
    state.counters["schedules"] = static_cast<double>(p.main->scheduleWindows().size());
    // One message: the closing count.
    state.counters["messages"] = static_cast<double>(p.ui.messages.size());
    state.counters["perFile"] = benchmark::Counter(
        files, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    p.closeAll();
}
BENCHMARK(BM_BatchImportText)
    ->Arg(MostFiles)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The core's import of one of the same files.
void BM_CoreImportText(benchmark::State &state)
{
    bench::Program &p = bench::program();
    const std::string path = recordings(p).front();
    platform::SilentPlatform ui;
    AppState app(ui);
    app.programFolder = ProgramFolder();
    app.CurrentLocation.Lat = 38.85;
    app.CurrentLocation.Lon = -77.04;
    app.CurrentLocation.ZuluDelta = -5;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(fs::path(path).replace_extension(".qsc"));
        Schedule s(app);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.ImportASCII(path));
    }
    state.counters["perFile"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreImportText)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
