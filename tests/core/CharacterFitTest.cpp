// The part of an inserted text that fits under a limit in characters,
// worked out by hand: characters are counted once composed, what does not
// fit is taken from the end of the insertion, and a cut never falls inside
// a character.

#include "core/CharacterFit.h"

#include "support/core/TestTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

using test::Rocket;
using test::times;

TEST(CharacterFit, TheInsertionIsCutFromItsEndToWhatFits)
{
    const std::string acute = "\xCC\x81"; // U+0301, a separate accent
    const struct
    {
        const char *what;
        std::string before;
        std::string inserted;
        std::string after;
        std::size_t limit;
        std::string fits;
    } cases[] = {
        {"all of it fits", "ab", "cd", "", 4, "cd"},
        {"its end is cut", "ab", "cdef", "", 4, "cd"},
        {"the text after the cursor counts too", "", "xy", "zz", 3, "x"},
        {"letters beyond the plane are one each", "", times(Rocket, 3), "", 2, times(Rocket, 2)},
        {"a separate accent joins the letter before it", "aaa", "e" + acute + "f", "", 4,
         "e" + acute},
        {"an accent is not left without its letter", "abc", "xe" + acute, "", 4, "x"},
        {"an accent after the cursor joins the last letter inserted", "a", "be", acute, 3, "be"},
        {"a full text takes nothing", "abcd", "e", "", 4, ""},
        {"a text already over the limit takes nothing", "", "a", "abcde", 4, ""},
        {"a byte that is no UTF-8 is one character", "", "\xE9\xE9", "", 1, "\xE9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FittingInsertion(c.before, c.inserted, c.after, c.limit), c.fits);
    }
}

TEST(CharacterFit, CountsTheCharactersOfTheComposedText)
{
    EXPECT_EQ(ComposedCharacterCount("Cafe\xCC\x81"), 4u);
    EXPECT_EQ(ComposedCharacterCount(times(Rocket, 50)), 50u);
    EXPECT_EQ(ComposedCharacterCount(""), 0u);
}

} // namespace
} // namespace quav
