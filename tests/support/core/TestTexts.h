#pragma once

// Texts the tests of characters build: a letter beyond the Basic
// Multilingual Plane, a text repeated, a text of such letters among others.

#include <string>

namespace quav::test {

// U+1F680: one character, four bytes in UTF-8, two UTF-16 units.
inline const std::string Rocket = "\xF0\x9F\x9A\x80";

// `text` `n` times over.
inline std::string times(const std::string &text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// "Crew ", 25 rockets and " ok": 33 characters, 58 UTF-16 units.
inline std::string CrewText()
{
    return "Crew " + times(Rocket, 25) + " ok";
}

} // namespace quav::test
