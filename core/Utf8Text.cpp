/*
 * Decodes, counts, cuts and checks UTF-8 text. The reading functions advance by the length Utf8At
 * returns, so they agree on where a character ends, even in damaged text.
 */
#include "core/Utf8Text.h"

namespace quav {

Utf8Step Utf8At(std::string_view text, std::size_t at)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80)
        return {Utf8Step::Character, 1, first};
    // The length a lead byte announces and the range its second byte must
    // lie in, so that no sequence is overlong, a surrogate or beyond U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
        if (first == 0xE0)
            low = 0xA0;
        else if (first == 0xED)
            high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
        if (first == 0xF0)
            low = 0x90;
        else if (first == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte or an impossible lead byte: Invalid, length 1.
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Cut is reported only if the bytes present were acceptable: E2 82 at the end is Cut, E2
        // 41 is Invalid.
        if (at + i >= text.size())
            return {Utf8Step::Cut, 1, 0};
        const unsigned char b = byte(at + i);
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (b < lo || b > hi)
            return {};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (b & 0x3F);
    }
    return {Utf8Step::Character, length, code};
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    // The length is at least 1, so the loop always ends.
    for (std::size_t at = 0; at < text.size(); at += Utf8At(text, at).length)
        ++count;
    return count;
}

std::string_view LeftCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n)
        at += Utf8At(text, at).length;
    // A view into the caller's text, valid only as long as that text.
    return text.substr(0, at);
}

std::string_view LeftCharactersWithin(std::string_view text, std::size_t bytes)
{
    std::size_t at = 0;
    // Stops before the first character that would exceed the limit: with two bytes allowed, a
    // three-byte character yields an empty view.
    while (at < text.size() && at + Utf8At(text, at).length <= bytes)
        at += Utf8At(text, at).length;
    return text.substr(0, at);
}

bool WellFormedUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        if (step.kind != Utf8Step::Character)
            return false;
        at += step.length;
    }
    return true;
}

bool AllAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the top bits, the next byte the low six: 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace quav
