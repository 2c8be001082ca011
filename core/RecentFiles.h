#pragma once

// The recently opened or saved schedule files shown at the end of the File
// menu: at most five paths, newest first. Each entry keeps the caption of its
// menu item ("&1 /path/to/file.qsc"); the user settings file stores these
// captions as they are, and a list read back from it is cleaned by FixList.

#include <array>
#include <string>

namespace quav {

class RecentFiles
{
public:
    static constexpr int Count = 5;

    // Puts a path at the top; an older entry for the same path (compared
    // exactly: file names are case-sensitive) is removed, the oldest falls
    // off. A path the settings file cannot hold as it is (a line break, a
    // control character, bytes that are not UTF-8) is not added.
    void AddPrevFile(const std::string &path);
    // Removes duplicates (keeping the newest), paths the settings file cannot
    // hold, and gaps, and renumbers the captions "&1 " to "&5 ".
    void FixList();

    // Caption of entry index (0..4): "&n path", or empty when not in use.
    const std::string &caption(int index) const;
    // Sets a caption as read from the user settings file; call FixList after
    // setting all of them.
    void setCaption(int index, const std::string &caption);
    // An entry is in use when its caption has at least 4 characters.
    bool inUse(int index) const;
    // The path of an entry: its caption without the "&n " prefix; empty when
    // the entry is not in use.
    std::string path(int index) const;
    int size() const;

    // The separator above the entries; shown once a path was added in this
    // run (a list restored from the settings leaves it as it was).
    bool separatorVisible() const { return m_separatorVisible; }
    void setSeparatorVisible(bool visible) { m_separatorVisible = visible; }

private:
    std::array<std::string, Count> m_captions;
    bool m_separatorVisible = false;
};

} // namespace quav
