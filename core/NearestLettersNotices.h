#pragma once

// The notices of saves the user asked for into the 8-bit files (a .qsc, a
// statistics or an interval file): which texts the file holds with the
// nearest letters of its code page (Latin1252Notice). A notice is given once
// for the same texts: a later save into the same kind of file that would
// name what the last one named says nothing, as the user has been told.
// Each schedule keeps its own (Schedule::NearestLetters), so does each
// statistics window, which shows one schedule.

#include "core/Latin1252.h"
#include "platform/Platform.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quav {

class NearestLettersNotices
{
public:
    // Shows the notice of the save of `path`, a file of the kind `kind`
    // (".qsc", ".qdt", ".qin": the kind the program writes, whatever name
    // the user gave the file), naming `texts` (see Latin1252Notice for
    // `keepsEvery`), unless the last save of that kind named the same texts.
    // Remembers what this save names, nothing included, so that texts that
    // come back after a save without them are named again.
    void AfterSave(platform::Platform &ui, std::string_view kind, std::string_view path,
                   const std::vector<TextWrittenAs> &texts, std::string_view keepsEvery = {});

private:
    std::map<std::string, std::vector<TextWrittenAs>, std::less<>> m_lastNamed;
};

} // namespace quav
