/*
 * Builds a throwaway installation by copying out of the real program folder, then points the
 * process environment at it. Uninstalling clears just the two variables, since the folders go with
 * the caller's TempDir.
 */
#include "support/core/ProgramFolders.h"

#include "core/ProgramFolder.h"
#include "support/core/TestPlatform.h"

#include <cstdlib>
#include <filesystem>

namespace quav::test {

namespace fs = std::filesystem;

std::string InstallProgram(const TempDir &dir)
{
    const std::string program = dir.file("program");
    fs::create_directories(program);
    fs::create_directories(dir.file("local"));
    fs::create_directories(dir.file("public"));
    fs::create_directories(dir.file("work"));
    const fs::path shipped = ProgramFolder();
    // copy_file throws when a source is absent or the target already exists, so InstallProgram
    // works once per folder.
    for (const char *name : {"cities.txt", "bases.txt", "libzenithcalc.so"})
        fs::copy_file(shipped / name, fs::path(program) / name);
    fs::copy(shipped / "help", fs::path(program) / "help", fs::copy_options::recursive);
    setenv("LOCALAPPDATA", dir.file("local").c_str(), 1);
    setenv("PUBLIC", dir.file("public").c_str(), 1);
    return program;
}

void UninstallProgram()
{
    unsetenv("LOCALAPPDATA");
    unsetenv("PUBLIC");
}

} // namespace quav::test
