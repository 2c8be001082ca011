/*
 * Finds the user's home folder from the environment, falling back to the password database when
 * HOME is unset or empty.
 */
#include "core/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quav {

std::string HomeFolder()
{
    std::string home;
    if (const char *value = std::getenv("HOME"); value && *value) {
        home = value;
    } else {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
        passwd entry{};
        passwd *found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            home = found->pw_dir;
    }
    // Stops at one character so that a home of "/" stays "/" instead of becoming empty.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

} // namespace quav
