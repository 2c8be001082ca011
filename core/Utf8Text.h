#pragma once

// Characters of a UTF-8 text, the form every text of the program takes in
// memory. A byte that does not start a valid, shortest UTF-8 sequence (as a
// file name from an 8-bit system can hold) counts as one character of its
// own, so that every text has a length and can be cut without losing bytes
// in between.

#include <cstddef>
#include <string>
#include <string_view>

namespace quav {

// What the bytes at a position of a text hold.
struct Utf8Step
{
    enum Kind {
        Character, // a whole, valid character of `length` bytes
        Cut,       // the start of a valid character that the text ends inside
        Invalid,   // a byte that starts no valid character
    };
    Kind kind = Invalid;
    std::size_t length = 1; // bytes taken; 1 for Cut and Invalid, a byte each
    char32_t code = 0;      // the character, for Character
};

// The character that starts at byte `at` (< text.size()).
Utf8Step Utf8At(std::string_view text, std::size_t at);

// The number of characters of `text`.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it is shorter);
// never ends inside a character.
std::string_view LeftCharacters(std::string_view text, std::size_t count);

// The whole characters from the start of `text` that fit in `bytes` bytes.
std::string_view LeftCharactersWithin(std::string_view text, std::size_t bytes);

// True when `text` is well-formed UTF-8 from its first byte to its last:
// every character whole, shortest and at most U+10FFFF.
bool WellFormedUtf8(std::string_view text);

// True when every byte of `text` is ASCII: one character a byte, which
// every UTF-8 and code page rule leaves as it is.
bool AllAscii(std::string_view text);

// Appends character `c` (up to U+10FFFF) to `out` in UTF-8.
void AppendUtf8(std::string &out, char32_t c);

} // namespace quav
