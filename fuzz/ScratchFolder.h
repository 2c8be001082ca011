#pragma once

// The scratch folder of a fuzz run, for the files the readers take by path: a
// new private folder below TMPDIR (the system's temporary folder when TMPDIR
// is not set), made on first use and removed with its files when the run
// ends. A run that is killed leaves it behind in TMPDIR, which scripts/test
// points at a folder of its own.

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
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quav-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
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

} // namespace quav::fuzz
