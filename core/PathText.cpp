/*
 * Turns names on disk into readable text and finds the way back from such text to the bytes on
 * disk. PathText decodes name by name without touching the disk. PathFromText walks the folders
 * and asks entryNamed for a name that is not there as written.
 */
#include "core/PathText.h"

#include "core/Latin1252.h"
#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace quav {

namespace {

namespace fs = std::filesystem;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Links are not followed, so a dangling link counts as existing; a status that cannot be read
// counts as absent.
bool exists(const std::string &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(fs::path(path), ec));
}

// The entry of `folder` whose name reads as `text`: decoded as it is, or
// composed as a typed name is.
std::optional<std::string> entryNamed(const std::string &folder, std::string_view text)
{
    const std::string composed = ComposeText(text);
    std::optional<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string shown = DecodeText(name);
        if (shown != text && ComposeText(shown) != composed)
            continue;
        // Directory order is unspecified, so the smallest name is kept to give the same answer on
        // every run.
        if (!found || name < *found)
            found = name;
    }
    return found;
}

} // namespace

std::string NameText(std::string_view name)
{
    return ComposeText(DecodeText(name));
}

std::size_t NameLength(std::string_view name)
{
    return CharacterCount(NameText(name));
}

std::string PathText(std::string_view path)
{
    if (WellFormedUtf8(path))
        return std::string(path);
    std::string out;
    out.reserve(path.size() + path.size() / 2);
    std::size_t start = 0;
    // Runs one step past the end so that the last name, which has no separator after it, is
    // decoded too.
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at < path.size() && !isSeparator(path[at]))
            continue;
        out += DecodeText(path.substr(start, at - start));
        if (at < path.size())
            out += path[at];
        start = at + 1;
    }
    return out;
}

std::string PathFromText(std::string_view text)
{
    const std::string written(text);
    if (written.empty() || exists(written))
        return written;
    // Folders are separated by "/" only here: the path is one of this file
    // system.
    std::string built;
    std::size_t start = 0;
    while (start <= written.size()) {
        std::size_t end = written.find('/', start);
        if (end == std::string::npos)
            end = written.size();
        const std::string name = written.substr(start, end - start);
        const std::string folder = built;
        std::string candidate = built + name;
        // For "x/café/new.qsc", where the disk holds "caf" E9 and no new.qsc, "x" stays, the
        // second name is replaced by its entry, and the return below appends "new.qsc" as written.
        if (!name.empty() && name != "." && name != ".." && !exists(candidate)) {
            const std::optional<std::string> entry = entryNamed(folder, name);
            if (!entry)
                return built + written.substr(start);
            candidate = built + *entry;
        }
        built = candidate;
        // Leaving here keeps a "/" from being added after the last name.
        if (end == written.size())
            break;
        built += '/';
        start = end + 1;
    }
    return built;
}

} // namespace quav
