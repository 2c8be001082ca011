#pragma once

// The user's own folder, where file dialogs start while no folder of a
// schedule is known yet (the program folder is seldom the user's to write
// in).

#include <string>

namespace quav {

// The user's home folder without a trailing "/": $HOME, else the account's
// home from the password database; empty when neither is known.
std::string HomeFolder();

} // namespace quav
