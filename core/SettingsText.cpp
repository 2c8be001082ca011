#include "core/SettingsText.h"

#include <cstdint>

namespace quav {

namespace {

// The character that starts at `at` and its length in bytes; length 0 when
// the bytes there are not a valid, shortest UTF-8 sequence.
std::size_t decode(std::string_view text, std::size_t at, char32_t &out)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (first < 0x80) {
        out = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2;
        c = first & 0x1F;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        c = first & 0x0F;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        c = first & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    out = c;
    return length;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Characters outside XML's character range besides the controls.
bool xmlExcludes(char32_t c)
{
    return c == 0xFFFE || c == 0xFFFF;
}

} // namespace

bool SettingsCanHold(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = decode(text, at, c);
        if (length == 0 || isControl(c) || xmlExcludes(c))
            return false;
        at += length;
    }
    return true;
}

std::string SettingsElementText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = decode(text, at, c);
        if (length == 0) {
            ++at; // not UTF-8: left out
            continue;
        }
        const std::string_view bytes = text.substr(at, length);
        at += length;
        if ((c < 0x20 && c != '\t') || xmlExcludes(c))
            continue;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += bytes;
        }
    }
    return out;
}

} // namespace quav
