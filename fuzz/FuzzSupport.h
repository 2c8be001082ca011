#pragma once

// What the fuzz targets share: a scratch folder of their own for the files
// the readers take by path (removed when the run ends), and an application
// state whose prompts are answered with a cancel instead of failing.

#include "core/AppState.h"
#include "core/ModelParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SolarZenith.h"
#include "platform/ScriptedPlatform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace quav::fuzz {

inline const std::string &ScratchFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("quav-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    // Registered once the name exists, so it runs before the name goes.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ec;
                                          std::filesystem::remove_all(ScratchFolder(), ec);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

inline void WriteBytes(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
}

struct QuietPlatform : platform::ScriptedPlatform
{
    QuietPlatform()
    {
        onFailure = [](const std::string &) {};
    }
};

// A fresh application state as the program has it after start-up: the model
// parameters in place, the libraries (zenithcalc, zoldll) taken from the
// folder of the fuzz program, where the fuzz build puts them.
struct FuzzApp
{
    QuietPlatform ui;
    AppState app{ui};
    FuzzApp()
    {
        app.programFolder = ProgramFolder();
        // One solar zenith library for the whole run: a library unloaded
        // between inputs would take the fuzzer's coverage counters with it.
        static const std::shared_ptr<ZenithLibrary> zenith = std::make_shared<ZenithLibrary>();
        app.zenith = zenith;
        SetStartupModels(app);
        app.ModelParams.SetStartupTexts();
        app.CurrentDirectory = ScratchFolder() + "/";
    }
};

} // namespace quav::fuzz
