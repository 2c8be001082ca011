#pragma once

// Names from the file system as text. A file or folder name is a run of
// bytes: this system writes its names in UTF-8, an older system may have
// written them in its 8-bit code page ("caf" E9 for "café"). Where a name
// becomes text (a schedule's name, a caption, a message, a file dialog) each
// name of a path is read on its own by DecodeText; the path itself stays as
// it is wherever a file is opened or written, so it still finds its file.

#include <cstddef>
#include <string>
#include <string_view>

namespace quav {

// The characters a schedule's name holds, and so the title of a schedule
// file (its file name less the four characters of its extension).
constexpr std::size_t MaxNameLength = 50;

// A file or folder name as text: read by DecodeText, composed (a letter and
// a separate accent, as some file systems keep them, are one letter).
std::string NameText(std::string_view name);

// The length of a name in characters, as NameText reads it: the one count
// every rule on the length of a name goes by.
std::size_t NameLength(std::string_view name);

// A path as text for the user to read: each name between separators ("/",
// "\") read by DecodeText, the separators as they are. A path in UTF-8 comes
// back as it is.
std::string PathText(std::string_view path);

// The path on disk that `text` (a path as PathText shows it, or as a user
// typed it) names: `text` itself when it names something; otherwise, name by
// name, a name not there as written is the entry of its folder whose text it
// is (the first of them in byte order). From the first name found neither
// way on, the rest stays as written: a file still to be made.
std::string PathFromText(std::string_view text);

} // namespace quav
