// A box's limit in characters as the program counts them: a letter beyond
// the Basic Multilingual Plane and a letter with a separate accent are one
// character each, typing into a full box does nothing, and of a paste what
// fits is kept.

#include "frame/CharacterLimit.h"

#include "support/core/TestTexts.h"
#include "support/gui/Typing.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

using test::CrewText;
using test::Rocket;
using test::times;

TEST(CharacterLimit, ABoxHoldsFiftyCharactersOfAnyKind)
{
    enum class How { Typed, Pasted };
    const struct
    {
        const char *what;
        std::string before;
        int cursor; // in UTF-16 units; -1: at the end
        How how;
        std::string added;
        std::string after;
    } cases[] = {
        {"letters beyond the plane", "", -1, How::Pasted, times(Rocket, 50), times(Rocket, 50)},
        {"the fiftieth a rocket", times("a", 49), -1, How::Typed, Rocket, times("a", 49) + Rocket},
        {"an accent on the fiftieth", times("a", 49), -1, How::Pasted, "e\xCC\x81",
         times("a", 49) + "e\xCC\x81"},
        {"a full box", times(Rocket, 50), 10, How::Typed, "b", times(Rocket, 50)},
        {"a paste keeps its start", times("a", 48), -1, How::Pasted, "xy" + Rocket + "z",
         times("a", 48) + "xy"},
        {"a paste inside", "ab" + times("c", 47), 1, How::Pasted, Rocket + Rocket + "d",
         "a" + Rocket + "b" + times("c", 47)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        LimitCharacters(&box, 50);
        box.setText(QString::fromStdString(c.before));
        if (c.cursor >= 0)
            box.setCursorPosition(c.cursor);
        if (c.how == How::Typed)
            test::typeCharacters(&box, QString::fromStdString(c.added));
        else
            test::pasteWithKeys(&box, QString::fromStdString(c.added));
        EXPECT_EQ(box.text().toStdString(), c.after);
    }
}

// A longer text put into the box is cut to the limit between characters:
// the box's own limit would cut a letter beyond the plane in two.
TEST(CharacterLimit, ALongerTextPutIntoTheBoxIsCutBetweenCharacters)
{
    QLineEdit box;
    LimitCharacters(&box, 30);
    box.setText(QString::fromStdString(CrewText()));
    EXPECT_EQ(box.text().toStdString(), "Crew " + times(Rocket, 25));
}

} // namespace
} // namespace quav
