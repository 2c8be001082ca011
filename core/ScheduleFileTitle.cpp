/*
 * Turns a path into a schedule title by taking the file name and dropping one known extension from
 * its end. The first entry of a fixed table that matches decides the result, whether a title or
 * nothing.
 */
#include "core/ScheduleFileTitle.h"

#include "core/PublicStuff.h"

#include <array>
#include <string_view>

namespace quav {

namespace {

// Entries must be lower case, since only the letters of the name are folded before comparing.
constexpr std::array<std::string_view, 4> ScheduleExtensions = {".qsc", ".qxm", ".ras", ".txt"};

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithExtension(std::string_view name, std::string_view extension)
{
    if (name.size() < extension.size())
        return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (lowerAscii(end[i]) != extension[i])
            return false;
    return true;
}

} // namespace

std::optional<std::string> ScheduleFileTitle(const std::string &path)
{
    const std::string name = PublicStuff::FileNamePart(path);
    for (std::string_view extension : ScheduleExtensions) {
        if (!endsWithExtension(name, extension))
            continue;
        // Only the last extension goes: "trip.v2.QSC" gives "trip.v2".
        const std::string title = name.substr(0, name.size() - extension.size());
        if (title.find_first_not_of(' ') == std::string::npos)
            return std::nullopt;
        return title;
    }
    return std::nullopt;
}

} // namespace quav
