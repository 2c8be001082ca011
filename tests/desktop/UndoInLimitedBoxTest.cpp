// Undo and redo in the description box of Schedule Properties (File > New),
// which holds at most 50 characters, typed on the keyboard and clicked with
// the pointer through the X server. A paste of 61 letters over the whole
// text keeps their first 50, one Ctrl+Z gives back the text before the
// paste and the desktop's redo key (Ctrl+Shift+Z on X11) the paste again; a
// key typed into the full box changes nothing and leaves Ctrl+Z taking back
// the paste and then the typing before it. After Ctrl+Z has given back the
// full text, a key or a paste the full box refuses leaves the redo key doing
// the step again. The X selection pasted with Ctrl+Shift+Insert or the
// middle button is cut and taken back alike.

#include "desktop/ClickNamed.h"
#include "desktop/KeyboardTyping.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quav::desktop {
namespace {

constexpr unsigned KeyInsert = 0xFF63;
constexpr unsigned KeyEnd = 0xFF57;
constexpr unsigned KeyShiftLeft = 0xFFE1;
constexpr unsigned KeyControlLeft = 0xFFE3;

const std::string Alphabet = "abcdefghijklmnopqrstuvwxyz";
// 61 letters, and the first 50 of them.
const std::string Letters61 = Alphabet + Alphabet + "abcdefghi";
const std::string Letters50 = Alphabet + "abcdefghijklmnopqrstuvwx";

// The description box of the dialog, clicked into, with "Night shift" typed
// over its text, which is left in `shown`; false when that did not come.
bool typeNightShift(QWidget *dialog, QLineEdit *&box, std::string &shown)
{
    box = dialog->findChild<QLineEdit *>("SchedDesc");
    if (!box)
        return false;
    shown = box->text().toStdString();
    return ClickNamed(dialog, "SchedDesc") && WaitUntil([box] { return box->hasFocus(); }, 5000) &&
           PressOnKeyboard(QKeySequence::SelectAll) && TypeOnKeyboard("Night shift") &&
           box->text() == "Night shift";
}

// The keys pressed in the description box of the dialog, and what the box
// shows after each.
void pressKeysInDescription(QWidget *dialog)
{
    QLineEdit *box = nullptr;
    std::string shown;
    ASSERT_TRUE(typeNightShift(dialog, box, shown)) << "\"Night shift\" was not typed";
    const auto text = [box] { return box->text().toStdString(); };

    ASSERT_TRUE(PressOnKeyboard(QKeySequence::SelectAll));
    QGuiApplication::clipboard()->setText(QString::fromStdString(Letters61));
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Paste));
    EXPECT_EQ(text(), Letters50) << "the paste is cut to the limit";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    EXPECT_EQ(text(), "Night shift") << "one Ctrl+Z takes the paste back";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Redo));
    EXPECT_EQ(text(), Letters50) << "redo does it again";

    ASSERT_TRUE(TypeOnKeyboard("q"));
    EXPECT_EQ(text(), Letters50) << "the full box takes no more";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    EXPECT_EQ(text(), "Night shift") << "Ctrl+Z after the refused key takes the paste back";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    EXPECT_EQ(text(), shown) << "the typing before the paste is taken back too";

    // The full text again, typed over, and given back by Ctrl+Z: what was
    // typed over it is for the redo key to do again, whatever the full box
    // refused meanwhile.
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Redo));
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Redo));
    ASSERT_EQ(text(), Letters50);
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::SelectAll));
    ASSERT_TRUE(TypeOnKeyboard("q"));
    ASSERT_EQ(text(), "q");
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    ASSERT_EQ(text(), Letters50);
    ASSERT_TRUE(PressOnKeyboard(KeyEnd));
    ASSERT_TRUE(TypeOnKeyboard("r"));
    EXPECT_EQ(text(), Letters50) << "the full box takes no more";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Paste));
    EXPECT_EQ(text(), Letters50) << "nor any of a paste";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Redo));
    EXPECT_EQ(text(), "q") << "redo does the typing over the text again";
}

// The 61 letters made the X selection. Selecting text in a box makes that
// text the selection: this comes after.
void offerSelection()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(Letters61), QClipboard::Selection);
}

// The X selection pasted into the description box by `paste`, after
// "Night shift" was typed: the box shows `pasted`, Ctrl+Z gives back
// "Night shift" and then the text it showed before.
void pasteSelectionInDescription(QWidget *dialog, const std::function<bool(QLineEdit *)> &paste,
                                 const std::string &pasted)
{
    QLineEdit *box = nullptr;
    std::string shown;
    ASSERT_TRUE(typeNightShift(dialog, box, shown)) << "\"Night shift\" was not typed";
    const auto text = [box] { return box->text().toStdString(); };
    ASSERT_TRUE(paste(box));
    EXPECT_EQ(text(), pasted) << "the paste is cut to the limit";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    EXPECT_EQ(text(), "Night shift") << "one Ctrl+Z takes the paste back";
    ASSERT_TRUE(PressOnKeyboard(QKeySequence::Undo));
    EXPECT_EQ(text(), shown) << "the typing before the paste is taken back too";
}

class UndoInLimitedBox : public StartedOnDesktop
{
protected:
    // Schedule Properties opened by File > New, `act` run on it, then
    // closed with its Cancel.
    void inScheduleProperties(const std::function<void(QWidget *)> &act)
    {
        ASSERT_TRUE(p.whenShown(
            "SchedProperties", [this] { p.main().item("mNew")->trigger(); },
            [&act](QWidget *dialog) {
                act(dialog);
                EXPECT_TRUE(ClickNamed(dialog, "cmdSchedCancel"));
                EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000));
                if (dialog->isVisible())
                    dialog->close();
            }));
    }
};

TEST_F(UndoInLimitedBox, CtrlZTakesBackACutPasteAndKeepsTheTypingBeforeIt)
{
    inScheduleProperties(pressKeysInDescription);
}

TEST_F(UndoInLimitedBox, TheXSelectionPastedIsCutAndTakenBackInOneStep)
{
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    const struct
    {
        const char *what;
        std::function<bool(QLineEdit *)> paste;
        std::string pasted;
    } cases[] = {
        {"Ctrl+Shift+Insert over the selected text",
         [](QLineEdit *) {
             if (!PressOnKeyboard(QKeySequence::SelectAll))
                 return false;
             offerSelection();
             return PressOnKeyboard(KeyInsert, {KeyControlLeft, KeyShiftLeft});
         },
         Letters50},
        // 39 letters fit before the 11 of "Night shift".
        {"the middle button at the start of the text",
         [](QLineEdit *box) {
             const QPoint start(3, box->height() / 2);
             EXPECT_EQ(box->cursorPositionAt(start), 0);
             offerSelection();
             return MiddleClickOn(box, start);
         },
         Alphabet + "abcdefghijklm" + "Night shift"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        inScheduleProperties(
            [&c](QWidget *dialog) { pasteSelectionInDescription(dialog, c.paste, c.pasted); });
    }
}

} // namespace
} // namespace quav::desktop
