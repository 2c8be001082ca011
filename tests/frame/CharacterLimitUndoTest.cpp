// Ctrl+Z and Ctrl+Y in a box limited to 50 characters work as in any box:
// a paste that the limit cuts is taken back in one step and done again in
// one, a paste or a key the full box refuses leaves its history as it was
// (what Ctrl+Y would do again included), and so does an input method's text
// or a dropped text it refuses; every earlier edit stays undoable. A letter
// beyond the Basic Multilingual Plane counts one character.

#include "frame/CharacterLimit.h"

#include "support/core/TestTexts.h"
#include "support/gui/Typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using test::Rocket;
using test::times;

const std::string Alphabet = "abcdefghijklmnopqrstuvwxyz";
// 61 letters: the alphabet twice and "abcdefghi".
const std::string Letters61 = Alphabet + Alphabet + "abcdefghi";
// Their first 50: the alphabet, then its first 24 letters.
const std::string Letters50 = Alphabet + "abcdefghijklmnopqrstuvwx";

// One thing done to the box, and the text it holds afterwards.
struct Step
{
    enum Kind {
        Set,       // the text set into the box by the program
        Type,      // characters typed at the cursor
        Paste,     // the text copied, then Ctrl+V
        MenuPaste, // the text copied, then Paste from the box's context menu
        Key,       // one key with its modifiers
        Redo,      // the platform's redo key
        Commit,    // the text an input method commits at the cursor
        Drop,      // a text dragged from another program, dropped at the box's right end
    };
    Kind kind;
    std::string text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    std::string after;
};

Step set(const std::string &text, const std::string &after)
{
    return {Step::Set, text, {}, {}, after};
}
Step type(const std::string &text, const std::string &after)
{
    return {Step::Type, text, {}, {}, after};
}
Step paste(const std::string &text, const std::string &after)
{
    return {Step::Paste, text, {}, {}, after};
}
Step menuPaste(const std::string &text, const std::string &after)
{
    return {Step::MenuPaste, text, {}, {}, after};
}
Step key(Qt::Key k, Qt::KeyboardModifiers m, const std::string &after)
{
    return {Step::Key, {}, k, m, after};
}
Step undo(const std::string &after)
{
    return key(Qt::Key_Z, Qt::ControlModifier, after);
}
// Ctrl+Y, the redo key where the widget tests run; an X11 desktop binds
// Ctrl+Shift+Z instead, and Ctrl+Y redoes in no box there (the desktop test
// presses the desktop's key).
Step redo(const std::string &after)
{
    return key(Qt::Key_Y, Qt::ControlModifier, after);
}
Step selectAll(const std::string &after)
{
    return key(Qt::Key_A, Qt::ControlModifier, after);
}
Step end(const std::string &after)
{
    return key(Qt::Key_End, Qt::NoModifier, after);
}
Step commit(const std::string &text, const std::string &after)
{
    return {Step::Commit, text, {}, {}, after};
}
Step drop(const std::string &text, const std::string &after)
{
    return {Step::Drop, text, {}, {}, after};
}

// Paste from the context menu the box opens on a right click.
void pasteFromMenu(QLineEdit *box)
{
    const QPoint at = box->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *pasteAction = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith("&Paste"))
            pasteAction = action;
    ASSERT_NE(pasteAction, nullptr) << "no Paste in the context menu";
    pasteAction->trigger();
    menu->close();
}

// The full text `full` typed over with "a", and given back by Ctrl+Z, the
// cursor then taken to its end; the step `refused` changes nothing, and
// Ctrl+Y types over the text again.
std::vector<Step> refusedAfterUndo(const std::string &full, const Step &refused)
{
    return {set(full, full), selectAll(full), type("a", "a"), undo(full),
            end(full),       refused,         redo("a"),      undo(full)};
}

void dropAtEnd(QLineEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(box->width() - 3, box->height() / 2.0);
    // A drop comes to a widget that took the drag as it entered.
    QDragEnterEvent entered(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &entered);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

void run(QLineEdit *box, const Step &step)
{
    switch (step.kind) {
    case Step::Set:
        box->setText(QString::fromStdString(step.text));
        break;
    case Step::Type:
        test::typeCharacters(box, QString::fromStdString(step.text));
        break;
    case Step::Paste:
        test::pasteWithKeys(box, QString::fromStdString(step.text));
        break;
    case Step::MenuPaste:
        QGuiApplication::clipboard()->setText(QString::fromStdString(step.text));
        pasteFromMenu(box);
        break;
    case Step::Key:
        QTest::keyClick(box, step.key, step.modifiers);
        break;
    case Step::Redo:
        QTest::keySequence(box, QKeySequence(QKeySequence::Redo));
        break;
    case Step::Commit: {
        QInputMethodEvent input;
        input.setCommitString(QString::fromStdString(step.text));
        QApplication::sendEvent(box, &input);
        break;
    }
    case Step::Drop:
        dropAtEnd(box, QString::fromStdString(step.text));
        break;
    }
}

TEST(CharacterLimitUndo, CtrlZAndCtrlYWorkAsInAnyBox)
{
    const std::string full = "Night shift" + times("n", 39);
    const struct
    {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"a paste over the whole text, cut by the limit, taken back in one step",
         {type("Night shift", "Night shift"), selectAll("Night shift"), paste(Letters61, Letters50),
          undo("Night shift"), undo(""), redo("Night shift"), redo(Letters50)}},
        {"a paste at the end cut; the typing before it stays a step of its own",
         {type("Night", "Night"),
          paste(" " + Letters61, "Night " + Alphabet + Alphabet.substr(0, 18)), undo("Night"),
          redo("Night " + Alphabet + Alphabet.substr(0, 18)), undo("Night"), undo("")}},
        {"a paste the full box refuses: Ctrl+Z takes back the paste before it",
         {type("Night shift", "Night shift"), paste(times("n", 39), full), paste("crew", full),
          undo("Night shift"), undo(""), redo("Night shift"), redo(full)}},
        {"a key typed into a full box: Ctrl+Z takes back the typing before it",
         {set("Night shift", "Night shift"), key(Qt::Key_End, Qt::NoModifier, "Night shift"),
          type(times("n", 39), full), type("x", full), undo("Night shift"), redo(full),
          type("x", full), undo("Night shift")}},
        {"earlier edits, a deletion among them, stay undoable",
         {type("Night shift", "Night shift"), key(Qt::Key_Backspace, Qt::NoModifier, "Night shif"),
          key(Qt::Key_Backspace, Qt::NoModifier, "Night shi"), type("p", "Night ship"),
          paste(Letters61, "Night ship" + Alphabet + "abcdefghijklmn"), undo("Night ship"),
          undo("Night shi"), undo("Night shift"), undo("")}},
        {"a paste inside the text keeps what fits, taken back in one step",
         {set("ab" + times("c", 47), "ab" + times("c", 47)),
          key(Qt::Key_Home, Qt::NoModifier, "ab" + times("c", 47)),
          key(Qt::Key_Right, Qt::NoModifier, "ab" + times("c", 47)),
          paste(Rocket + Rocket + "d", "a" + Rocket + "b" + times("c", 47)),
          undo("ab" + times("c", 47)), redo("a" + Rocket + "b" + times("c", 47))}},
        {"letters beyond the plane count one each, pasted and typed",
         {type("Night shift", "Night shift"), selectAll("Night shift"),
          paste(times(Rocket, 61), times(Rocket, 50)), type(Rocket, times(Rocket, 50)),
          type("a", times(Rocket, 50)), undo("Night shift"), redo(times(Rocket, 50))}},
        {"a paste from the context menu, cut, taken back in one step",
         {type("Night shift", "Night shift"), selectAll("Night shift"),
          menuPaste(Letters61, Letters50), undo("Night shift"), redo(Letters50)}},
        {"Ctrl+Z, then a key the full box refuses: Ctrl+Y does the step again",
         refusedAfterUndo(full, type("x", full))},
        {"Ctrl+Z, then a letter beyond the plane the full box refuses",
         refusedAfterUndo(full, type(Rocket, full))},
        {"Ctrl+Z, then a paste the full box refuses", refusedAfterUndo(full, paste("crew", full))},
        {"Ctrl+Z, then a paste from the context menu the full box refuses",
         refusedAfterUndo(full, menuPaste("crew", full))},
        {"Ctrl+Z, then an input method's text the full box refuses",
         refusedAfterUndo(full, commit("\xC3\xA9", full))},
        {"Ctrl+Z, then a drop the full box refuses", refusedAfterUndo(full, drop("crew", full))},
        {"an input method's text and a drop that fit go in",
         {type("Night", "Night"), commit("\xC3\xA9", "Night\xC3\xA9"),
          drop(" shift", "Night\xC3\xA9 shift"), set(times("n", 49), times("n", 49)),
          end(times("n", 49)), commit("\xC3\xA9", times("n", 49) + "\xC3\xA9"),
          set(times("n", 45), times("n", 45)), drop("crews", times("n", 45) + "crews")}},
        {"a longer text set into the box is cut; the edits after it undo to it",
         {set(Letters61, Letters50),
          key(Qt::Key_Backspace, Qt::NoModifier, Letters50.substr(0, 49)),
          type("!", Letters50.substr(0, 49) + "!"), undo(Letters50.substr(0, 49)),
          undo(Letters50)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        LimitCharacters(&box, 50);
        // A case stops at its first wrong step: the steps after it build on it.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            run(&box, c.steps[i]);
            const std::string shown = box.text().toStdString();
            EXPECT_EQ(shown, c.steps[i].after) << "after step " << i + 1;
            if (shown != c.steps[i].after)
                break;
        }
    }
}

} // namespace
} // namespace quav
