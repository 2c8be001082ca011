#pragma once

// Small text helpers shared by the main window's files.

#include <string>

namespace quav::maintext {

inline std::string timeBaseCaption(int timeBase)
{
    static const char *const captions[] = {"Base", "Local", "Zulu", "Mission"};
    return timeBase >= 0 && timeBase <= 3 ? captions[timeBase] : "";
}

// Without spaces, tabs and line ends at either side.
inline std::string trimText(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace quav::maintext
