#pragma once

// The name a schedule takes from the file it is kept in. A schedule read
// from a file or written to one is named after that file, less its
// extension. Until then a renamed schedule is kept under its folder and its
// name as typed, with no extension; that name, and the folders above it,
// may hold periods anywhere ("St. Louis trip", "Crew v2.1", "/home/ann/v1.2/").

#include <optional>
#include <string>

namespace quav {

// The file name of `path` less its extension, when that extension is one a
// schedule's file carries: .qsc, .qxm, .ras, or the .txt its details were
// saved to (in any letter case). nullopt for any other path, and for a file
// name that holds nothing but blanks before its extension: such a title
// would leave the schedule without a name.
std::optional<std::string> ScheduleFileTitle(const std::string &path);

} // namespace quav
