// Code page 1252 as the files hold it and UTF-8 as the program holds it:
// the bytes are written out by hand from the code page's table.

#include "core/Latin1252.h"
#include "core/FixedText.h"
#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quav {
namespace {

using namespace std::string_literals;

TEST(Latin1252, CharactersTheCodePageHoldsAndThoseItDoesNot)
{
    const struct
    {
        const char *text; // UTF-8
        std::optional<std::string> bytes;
        std::string outside;
    } cases[] = {
        {"Night shift", "Night shift"s, ""},
        {"caf\xC3\xA9", "caf\xE9"s, ""},                                   // é
        {"38\xC2\xB0 52' N", "38\xB0 52' N"s, ""},                         // the degree sign
        {"\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\xA0", "\x80 5 \x96 \x8A"s, ""}, // € – Š
        {"\xC3\xBF\xC5\xB8", "\xFF\x9F"s, ""},                             // ÿ Ÿ
        {"\xC2\xA0", "\xA0"s, ""},                                         // no-break space
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"s, ""},
        {"\xC2\x80", std::nullopt, "\xC2\x80"}, // the control U+0080: 0x80 is the euro
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         std::nullopt, "\xC5\x81"},                             // Łódź
        {"x\xE6\x97\xA5", std::nullopt, "\xE6\x97\xA5"},        // 日
        {"\xF0\x9F\x98\x80", std::nullopt, "\xF0\x9F\x98\x80"}, // a face beyond U+FFFF
        // A byte that is no UTF-8 (a file name of an 8-bit system) stays.
        {"caf\xE9.qsc", "caf\xE9.qsc"s, ""},
        {"", ""s, ""},
        // A letter and a separate accent are the one composed letter.
        {"e\xCC\x81", "\xE9"s, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeLatin1252(c.text), c.bytes) << c.text;
        // Typed into an empty box, the first character the page lacks is
        // the one refused.
        const std::string refusal =
            c.outside.empty() ? std::string()
                              : "The character " + CharacterNamed(c.outside) +
                                    " cannot be kept in a schedule file: use letters of Western "
                                    "European languages only.";
        EXPECT_EQ(Latin1252TypedProblem(c.text, ""), refusal) << c.text;
    }
    // Every byte reads as a character that is written back as that byte.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(EncodeLatin1252(DecodeLatin1252(all)), all);
    EXPECT_EQ(DecodeLatin1252("\x80\xB0\xE9\x9F\x81"),
              "\xE2\x82\xAC\xC2\xB0\xC3\xA9\xC5\xB8\xC2\x81");
}

TEST(Latin1252, StoredTextsOfThisAndOfEarlierBuilds)
{
    const std::string e = "\xC3\xA9";  // é in UTF-8
    const std::string A = "\xC3\x81";  // Á in UTF-8: its second byte is unassigned in 1252
    const std::string L = "\xC5\x81";  // Ł
    const std::string O = "\xC3\x93";  // Ó
    const std::string Z = "\xC5\xB9";  // Ź
    const std::string At = "\xC3\x83"; // Ã, as the byte C3 reads in 1252
    const struct
    {
        const char *what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"1252", "caf\xE9 au lait   ", "caf" + e + " au lait   "},
        {"1252 field ending in a letter", "caf\xE9", "caf" + e},
        {"1252 with a lead-byte-like letter", "\xC3X", At + "X"},
        {"ascii", "plain  ", "plain  "},
        {"never assigned", std::string(4, '\0'), std::string(4, '\0')},
        // Western text of a 1252 writer that is also well-formed UTF-8.
        {"CAF\xC3\x89\xE2\x80\xA6", "CAF\xC9\x85", "CAF\xC3\x89\xE2\x80\xA6"},
        {"M\xC3\x9C\xE2\x80\x9D", "M\xDC\x94", "M\xC3\x9C\xE2\x80\x9D"},
        {"\xC3\xA9\xE2\x80\xA6\xE2\x80\x9D", "\xE9\x85\x94", e + "\xE2\x80\xA6\xE2\x80\x9D"},
        {"CAF\xC3\x89\xE2\x80\x93"
         "BAR",
         "CAF\xC9\x96"
         "BAR",
         "CAF\xC3\x89\xE2\x80\x93"
         "BAR"},
        {"STRA\xC3\x9F\xC2\xB0", "STRA\xDF\xB0", "STRA\xC3\x9F\xC2\xB0"},
        // Earlier builds' UTF-8 that holds a byte 1252 leaves unassigned.
        {"earlier \xC5\x81\xC3\x93"
         "D\xC5\xB9",
         L + O + "D" + Z + "  ", L + O + "D" + Z + "  "},
        {"earlier \xC3\x81", A, A},
        {"earlier \xC4\x8D with an \xC3\xA9 beside it", "\xC4\x8D" + e, "\xC4\x8D" + e},
        // An earlier writer cut a field after its last byte, inside a letter.
        {"earlier UTF-8 cut in half", L + O + "D\xC5", L + O + "D"},
        {"earlier UTF-8 cut three-byte letter", "x" + A + "\xE2\x82", "x" + A},
        // Earlier builds' UTF-8 a 1252 writer could have made reads as 1252.
        {"earlier \xC3\xA9", "caf" + e, "caf" + At + "\xC2\xA9"},
        {"earlier \xE2\x82\xAC", "\xE2\x82\xAC", "\xC3\xA2\xE2\x80\x9A\xC2\xAC"},
        // A lone lead byte at the end with no whole letter before it is 1252.
        {"no whole letter", "abc\xC3", "abc" + At},
        {"unassigned byte without a whole letter", "abc\x81", "abc\xC2\x81"},
        // Not UTF-8 anywhere: 1252 throughout.
        {"broken UTF-8", "\xC3\x81\xE9x", At + "\xC2\x81" + e + "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeStoredText(c.bytes), c.text) << c.what;

    std::string legacy = "a";
    for (int i = 0; i < 24; ++i)
        legacy += A;
    legacy += '\xC3';
    ASSERT_EQ(legacy.size(), 50u);
    EXPECT_EQ(CharacterCount(DecodeStoredText(legacy)), 25u);
    EXPECT_EQ(DecodeStoredText(legacy), legacy.substr(0, 49));
}

// Lines of text files, file names and XML texts: UTF-8 when their bytes
// are well-formed UTF-8, otherwise the whole run in 1252. Every result is
// UTF-8.
TEST(Latin1252, TextOfFilesReadsUtf8AsWrittenAndAnythingElseAs1252)
{
    struct Case
    {
        const char *what;
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"ASCII", "ZURICH,ZRH", "ZURICH,ZRH"},
        {"empty", "", ""},
        // UTF-8 without any byte 1252 leaves unassigned.
        {"UTF-8 Z\u00FCrich Caf\u00E9", "Z\xC3\xBCrich Caf\xC3\xA9", "Z\xC3\xBCrich Caf\xC3\xA9"},
        {"UTF-8 KRAK\u00D3W", "KRAK\xC3\x93W", "KRAK\xC3\x93W"},
        {"UTF-8 S\u00C3O PAULO", "S\xC3\x83O PAULO", "S\xC3\x83O PAULO"},
        {"UTF-8 \u0141\u00D3D\u0179",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9"},
        {"UTF-8 outside the BMP", "\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},
        // 1252 bytes that are no UTF-8.
        {"1252 caf\u00E9 as E9", "caf\xE9", "caf\xC3\xA9"},
        {"1252 r\u00E9sum\u00E9", "r\xE9sum\xE9", "r\xC3\xA9sum\xC3\xA9"},
        {"1252 Z\u00FCrich", "Z\xFCrich", "Z\xC3\xBCrich"},
        {"1252 dash and quotes", "\x93Stop\x94 \x96 go",
         "\xE2\x80\x9CStop\xE2\x80\x9D \xE2\x80\x93 go"},
        {"1252 unassigned byte", "a\x81", "a\xC2\x81"},
        // One byte that is no UTF-8 makes the whole run 1252.
        {"UTF-8 and a stray byte", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        {"a character cut by the end", "Caf\xC3", "Caf\xC3\x83"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    for (const auto &c : cases) {
        const std::string text = DecodeText(c.bytes);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_TRUE(WellFormedUtf8(text)) << c.what;
    }
}

// Every capital letter (and the sharp s and the multiplication sign) of
// the page followed by every byte of 0x80..0xBF, as a 1252 writer makes it:
// a dash, a quotation mark, a degree sign or a letter after an accented
// capital. Only where the second byte is one the page leaves unassigned can
// no such writer have made it, and there it is the UTF-8 character.
TEST(Latin1252, EveryCapitalBeforeEverySignReadsAsWritten)
{
    for (int lead = 0xC0; lead <= 0xDF; ++lead) {
        for (int next = 0x80; next <= 0xBF; ++next) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(next)};
            const bool unassignedSecond =
                next == 0x81 || next == 0x8D || next == 0x8F || next == 0x90 || next == 0x9D;
            // C0 and C1 start no UTF-8 character at all.
            const bool utf8 = unassignedSecond && lead >= 0xC2;
            for (const std::string &field : {pair, "CAF" + pair + "  ", "X" + pair + "Y"}) {
                const std::string expected = utf8 ? field : DecodeLatin1252(field);
                EXPECT_EQ(DecodeStoredText(field), expected)
                    << std::hex << lead << " " << next << " in \"" << field << "\"";
            }
        }
    }
    // A small accented letter before two signs, as three-byte lookalikes.
    for (int lead = 0xE0; lead <= 0xEF; ++lead)
        for (const char *signs : {"\x85\x94", "\xA9\xBB", "\x80\xB0", "\x96\x96"}) {
            const std::string field = "caf" + std::string(1, static_cast<char>(lead)) + signs;
            EXPECT_EQ(DecodeStoredText(field), DecodeLatin1252(field)) << std::hex << lead;
        }
}

TEST(Latin1252, RefusalsNameTheCharacterReadably)
{
    EXPECT_EQ(Latin1252TypedProblem("ca\xC5\x82y", ""),
              "The character \"\xC5\x82\" cannot be kept in a schedule file: use letters of "
              "Western European languages only.");
    EXPECT_EQ(Latin1252TypedProblem("Caf\xC3\xA9", ""), "");
    // A letter typed with a separate accent is the composed letter.
    EXPECT_EQ(Latin1252TypedProblem("Cafe\xCC\x81", ""), "");
    // An accent on its own, or a character that shows nothing, by its number.
    EXPECT_EQ(Latin1252TypedProblem("\xCC\x81", ""),
              "The character U+0301 cannot be kept in a schedule file: use letters of Western "
              "European languages only.");
    EXPECT_EQ(Latin1252TypedProblem("a\xE2\x80\x8B"
                                    "b",
                                    "", "a location file"),
              "The character U+200B cannot be kept in a location file: use letters of Western "
              "European languages only.");
}

TEST(Latin1252, OnlyTypedCharactersAreRefused)
{
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    const struct
    {
        std::string typed;
        std::string shown;
        std::string refused; // the character named, empty when taken
    } cases[] = {
        {lodz, lodz, ""},                           // left as shown
        {lodz + " 2", lodz, ""},                    // typed around it
        {lodz + " \xC5\x82", lodz, "\"\xC5\x82\""}, // ł typed
        {"\xC5\x82", "", "\"\xC5\x82\""},           // typed into an empty box
        {"Cafe\xCC\x81", "", ""},                   // composed to é
        {"x\xCC\x81", "x", "U+0301"},               // an accent no letter takes
        {"Lo\xCC\x81"
         "dz",
         "Lo\xCC\x81"
         "dz",
         ""}, // composed alike on both sides
    };
    for (const auto &c : cases) {
        const std::string problem = Latin1252TypedProblem(c.typed, c.shown);
        if (c.refused.empty())
            EXPECT_EQ(problem, "") << c.typed;
        else
            EXPECT_EQ(problem, "The character " + c.refused +
                                   " cannot be kept in a schedule file: use letters of Western "
                                   "European languages only.")
                << c.typed;
    }
}

TEST(Latin1252, NearestLettersOfThePage)
{
    const struct
    {
        std::string text;  // UTF-8
        std::string bytes; // 1252
    } cases[] = {
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xF3"
         "dz"},                                                // Łódź: ó is the page's own
        {"Odprawa w \xC5\x81odzi", "Odprawa w Lodzi"},         // Ł
        {"\xC5\x91\xC5\xB0", "oU"},                            // ő Ű
        {"\xC4\x90\xC4\x91\xC4\xA6\xC4\xA7\xC4\xB1", "DdHhi"}, // Đ đ Ħ ħ ı
        {"\xC5\xA6\xC5\xA7\xC4\xB8\xC4\xBF\xC5\x80", "TtkLl"}, // Ŧ ŧ ĸ Ŀ ŀ
        {"\xC8\x98\xC8\x9B\xC3\xA2", "St\xE2"},                // Ș ț â
        {"\xE1\xBA\x9E", "\xDF"},                              // the capital sharp s
        {"\xC5\xBF", "s"},                                     // the long s
        {"\xEF\xBC\xA1", "A"},                                 // a full-width A
        {"\xCE\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "? ? ?"},   // Ω 日 and a face
        {"\xEF\xAC\x81", "?"},                                 // the ligature fi: two letters
        {"Cafe\xCC\x81", "Caf\xE9"},                           // composed first
        {"q\xCC\x81!", "q!"},                                  // an accent no letter takes
        {"caf\xE9.qsc", "caf\xE9.qsc"},                        // a byte that is no UTF-8
        {"\xE2\x82\xAC\xC2\xB0", "\x80\xB0"},                  // the page's own signs
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeLatin1252Nearest(c.text), c.bytes) << c.text;
        EXPECT_EQ(NearestLatin1252Text(c.text), DecodeLatin1252(c.bytes)) << c.text;
    }
}

// The notice is a short message over a list of every text, however many.
TEST(Latin1252, TheNoticeNamesEachTextAndItsWriting)
{
    EXPECT_TRUE(Latin1252Notice("plan.qsc", {}).empty());
    EXPECT_FALSE(WrittenAs("The schedule description", "Caf\xC3\xA9"));
    const std::vector<TextWrittenAs> texts = {
        *WrittenAs("The schedule description", "\xC5\x81\xC3\xB3"
                                               "d\xC5\xBA"),
        *WrittenAs("Event 2, the description", "Odprawa w \xC5\x81odzi"),
    };
    const Latin1252NoticeText notice = Latin1252Notice("/home/u/plan.qsc", texts);
    EXPECT_EQ(notice.message, "The file plan.qsc holds Western European letters only. These texts "
                              "were written there with the nearest letters it holds:");
    EXPECT_EQ(notice.entries,
              (std::vector<std::string>{"The schedule description \"\xC5\x81\xC3\xB3"
                                        "d\xC5\xBA\" as \"L\xC3\xB3"
                                        "dz\"",
                                        "Event 2, the description \"Odprawa w \xC5\x81odzi\" as "
                                        "\"Odprawa w Lodzi\""}));
    EXPECT_EQ(Latin1252Notice("plan.qsc", texts, "an XML schedule file (.qxm)").message,
              "The file plan.qsc holds Western European letters only; an XML schedule file "
              "(.qxm) keeps every character. These texts were written there with the nearest "
              "letters it holds:");

    const std::vector<TextWrittenAs> lines =
        LinesWrittenAs("Sleep\r\nNap\t\xE6\x97\xA5\tx\r\nWork\r\n\xC5\x81\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].what, "Line 2");
    EXPECT_EQ(lines[0].written, "Nap\t?\tx");
    EXPECT_EQ(lines[1].what, "Line 4");
    EXPECT_EQ(lines[1].written, "L");

    std::vector<TextWrittenAs> many(140, texts[1]);
    const Latin1252NoticeText longList = Latin1252Notice("plan.qsc", many);
    EXPECT_EQ(longList.entries.size(), 140u) << "every text, for a list that scrolls";
    EXPECT_EQ(longList.message, notice.message) << "the message as short";
}

TEST(FixedText, KeepsWholeCharactersUpToItsWidth)
{
    const std::string e = "\xC3\xA9";
    std::string fifty = "a";
    for (int i = 0; i < 49; ++i)
        fifty += e;
    FixedText<50> field(fifty);
    EXPECT_EQ(field.text(), fifty) << "50 characters fill a 50-character field";
    EXPECT_EQ(field.raw(), fifty);

    field = fifty + e + "b";
    EXPECT_EQ(field.text(), fifty) << "cut after the 50th character";

    FixedText<4> code("\xC3\x85"
                      "B");
    EXPECT_EQ(code.raw(), "\xC3\x85"
                          "B  ");
    EXPECT_EQ(CharacterCount(code.raw()), 4u);
    FixedText<2> cut("x\xE6\x97\xA5z");
    EXPECT_EQ(cut.raw(), "x\xE6\x97\xA5");

    EXPECT_TRUE(FixedText<3>().neverAssigned());
    EXPECT_FALSE(FixedText<3>("").neverAssigned());
    EXPECT_TRUE(FixedText<3>("\xC3\xA9") == FixedText<3>("\xC3\xA9  "));
    EXPECT_FALSE(FixedText<3>("\xC3\xA9") == FixedText<3>("e"));
}

TEST(Utf8Text, CountsAndCutsByCharacters)
{
    const struct
    {
        std::string text;
        std::size_t count;
        std::size_t left2; // bytes of the first two characters
    } cases[] = {
        {"abc", 3, 2},
        {"\xC3\xA9\xE2\x82\xAC"
         "x",
         3, 5},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, 8},
        {"\xE9\xE9\xE9", 3, 2}, // bytes that are no UTF-8, one each
        {"\xC0\xAF", 2, 2},     // an overlong form is no character
        {"\xED\xA0\x80", 3, 2}, // nor a surrogate
        {"a\xE2\x82", 3, 2},    // a character the text ends inside
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CharacterCount(c.text), c.count) << c.text;
        EXPECT_EQ(LeftCharacters(c.text, 2).size(), c.left2) << c.text;
    }
}

} // namespace
} // namespace quav
