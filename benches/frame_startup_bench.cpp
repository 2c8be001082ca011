// Start-up of the program up to its first shown main window, on the
// offscreen platform: the load sequence (settings folder and file, location
// files and tables, model parameters, menus and toolbar), the first showing
// and the first activation (wizard, splash). The settings file exists, as on
// every start but the first.

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "frame/Main.h"
#include "platform/Platform.h"

#include "QtBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace quav;

void BM_StartUpToFirstShownWindow(benchmark::State &state)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("quav-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "local");
    std::filesystem::create_directories(root / "public");
    setenv("LOCALAPPDATA", (root / "local").c_str(), 1);
    setenv("PUBLIC", (root / "public").c_str(), 1);

    for (auto _ : state) {
        platform::SilentPlatform ui;
        AppState app(ui);
        app.programFolder = ProgramFolder();
        Main window(app, nullptr, {});
        window.Form_Load("");
        window.show();
        window.MDIForm_Activate();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
        window.unloadSplash();
        window.unloadStartup();
        QApplication::processEvents();
    }

    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_StartUpToFirstShownWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
