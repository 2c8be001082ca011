#include "core/RecentFiles.h"

#include "core/SettingsText.h"

#include <algorithm>
#include <vector>

namespace quav {

namespace {

std::string captionFor(int index, const std::string &path)
{
    return std::string("&") + static_cast<char>('1' + index) + " " + path;
}

// Numbered captions for the first paths; the entries after them are emptied.
void assignCaptions(std::array<std::string, RecentFiles::Count> &captions,
                    const std::vector<std::string> &paths)
{
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = i < paths.size() ? captionFor(static_cast<int>(i), paths[i]) : std::string();
}

} // namespace

const std::string &RecentFiles::caption(int index) const
{
    return m_captions.at(static_cast<std::size_t>(index));
}

void RecentFiles::setCaption(int index, const std::string &caption)
{
    m_captions.at(static_cast<std::size_t>(index)) = caption;
}

bool RecentFiles::inUse(int index) const
{
    return caption(index).size() >= 4;
}

std::string RecentFiles::path(int index) const
{
    return inUse(index) ? caption(index).substr(3) : std::string();
}

int RecentFiles::size() const
{
    int n = 0;
    for (int i = 0; i < Count; ++i)
        if (inUse(i))
            ++n;
    return n;
}

void RecentFiles::AddPrevFile(const std::string &path)
{
    // A path the settings file cannot hold as it is would come back as
    // another path (or spoil the file): it stays out of the list.
    if (path.empty() || !SettingsCanHold(path))
        return;
    // Whole paths are compared, letter case included: file names are
    // case-sensitive here, and a path that merely contains another one
    // (/data/a.qsc and /a.qsc) is a different file.
    std::vector<std::string> paths{path};
    for (int i = 0; i < Count; ++i) {
        if (!inUse(i))
            continue;
        std::string p = this->path(i);
        if (p != path)
            paths.push_back(std::move(p));
    }
    assignCaptions(m_captions, paths);
    m_separatorVisible = true;
    FixList();
}

void RecentFiles::FixList()
{
    // Keep each path only in its newest position and close the gaps. A
    // caption read back from a settings file may spell out (as a character
    // reference) a character no path in the list can hold: it is dropped.
    std::vector<std::string> paths;
    for (int i = 0; i < Count; ++i) {
        if (!inUse(i))
            continue;
        std::string p = path(i);
        if (!SettingsCanHold(p))
            continue;
        if (std::find(paths.begin(), paths.end(), p) == paths.end())
            paths.push_back(std::move(p));
    }
    assignCaptions(m_captions, paths);
}

} // namespace quav
