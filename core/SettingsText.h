#pragma once

// What text the user settings file can hold. The file is XML in UTF-8: it
// holds valid UTF-8 only, and no control character but tab, carriage
// return and line feed (which a reader turns into other white space).

#include <string>
#include <string_view>

namespace quav {

// True when `text` can be stored as it is and read back unchanged: valid
// UTF-8 without any control character (tab and line ends included) and
// without a character XML cannot hold. A file path that fails this cannot
// be kept in the settings file.
bool SettingsCanHold(std::string_view text);

// `text` as element content of the settings file: markup characters
// escaped, and whatever the file cannot hold (bytes that are not UTF-8,
// control characters other than tab, characters XML excludes) left out, so
// that the file is always well-formed.
std::string SettingsElementText(std::string_view text);

} // namespace quav
