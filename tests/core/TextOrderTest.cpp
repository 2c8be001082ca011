// The program's one order of texts: fixed whatever the host's locale,
// letter case ignored, an accented letter beside its base letter.

#include "core/TextOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace quav {
namespace {

TEST(TextOrder, AccentedLettersSortWithTheirBaseLetters)
{
    const struct
    {
        std::string before;
        std::string after;
    } cases[] = {
        {"S\xC3\x83O PAULO", "SYDNEY"}, // SÃO before SYDNEY
        {"Z\xC3\x9CRICH OST", "ZZ"},    // ZÜRICH before ZZ
        {"\xC3\x85LESUND", "B"},        // Å with A, before B
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "M"},                       // ŁÓDŹ with L
        {"ZURICH", "Z\xC3\x9CRICH"}, // the accent only breaks a tie
        {"Z\xC3\x9CRICH", "ZURICHA"},
        {"abc", "ABD"}, // case does not count
        {"A B", "AB"},  // a blank before a letter
    };
    for (const auto &c : cases) {
        EXPECT_LT(TextOrderKey(c.before), TextOrderKey(c.after)) << c.before;
    }
    EXPECT_EQ(TextOrderKey("Paris"), TextOrderKey("PARIS")) << "equal but for case";
}

TEST(TextOrder, TheSameInEveryLocale)
{
    const std::vector<std::string> texts = {
        "SYDNEY", "S\xC3\x83O PAULO", "\xC3\x85LESUND", "AALBORG", "ZZ", "Z\xC3\x9CRICH"};
    const auto sorted = [&texts] {
        std::vector<std::string> out = texts;
        SortInTextOrder(out, [](const std::string &t) { return t; });
        return out;
    };
    const std::vector<std::string> expected = {"AALBORG", "\xC3\x85LESUND", "S\xC3\x83O PAULO",
                                               "SYDNEY",  "Z\xC3\x9CRICH",  "ZZ"};
    EXPECT_EQ(sorted(), expected);
    // A locale that sorts Å after Z does not move it here.
    if (std::setlocale(LC_ALL, "sv_SE.UTF-8")) {
        EXPECT_EQ(sorted(), expected);
        std::setlocale(LC_ALL, "C");
    }
}

} // namespace
} // namespace quav
