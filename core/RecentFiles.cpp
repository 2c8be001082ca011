#include "core/RecentFiles.h"

#include <algorithm>
#include <vector>

namespace quav {

namespace {

std::string captionFor(int index, const std::string &path)
{
    return std::string("&") + static_cast<char>('1' + index) + " " + path;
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
    if (path.empty())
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
    for (int i = 0; i < Count; ++i)
        m_captions[static_cast<std::size_t>(i)] =
            i < static_cast<int>(paths.size()) ? captionFor(i, paths[static_cast<std::size_t>(i)])
                                               : std::string();
    m_separatorVisible = true;
    FixList();
}

void RecentFiles::FixList()
{
    // Keep each path only in its newest position and close the gaps.
    std::vector<std::string> paths;
    for (int i = 0; i < Count; ++i) {
        if (!inUse(i))
            continue;
        std::string p = path(i);
        if (std::find(paths.begin(), paths.end(), p) == paths.end())
            paths.push_back(std::move(p));
    }
    for (int i = 0; i < Count; ++i)
        m_captions[static_cast<std::size_t>(i)] =
            i < static_cast<int>(paths.size()) ? captionFor(i, paths[static_cast<std::size_t>(i)])
                                               : std::string();
}

} // namespace quav
