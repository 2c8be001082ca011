#pragma once

// What the fuzz targets of the program's readers share: a scratch folder of
// their own for the files the readers take by path (ScratchFolder.h), and an
// application state whose prompts are answered with a cancel instead of
// failing.

#include "ScratchFolder.h"

#include "core/AppState.h"
#include "core/ModelParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SolarZenith.h"
#include "platform/ScriptedPlatform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quav::fuzz {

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
