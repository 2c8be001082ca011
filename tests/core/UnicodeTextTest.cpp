// Composition, upper case and the naming of characters, worked out from the
// Unicode character tables by hand.

#include "core/UnicodeText.h"
#include "core/Convert.h"
#include "core/FixedText.h"

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

TEST(UnicodeText, ComposesLettersWithTheirAccents)
{
    const struct
    {
        std::string text;
        std::string composed;
    } cases[] = {
        {"Cafe\xCC\x81", "Caf\xC3\xA9"}, // e + U+0301: é
        {"Lo\xCC\x81"
         "dz\xCC\x81",
         "L\xC3\xB3"
         "d\xC5\xBA"},              // ó, ź
        {"\xCC\x81", "\xCC\x81"},   // an accent alone stays
        {"x\xCC\x81", "x\xCC\x81"}, // no x with an acute exists
        {"plain", "plain"},
        {"caf\xE9"
         "e\xCC\x81",
         "caf\xE9\xC3\xA9"},          // a byte that is no UTF-8 stays
        {"\xE2\x84\xAB", "\xC3\x85"}, // the angstrom sign is Å
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComposeText(c.text), c.composed) << c.text;

    // Fields hold composed text, and count its characters.
    FixedText<4> field("e\xCC\x81t\xCC\x81"
                       "e");
    EXPECT_EQ(field.text(), "\xC3\xA9t\xCC\x81"
                            "e")
        << "t has no composed acute form";
    FixedText<2> two("e\xCC\x81"
                     "a");
    EXPECT_EQ(two.raw(), "\xC3\xA9"
                         "a");
}

TEST(UnicodeText, UpperCaseTakesEveryLetterOneForOne)
{
    const struct
    {
        std::string text;
        std::string upper;
    } cases[] = {
        {"Z\xC3\xBCrich Ost", "Z\xC3\x9CRICH OST"}, // Zürich Ost
        {"S\xC3\xA3o Paulo", "S\xC3\x83O PAULO"},   // São Paulo
        {"\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9"}, // łódź
        {"stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},                                    // ß stays ß
        {"\xC3\xBF\xC5\x93", "\xC5\xB8\xC5\x92"}, // ÿ œ: Ÿ Œ
        {"5 \xC2\xB5g", "5 \xC2\xB5G"},           // the micro sign stays
        {"\xC6\x92 12", "\xC6\x92 12"},           // the florin sign of the code page stays
        {"\xC3\xB0\xC3\xBE\xC3\xB8", "\xC3\x90\xC3\x9E\xC3\x98"}, // ð þ ø
        {"\xCE\xB1\xCF\x89", "\xCE\x91\xCE\xA9"},                 // α ω
        {"caf\xE9", "CAF\xE9"},                                   // a byte that is no UTF-8
        {"ABC 123,;-", "ABC 123,;-"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UpperCaseText(c.text), c.upper) << c.text;
        EXPECT_EQ(ToUpper(c.text), c.upper) << c.text;
    }
}

TEST(UnicodeText, MessagesNameInvisibleCharactersByNumber)
{
    const struct
    {
        std::string character;
        std::string named;
    } cases[] = {
        {"\xC5\x82", "\"\xC5\x82\""},         // ł
        {"\xE6\x97\xA5", "\"\xE6\x97\xA5\""}, // 日
        {"\xCC\x81", "U+0301"},               // a combining accent
        {"\xE2\x80\x8B", "U+200B"},           // a zero-width space
        {"\xE2\x80\x8E", "U+200E"},           // a left-to-right mark
        {"\xC2\x85", "U+0085"},               // a control
        {"\xE2\x80\x89", "U+2009"},           // a thin space
        {"\xF3\xA0\x80\x81", "U+E0001"},      // a language tag
        {"\xE9", "byte 0xE9"},                // no UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(CharacterNamed(c.character), c.named) << c.character;
}

TEST(UnicodeText, LettersBeneathTheAccents)
{
    EXPECT_EQ(LettersWithoutMarks(U'\u017A', false), U"z"); // ź
    EXPECT_EQ(LettersWithoutMarks(U'\u01D6', false), U"u"); // ǖ: two accents
    EXPECT_EQ(LettersWithoutMarks(U'\u0141', false), U"\u0141") << "Ł has no decomposition";
    EXPECT_EQ(LettersWithoutMarks(U'\u017F', true), U"s"); // the long s
    EXPECT_EQ(LettersWithoutMarks(U'\u0301', false), U"");
    EXPECT_TRUE(IsCombiningMark(U'\u0301'));
    EXPECT_FALSE(IsCombiningMark(U'e'));
}

} // namespace
} // namespace quav
