#pragma once

// Reading a file that must be a regular file: one the program reads at its
// own moment (a location file, the password record) and that a pipe or a
// device put in its place must not hold up.

#include <cstddef>
#include <limits>
#include <string>

namespace quav {

// The whole of the regular file at `path` (a link is followed) in `bytes`.
// False when it cannot be opened, is no regular file (a pipe or a device is
// opened without waiting and never read), holds more than `maxBytes`, or a
// read fails; `bytes` is then empty.
bool ReadRegularFile(const std::string &path, std::string &bytes,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace quav
