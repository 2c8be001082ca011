// Code page 1252 as the files hold it and UTF-8 as the program holds it:
// the bytes are written out by hand from the code page's table.

#include "core/Latin1252.h"
#include "core/FixedText.h"
#include "core/Utf8Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quav {
namespace {

using namespace std::string_literals;

TEST(Latin1252, CharactersTheCodePageHoldsAndThoseItDoesNot)
{
    const struct
    {
        const char *text; // UTF-8
        std::optional<std::string> bytes;
        const char *outside;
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
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeLatin1252(c.text), c.bytes) << c.text;
        EXPECT_EQ(FirstCharacterOutside1252(c.text), c.outside) << c.text;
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
    const std::string e = "\xC3\xA9"; // é in UTF-8
    const struct
    {
        const char *what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"1252", "caf\xE9 au lait   ", "caf" + e + " au lait   "},
        {"1252 field ending in a letter", "caf\xE9", "caf" + e},
        {"1252 with a lead-byte-like letter", "\xC3X", "\xC3\x83X"},
        {"ascii", "plain  ", "plain  "},
        {"never assigned", std::string(4, '\0'), std::string(4, '\0')},
        {"earlier UTF-8", "caf\xC3\xA9  ", "caf" + e + "  "},
        // An earlier writer cut a field after its 50th byte, inside a letter.
        {"earlier UTF-8 cut in half", "\xC3\xA9 \xC3", e + " "},
        {"earlier UTF-8 cut three-byte letter", "x\xE2\x82\xAC\xE2\x82", "x\xE2\x82\xAC"},
        // A lone lead byte at the end with no whole letter before it is 1252.
        {"no whole letter", "abc\xC3", "abc\xC3\x83"},
        // Not UTF-8 anywhere: 1252 throughout.
        {"broken UTF-8", "\xC3\xA9\xE9x", "\xC3\x83\xC2\xA9" + e + "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeStoredText(c.bytes), c.text) << c.what;

    std::string legacy = "a";
    for (int i = 0; i < 24; ++i)
        legacy += e;
    legacy += '\xC3';
    ASSERT_EQ(legacy.size(), 50u);
    EXPECT_EQ(CharacterCount(DecodeStoredText(legacy)), 25u);
    EXPECT_EQ(DecodeStoredText(legacy), legacy.substr(0, 49));
}

TEST(Latin1252, RefusalsNameTheCharacterAndTheText)
{
    EXPECT_EQ(Latin1252Problem("ca\xC5\x82y"),
              "The character \"\xC5\x82\" cannot be kept in a schedule file: use letters of "
              "Western European languages only.");
    EXPECT_EQ(Latin1252Problem("Caf\xC3\xA9"), "");
    EXPECT_EQ(Latin1252TextProblem("The event description", "\xC5\x81\xC3\xB3"
                                                            "d\xC5\xBA"),
              "The event description \"\xC5\x81\xC3\xB3"
              "d\xC5\xBA\" holds the character "
              "\"\xC5\x81\", which cannot be kept in a schedule file: use letters of Western "
              "European languages only.");
    EXPECT_EQ(
        Latin1252LineProblem("Sleep\r\nNap\t\xE6\x97\xA5\tx\r\nWork\r\n", "an interval file"),
        "The line \"Nap\t\xE6\x97\xA5\tx\" holds the character \"\xE6\x97\xA5\", which cannot "
        "be kept in an interval file: use letters of Western European languages only.");
    EXPECT_EQ(Latin1252LineProblem("all\r\nfine\r\n", "a statistics file"), "");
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
