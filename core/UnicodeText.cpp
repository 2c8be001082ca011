/*
 * Applies ICU's Unicode rules to UTF-8 text, independent of the locale. ComposeText and
 * UpperCaseText return early for pure ASCII and otherwise step through the text with Utf8At,
 * copying a byte that forms no character as it is. The normalizers are fetched once, on first use,
 * and an exception reports tables that cannot be loaded. A later failure does not throw:
 * composition keeps the run as it was, and LettersWithoutMarks returns an empty string.
 */
#include "core/UnicodeText.h"

#include "core/Utf8Text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <stdexcept>

namespace quav {

namespace {

// Takes one of ICU's getter functions. The instance belongs to ICU, so callers keep a reference
// and never delete it.
const icu::Normalizer2 &normalizer(const icu::Normalizer2 *(*instance)(UErrorCode &))
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *n = instance(status);
    if (U_FAILURE(status) || n == nullptr)
        throw std::runtime_error("The Unicode tables cannot be loaded.");
    return *n;
}

const icu::Normalizer2 &nfc()
{
    // If the call throws, the static stays uninitialised and the next use tries again.
    static const icu::Normalizer2 &n = normalizer(&icu::Normalizer2::getNFCInstance);
    return n;
}

// A run of whole characters composed.
void appendComposed(std::string &out, std::string_view run)
{
    if (run.empty())
        return;
    if (AllAscii(run)) {
        out += run;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(run.data(), static_cast<std::int32_t>(run.size())));
    if (nfc().isNormalized(source, status) && U_SUCCESS(status)) {
        out += run;
        return;
    }
    // Reset because ICU functions return at once when handed a status that already holds a
    // failure.
    status = U_ZERO_ERROR;
    const icu::UnicodeString composed = nfc().normalize(source, status);
    if (U_FAILURE(status)) {
        out += run;
        return;
    }
    composed.toUTF8String(out);
}

} // namespace

std::string ComposeText(std::string_view text)
{
    if (AllAscii(text))
        return std::string(text);
    // Runs of whole characters are composed; a byte that is no character
    // stands between them as it is.
    std::string out;
    out.reserve(text.size());
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        // For "e", U+0301, byte 0xE9, "a", the run before the byte is composed to one letter, the
        // byte is copied, and runStart moves to "a", which the call after the loop appends. An
        // accent therefore never joins a letter across such a byte.
        if (step.kind != Utf8Step::Character) {
            appendComposed(out, text.substr(runStart, at - runStart));
            out += text[at];
            runStart = at + 1;
        }
        at += step.length;
    }
    appendComposed(out, text.substr(runStart));
    return out;
}

std::string UpperCaseText(std::string_view text)
{
    if (AllAscii(text)) {
        std::string out(text);
        for (char &c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8At(text, at);
        if (step.kind != Utf8Step::Character) {
            out += text[at];
        } else if (step.code < 0x80) {
            const char c = static_cast<char>(step.code);
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        } else if (step.code == 0xB5 || step.code == 0x192) {
            out += text.substr(at, step.length); // the micro sign, the florin sign
        } else {
            // u_toupper maps one code point to one code point and knows no locale; a character
            // without a simple upper case comes back as itself.
            AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(step.code))));
        }
        at += step.length;
    }
    return out;
}

// Spacing combining marks are not included, so LettersWithoutMarks keeps them, though
// CharacterNamed does name them by number.
bool IsCombiningMark(char32_t c)
{
    const std::int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

std::u32string LettersWithoutMarks(char32_t c, bool compatibility)
{
    static const icu::Normalizer2 &nfd = normalizer(&icu::Normalizer2::getNFDInstance);
    static const icu::Normalizer2 &nfkd = normalizer(&icu::Normalizer2::getNFKDInstance);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed =
        (compatibility ? nfkd : nfd).normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    std::u32string out;
    if (U_FAILURE(status))
        return out;
    for (std::int32_t i = 0; i < decomposed.length();) {
        // The string is UTF-16, so a character above U+FFFF takes two units and i has to advance
        // by its length. With compatibility set, the ligature U+FB01 yields "f" and "i"; without
        // it, it stays whole.
        const UChar32 d = decomposed.char32At(i);
        if (!IsCombiningMark(static_cast<char32_t>(d)))
            out += static_cast<char32_t>(d);
        i += U16_LENGTH(d);
    }
    return out;
}

std::string CharacterNamed(std::string_view character)
{
    char number[16];
    if (character.empty())
        return {};
    const Utf8Step step = Utf8At(character, 0);
    if (step.kind != Utf8Step::Character) {
        // The cast through unsigned char stops a signed char from being sign-extended, which would
        // print 0xE9 as 0xFFFFFFE9.
        std::snprintf(number, sizeof number, "byte 0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(character[0])));
        return number;
    }
    const UChar32 c = static_cast<UChar32>(step.code);
    const std::int8_t type = u_charType(c);
    // The plain space counts as visible, but other spaces such as U+00A0 are named by number. The
    // last test catches characters whose type looks ordinary yet draw nothing, such as the filler
    // U+115F, which is classed as a letter.
    const bool invisible = type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
                           type == U_COMBINING_SPACING_MARK || type == U_CONTROL_CHAR ||
                           type == U_FORMAT_CHAR || type == U_PRIVATE_USE_CHAR ||
                           type == U_SURROGATE || type == U_UNASSIGNED ||
                           type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
                           (type == U_SPACE_SEPARATOR && c != ' ') ||
                           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    if (!invisible)
        return "\"" + std::string(character.substr(0, step.length)) + "\"";
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    return number;
}

} // namespace quav
