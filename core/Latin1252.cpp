#include "core/Latin1252.h"

#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quav {

namespace {

// The characters of bytes 0x80..0x9F; 0 where the page assigns none.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Letters that carry no accent to take off but are drawn from a plain
// letter of the page: a bar, a stroke, a hook or a missing dot.
constexpr std::pair<char32_t, char> PlainLetters[] = {
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'},    {0x0127, 'h'}, {0x0131, 'i'}, {0x0138, 'k'},
    {0x013F, 'L'}, {0x0140, 'l'}, {0x0141, 'L'},    {0x0142, 'l'}, {0x0149, 'n'}, {0x014A, 'N'},
    {0x014B, 'n'}, {0x0166, 'T'}, {0x0167, 't'},    {0x017F, 's'}, {0x0180, 'b'}, {0x0181, 'B'},
    {0x0187, 'C'}, {0x0188, 'c'}, {0x018A, 'D'},    {0x0191, 'F'}, {0x0193, 'G'}, {0x0197, 'I'},
    {0x0198, 'K'}, {0x0199, 'k'}, {0x019A, 'l'},    {0x019D, 'N'}, {0x01A4, 'P'}, {0x01A5, 'p'},
    {0x01AC, 'T'}, {0x01AD, 't'}, {0x01AE, 'T'},    {0x01B2, 'V'}, {0x01B3, 'Y'}, {0x01B4, 'y'},
    {0x01B5, 'Z'}, {0x01B6, 'z'}, {0x01E4, 'G'},    {0x01E5, 'g'}, {0x0237, 'j'}, {0x023A, 'A'},
    {0x023B, 'C'}, {0x023C, 'c'}, {0x023D, 'L'},    {0x023E, 'T'}, {0x0243, 'B'}, {0x0246, 'E'},
    {0x0247, 'e'}, {0x0248, 'J'}, {0x0249, 'j'},    {0x024C, 'R'}, {0x024D, 'r'}, {0x024E, 'Y'},
    {0x024F, 'y'}, {0x0268, 'i'}, {0x1E9E, '\xDF'}, // the capital sharp s as the page's "ß"
};

// The bytes the page assigns no character.
bool unassigned(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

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

std::optional<char> plainLetter(char32_t c)
{
    for (const auto &[letter, byte] : PlainLetters)
        if (letter == c)
            return byte;
    return std::nullopt;
}

// A single letter the page holds, itself or drawn from a plain one.
std::optional<char> pageLetter(const std::u32string &letters)
{
    if (letters.size() != 1)
        return std::nullopt;
    if (const std::optional<char> b = byteOf(letters[0]))
        return b;
    return plainLetter(letters[0]);
}

// The nearest byte of a character, or nothing for an accent that stands
// alone (the letter before it stands for it).
std::optional<char> nearestByte(char32_t c)
{
    if (const std::optional<char> b = byteOf(c))
        return b;
    if (IsCombiningMark(c))
        return std::nullopt;
    if (const std::optional<char> b = pageLetter(LettersWithoutMarks(c, false)))
        return b;
    if (const std::optional<char> b = pageLetter(LettersWithoutMarks(c, true)))
        return b;
    if (const std::optional<char> b = plainLetter(c))
        return b;
    return '?';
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

// The first character of `text` the page cannot hold and `allowed` does
// not hold either, in UTF-8; empty when there is none.
std::string firstOutside(std::string_view text, std::string_view allowed)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        if (!byteAt(text, at, step)) {
            const std::string_view c = text.substr(at, step.length);
            if (allowed.find(c) == std::string_view::npos)
                return std::string(c);
        }
        at += step.length;
    }
    return {};
}

std::string refusal(const std::string &character, std::string_view file)
{
    return "The character " + CharacterNamed(character) + " cannot be kept in " +
           std::string(file) + ": use letters of Western European languages only.";
}

} // namespace

std::optional<std::string> EncodeLatin1252(std::string_view text)
{
    const std::string composed = ComposeText(text);
    std::string out;
    out.reserve(composed.size());
    for (std::size_t at = 0; at < composed.size();) {
        const Utf8Step step = Utf8At(composed, at);
        const std::optional<char> byte = byteAt(composed, at, step);
        if (!byte)
            return std::nullopt;
        out += *byte;
        at += step.length;
    }
    return out;
}

std::string EncodeLatin1252Nearest(std::string_view text)
{
    const std::string composed = ComposeText(text);
    std::string out;
    out.reserve(composed.size());
    for (std::size_t at = 0; at < composed.size();) {
        const Utf8Step step = Utf8At(composed, at);
        if (step.kind != Utf8Step::Character) {
            out += composed[at];
        } else if (const std::optional<char> byte = nearestByte(step.code)) {
            out += *byte;
        }
        at += step.length;
    }
    return out;
}

std::string NearestLatin1252Text(std::string_view text)
{
    return DecodeLatin1252(EncodeLatin1252Nearest(text));
}

std::string DecodeLatin1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        AppendUtf8(out, characterOf(static_cast<unsigned char>(b)));
    return out;
}

std::string DecodeText(std::string_view bytes)
{
    return WellFormedUtf8(bytes) ? std::string(bytes) : DecodeLatin1252(bytes);
}

std::string DecodeStoredText(std::string_view bytes)
{
    if (AllAscii(bytes))
        return std::string(bytes);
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
    // Any well-formed run of the page's assigned bytes can be Western text
    // in 1252; only a byte the page leaves unassigned says it is not.
    const bool unassignedByte = std::any_of(bytes.begin(), bytes.end(), [](char b) {
        return unassigned(static_cast<unsigned char>(b));
    });
    if (!multiByte || !unassignedByte)
        return DecodeLatin1252(bytes);
    return std::string(bytes.substr(0, end));
}

std::string Latin1252TypedProblem(std::string_view typed, std::string_view shown,
                                  std::string_view file)
{
    const std::string c = firstOutside(ComposeText(typed), ComposeText(shown));
    return c.empty() ? std::string() : refusal(c, file);
}

std::optional<TextWrittenAs> WrittenAs(std::string what, std::string_view text)
{
    const std::string composed = ComposeText(text);
    if (EncodeLatin1252(composed))
        return std::nullopt;
    return TextWrittenAs{std::move(what), composed, NearestLatin1252Text(composed)};
}

std::vector<TextWrittenAs> LinesWrittenAs(std::string_view text)
{
    std::vector<TextWrittenAs> out;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        if (std::optional<TextWrittenAs> w =
                WrittenAs("Line " + std::to_string(number), text.substr(start, end - start)))
            out.push_back(std::move(*w));
        start = end;
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return out;
}

Latin1252NoticeText Latin1252Notice(std::string_view path, const std::vector<TextWrittenAs> &texts,
                                    std::string_view keepsEvery)
{
    Latin1252NoticeText notice;
    if (texts.empty())
        return notice;
    const std::string_view fileName = path.substr(path.find_last_of("/\\") + 1);
    notice.message = "The file " + std::string(fileName) + " holds Western European letters only";
    if (!keepsEvery.empty())
        notice.message += "; " + std::string(keepsEvery) + " keeps every character";
    notice.message += ". These texts were written there with the nearest letters it holds:";
    notice.entries.reserve(texts.size());
    for (const TextWrittenAs &t : texts)
        notice.entries.push_back(t.what + " \"" + t.text + "\" as \"" + t.written + "\"");
    return notice;
}

} // namespace quav
