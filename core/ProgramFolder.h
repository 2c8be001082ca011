#pragma once

// The program folder: where the running executable, its shared libraries and
// its data files lie.

#include <string>

namespace quav {

// Folder of the running executable (from /proc/self/exe), without a trailing
// "/"; the current folder when that cannot be read.
std::string ProgramFolder();

} // namespace quav
