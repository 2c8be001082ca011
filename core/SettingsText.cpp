#include "core/SettingsText.h"

#include "core/Utf8Text.h"

#include <cstdint>

namespace quav {

namespace {

// The character that starts at `at` and its length in bytes; length 0 when
// the bytes there are not a valid, shortest UTF-8 sequence.
std::size_t decode(std::string_view text, std::size_t at, char32_t &out)
{
    const Utf8Step step = Utf8At(text, at);
    if (step.kind != Utf8Step::Character)
        return 0;
    out = step.code;
    return step.length;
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
