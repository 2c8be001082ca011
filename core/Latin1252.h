#pragma once

// Windows Latin-1, code page 1252: one byte per character. The text fields
// of the binary schedule file hold their texts in it, and the program writes
// its 8-bit text files in it (the rows it adds to cities.txt and bases.txt,
// the interval file, the statistics file), while the program and its windows
// work in UTF-8, composed (NFC). Text files are read line by line as UTF-8
// where a line is well-formed UTF-8 (DecodeText), the binary file's fields
// by their own rule (DecodeStoredText).
//
// A text a file, a file name or a location row brings in is kept whole in
// memory and shown as it came, whatever its characters. Where one of those
// 8-bit files must hold a character the page has no byte for, it is written
// as its nearest letter of the page (the letter without its accent), never
// left out with the rest of its text; a save the user asked for says so
// (Latin1252Notice). Only what the user types is refused, in words, where it
// is typed (Latin1252TypedProblem).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quav {

// `text` (UTF-8, composed first) as code page 1252 bytes, one per character;
// nothing when a character has no byte there. A byte that starts no UTF-8 character (a file name of
// an 8-bit system) is written as it is.
std::optional<std::string> EncodeLatin1252(std::string_view text);

// `text` (UTF-8, composed first) as code page 1252 bytes, each character the
// page has no byte for written as its nearest letter there: the letter
// without its accents ("ź" as "z", "ő" as "o"), a letter of its own written
// as the plain letter it is drawn from ("Ł" as "L", "ı" as "i"), otherwise
// "?". An accent that stands alone, on a letter it does not combine with,
// is left out: the letter stands for it. Bytes that are no UTF-8 stay.
std::string EncodeLatin1252Nearest(std::string_view text);

// What EncodeLatin1252Nearest makes of `text`, read back as UTF-8.
std::string NearestLatin1252Text(std::string_view text);

// Code page 1252 bytes as UTF-8, one character per byte. The five bytes the
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control
// characters of the same number, which EncodeLatin1252 turns back into
// them, so that every byte survives a reading and a writing.
std::string DecodeLatin1252(std::string_view bytes);

// The text of bytes that this system writes in UTF-8 by convention: a line
// of a text file (a recording, a location file), a file or folder name, the
// text of an XML file. Well-formed UTF-8 is read as written; any other run
// of bytes is read whole as code page 1252, as the 8-bit files are ("caf"
// E9 is "café"). So the result is always UTF-8, and a pure ASCII text
// comes back as it is.
std::string DecodeText(std::string_view bytes);

// The text of a field of the binary schedule file, in UTF-8. A writer in code
// page 1252 makes any sequence of the page's assigned bytes from Western
// European text: an accented capital or "ß" before a dash, a quotation mark
// or a degree sign ("CAFÉ…" is C9 85, "MÜ”" is DC 94), a small accented
// letter before two such signs ("é…”" is E9 85 94). Each of those is also
// well-formed UTF-8, so such bytes are always read as 1252. Earlier builds
// wrote these texts in UTF-8, cutting a field after its last byte even
// inside a character; their text reads as UTF-8 only where no 1252 writer
// can have made it: the bytes are well-formed UTF-8 (a character cut by
// their end allowed, and dropped), hold a character of more than one byte,
// and hold one of the five bytes the page leaves unassigned. So "ŁÓDŹ"
// (C5 81 ...), "Á" (C3 81) or "č" (C4 8D) of an earlier build read as
// written, while its "é" (C3 A9) now reads as the two letters "Ã©".
std::string DecodeStoredText(std::string_view bytes);

// The refusal of a text typed into a box the program filled with `shown`
// (from a file, a file name or a location row; empty for an empty box):
// 'The character "ł" cannot be kept in a schedule file: ...' (a mark or an
// invisible character named as "U+0301"), for the first character of the
// composed text that code page 1252 cannot hold and `shown` does not hold
// either, since only such a character was typed; empty when there is none.
// A box left as it was shown is never refused. `file` names the kind of
// file, with its article ("a schedule file").
std::string Latin1252TypedProblem(std::string_view typed, std::string_view shown,
                                  std::string_view file = "a schedule file");

// A text that an 8-bit file holds with nearest letters: what it is ("The
// schedule name", "Event 2, the description", "Line 4"), the text and how
// it is written there.
struct TextWrittenAs
{
    std::string what;
    std::string text;
    std::string written;

    bool operator==(const TextWrittenAs &) const = default;
};

// The entry for a text, or nothing when the page holds it as it is.
std::optional<TextWrittenAs> WrittenAs(std::string what, std::string_view text);

// The entries for the lines of a whole 8-bit file's text ("Line 4").
std::vector<TextWrittenAs> LinesWrittenAs(std::string_view text);

// The notice of a save the user asked for: a short message, and one entry
// for each text naming it and how the file at `path` holds it ('Event 2,
// the description "Łódź" as "Lodz"'), for a list that may be long. Nothing
// when no text is written otherwise than shown. `keepsEvery`, when given,
// names with its article a kind of file that keeps every character.
struct Latin1252NoticeText
{
    std::string message;
    std::vector<std::string> entries;

    bool empty() const { return entries.empty(); }
};
Latin1252NoticeText Latin1252Notice(std::string_view path, const std::vector<TextWrittenAs> &texts,
                                    std::string_view keepsEvery = {});

} // namespace quav
