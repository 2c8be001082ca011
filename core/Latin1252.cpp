#include "core/Latin1252.h"

#include "core/Utf8Text.h"

#include <algorithm>
#include <array>

namespace quav {

namespace {

// The characters of bytes 0x80..0x9F; 0 where the page assigns none.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t characterOf(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char32_t c = HighControls[byte - 0x80];
    return c != 0 ? c : byte;
}

// The byte of a character, or nothing.
std::optional<char> byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c || (HighControls[i] == 0 && c == 0x80 + i))
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Every character of the page lies below U+10000.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte of the character (or stray byte) at `at`, or nothing. A byte
// that is no UTF-8 came from an 8-bit text (a file name of such a system)
// and keeps its value.
std::optional<char> byteAt(std::string_view text, std::size_t at, const Utf8Step &step)
{
    if (step.kind != Utf8Step::Character)
        return text[at];
    return byteOf(step.code);
}

// Where the first character the page cannot hold starts, and its bytes.
std::size_t firstOutside(std::string_view text, std::size_t &length)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        if (!byteAt(text, at, step)) {
            length = step.length;
            return at;
        }
        at += step.length;
    }
    length = 0;
    return std::string_view::npos;
}

std::string refusalTail(std::string_view file)
{
    return "cannot be kept in " + std::string(file) +
           ": use letters of Western European languages only.";
}

} // namespace

std::optional<std::string> EncodeLatin1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        const std::optional<char> byte = byteAt(text, at, step);
        if (!byte)
            return std::nullopt;
        out += *byte;
        at += step.length;
    }
    return out;
}

std::string FirstCharacterOutside1252(std::string_view text)
{
    std::size_t length = 0;
    const std::size_t at = firstOutside(text, length);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at, length));
}

std::string DecodeLatin1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        appendUtf8(out, characterOf(static_cast<unsigned char>(b)));
    return out;
}

std::string DecodeStoredText(std::string_view bytes)
{
    bool multiByte = false;
    std::size_t end = bytes.size();
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Step step = Utf8At(bytes, at);
        if (step.kind == Utf8Step::Invalid)
            return DecodeLatin1252(bytes);
        if (step.kind == Utf8Step::Cut) {
            end = at;
            break;
        }
        multiByte = multiByte || step.length > 1;
        at += step.length;
    }
    // Without a whole multi-byte character nothing tells UTF-8 apart: a
    // lone high byte at the end is a 1252 letter ("café" filling its field).
    if (!multiByte)
        return DecodeLatin1252(bytes);
    return std::string(bytes.substr(0, end));
}

std::string Latin1252Problem(std::string_view text, std::string_view file)
{
    const std::string c = FirstCharacterOutside1252(text);
    if (c.empty())
        return {};
    return "The character \"" + c + "\" " + refusalTail(file);
}

std::string Latin1252TextProblem(std::string_view what, std::string_view text,
                                 std::string_view file)
{
    const std::string c = FirstCharacterOutside1252(text);
    if (c.empty())
        return {};
    return std::string(what) + " \"" + std::string(text) + "\" holds the character \"" + c +
           "\", which " + refusalTail(file);
}

std::string Latin1252LineProblem(std::string_view text, std::string_view file)
{
    std::size_t length = 0;
    const std::size_t at = firstOutside(text, length);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = text.find_last_of("\r\n", at);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::size_t to = std::min(text.find_first_of("\r\n", at), text.size());
    return Latin1252TextProblem("The line", text.substr(from, to - from), file);
}

} // namespace quav
