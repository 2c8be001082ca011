#pragma once

// What the fuzz targets share: a scratch folder of their own for the files
// the readers take by path, and an application state whose prompts are
// answered with a cancel instead of failing.

#include "core/AppState.h"
#include "platform/ScriptedPlatform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

} // namespace quav::fuzz
