/*
 * Turns a dialog's filter text into lists of lower-case extensions, one list per type, and uses
 * them to complete or swap the ending of a file name. The constructor fills the lists once. The
 * naming methods only read them: they look up the chosen type's extension and measure any offered
 * ending across all types.
 */
#include "core/SaveFileTypes.h"

#include "core/Convert.h"

namespace quav {

namespace {

// "txt" for the pattern "*.txt"; empty for one that names no extension of
// its own ("*.*", "*", "data*.t?t").
std::string patternExtension(const std::string &pattern)
{
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0)
        return {};
    const std::string ext = pattern.substr(2);
    // A further period disqualifies the pattern too: "*.tar.gz" yields nothing.
    if (ext.find_first_of("*?[].") != std::string::npos)
        return {};
    return ToLower(ext);
}

bool holdsWildcard(const std::string &name)
{
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

SaveFileTypes::SaveFileTypes(const std::string &filter)
{
    const std::vector<std::string> parts = SplitAt(filter, "|");
    for (std::size_t i = 1; i < parts.size(); i += 2) {
        std::vector<std::string> extensions;
        for (const std::string &pattern : SplitAt(parts[i], ";, \t"))
            if (const std::string ext = patternExtension(pattern); !ext.empty())
                extensions.push_back(ext);
        // Pushed even when empty, so list positions keep matching type numbers: in
        // "All|*.*|Text|*.txt" type 2 still finds "txt".
        m_extensions.push_back(std::move(extensions));
    }
}

std::string SaveFileTypes::extensionOf(int type) const
{
    if (type < 1 || type > static_cast<int>(m_extensions.size()))
        return {};
    const std::vector<std::string> &extensions = m_extensions[static_cast<std::size_t>(type - 1)];
    return extensions.empty() ? std::string() : extensions.front();
}

std::size_t SaveFileTypes::offeredEnding(const std::string &name) const
{
    for (const std::vector<std::string> &extensions : m_extensions)
        for (const std::string &ext : extensions) {
            const std::size_t length = ext.size() + 1;
            // The period is part of the match, so "myqxm" does not end in "qxm".
            if (name.size() >= length &&
                EqualsNoCase(std::string_view(name).substr(name.size() - length), "." + ext))
                return length;
        }
    return 0;
}

std::string SaveFileTypes::savedName(const std::string &name, int type) const
{
    const std::string ext = extensionOf(type);
    if (name.empty() || ext.empty() || holdsWildcard(name) || offeredEnding(name) > 0)
        return name;
    return name + "." + ext;
}

std::string SaveFileTypes::nameForType(const std::string &name, int type) const
{
    const std::string ext = extensionOf(type);
    const std::size_t ending = offeredEnding(name);
    if (ext.empty() || ending == 0)
        return name;
    // With "ras" offered and "qxm" chosen, "trip.RAS" has an ending of 4, keeps "trip" and becomes
    // "trip.qxm".
    return name.substr(0, name.size() - ending) + "." + ext;
}

} // namespace quav
