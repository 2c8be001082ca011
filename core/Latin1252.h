#pragma once

// Windows Latin-1, code page 1252: one byte per character. The text fields
// of the binary schedule file and the program's 8-bit text files (cities.txt
// and bases.txt, the interval file, the statistics file) hold their texts in
// it, while the program and its windows work in UTF-8. A character the page
// has no byte for cannot be kept in those files: every place a user or a
// file brings in such a text refuses it in words (Latin1252Problem) rather
// than cut or change it.

#include <optional>
#include <string>
#include <string_view>

namespace quav {

// `text` (UTF-8) as code page 1252 bytes, one per character; nothing when a
// character has no byte there (FirstCharacterOutside1252 names it). A byte
// that starts no UTF-8 character (a file name of an 8-bit system) is
// written as it is.
std::optional<std::string> EncodeLatin1252(std::string_view text);

// The first character of `text` that code page 1252 cannot hold, in UTF-8;
// empty when the page holds them all.
std::string FirstCharacterOutside1252(std::string_view text);

// Code page 1252 bytes as UTF-8, one character per byte. The five bytes the
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control
// characters of the same number, which EncodeLatin1252 turns back into
// them, so that every byte survives a reading and a writing.
std::string DecodeLatin1252(std::string_view bytes);

// The text of a stored field or 8-bit text line, in UTF-8. Earlier builds
// wrote these texts in UTF-8, cutting a field after its last byte even
// inside a character. Bytes that are well-formed UTF-8 holding at least one
// whole multi-byte character (allowing a character cut by their end) are
// such a text, and read as UTF-8 with the cut half dropped; anything else
// is code page 1252. A 1252 text that reads as UTF-8 would need pairs like
// "Ã©" or "Â£", which Western European text essentially never holds.
std::string DecodeStoredText(std::string_view bytes);

// The refusal of a typed text: 'The character "ł" cannot be kept in a
// schedule file: ...'; empty when code page 1252 holds every character.
// `file` names the kind of file, with its article ("a schedule file").
std::string Latin1252Problem(std::string_view text, std::string_view file = "a schedule file");

// The refusal of a text met elsewhere, naming it: `what` (capitalised, "The
// event description"), the text and its character; empty when code page
// 1252 holds every character.
std::string Latin1252TextProblem(std::string_view what, std::string_view text,
                                 std::string_view file = "a schedule file");

// The same for a whole file's text: names the line (without its line end)
// that holds the first character the page cannot hold.
std::string Latin1252LineProblem(std::string_view text, std::string_view file);

} // namespace quav
