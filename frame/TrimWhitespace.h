#pragma once

// Text without its leading and trailing blanks, tabs, carriage returns and
// line feeds: command lines, switch files and names read from settings.

#include <string>

namespace quav {

inline std::string TrimWhitespace(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace quav
