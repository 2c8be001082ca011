#pragma once

// The Unicode rules the program's texts follow, whatever the host's locale:
// composition, upper case, the letter beneath an accent and the way a
// message names a character. Texts are UTF-8; a byte that starts no valid
// character (a file name of an 8-bit system) is a character of its own
// (Utf8Text.h) and passes every function here unchanged.

#include <string>
#include <string_view>

namespace quav {

// The text in composed form (NFC): a letter followed by a combining accent
// becomes the one accented letter ("e" + U+0301 is "é"), as the keyboard
// would have typed it. A text that is already composed comes back as it is.
std::string ComposeText(std::string_view text);

// The text in upper case, one character for one ("Zürich" is "ZÜRICH",
// "São" is "SÃO"): each character takes its own simple upper-case letter,
// so the length in characters never changes ("ß" stays "ß"). The micro
// sign and the florin sign stay: their upper cases (a Greek letter, a
// hooked F) are letters no 8-bit file of the program can hold, which would
// turn a text read from such a file into one it can no longer hold, and as
// signs they mean the same in either case.
std::string UpperCaseText(std::string_view text);

// The letters a character stands for once its accents are taken off: its
// canonical decomposition without combining marks ("ź" gives "z"), or, when
// `compatibility` is set, its compatibility decomposition likewise (the long
// s gives "s"). Empty for a combining mark itself.
std::u32string LettersWithoutMarks(char32_t c, bool compatibility);

// A combining mark that sits on the character before it (an accent).
bool IsCombiningMark(char32_t c);

// One character (its UTF-8) as a message names it: a visible character in
// quotation marks ("\"ł\""); a combining mark, a control, a format or other
// invisible character by its number ("U+0301"), since in quotation marks it
// would be drawn on the mark or not at all. A byte that is no UTF-8 is named
// "byte 0xE9".
std::string CharacterNamed(std::string_view character);

} // namespace quav
