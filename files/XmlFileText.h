#pragma once

// How the bytes of an XML schedule file read as text. The document the
// reader parses and the lines a schedule keeps of the file (for its Created
// lines) read by the same rule, so one file never reads two ways.
//
// A file is UTF-8 by its format; an older writer may have put runs of its
// 8-bit code page into one, so a part that is not well-formed UTF-8 reads as
// code page 1252 (DecodeText). A file whose declaration names Latin-1 or
// ASCII (encoding="ISO-8859-1", "latin1", "us-ascii" and their other
// names) holds 8-bit text throughout, and such a file is read as browsers
// read it: every byte a character of code page 1252. Its bytes 80 to 9F are
// then the page's signs and letters ("’" for 92), not invisible control
// characters, and two bytes that happen to form a UTF-8 character are still
// two letters. A file that names windows-1252 keeps the reading it has
// always had, that of a UTF-8 file (UTF-8 in it reads as UTF-8, a run of
// 1252 as 1252), and a byte order mark says UTF-8 whatever the declaration
// names.

#include <string>
#include <string_view>
#include <vector>

namespace quav::files {

enum class XmlFileBytes {
    Utf8,         // UTF-8; a name, a text or a line that is not reads as 1252
    CodePage1252, // every byte a character of code page 1252
};

// What the bytes of a whole file are, by the encoding its XML declaration
// names (labels compared without regard to case, blanks around them
// dropped).
XmlFileBytes XmlFileBytesOf(std::string_view file);

// Bytes of such a file (the whole of it, or one line) as text, in UTF-8.
std::string XmlFileText(std::string_view bytes, XmlFileBytes kind);

// Every line of such a file, without its line end (CR LF, LF or CR), as
// text; a file without any holds one empty line.
std::vector<std::string> XmlFileLines(std::string_view file, XmlFileBytes kind);

} // namespace quav::files
