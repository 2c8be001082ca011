/*
 * Takes the folder from the link to the executable; if the working folder cannot be read either,
 * "." is returned.
 */
#include "core/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace quav {

std::string ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path())
        return exe.parent_path().string();
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string(".") : here.string();
}

} // namespace quav
