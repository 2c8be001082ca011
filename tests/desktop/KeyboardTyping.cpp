#include "desktop/KeyboardTyping.h"

#include "desktop/Waits.h"
#include "desktop/XDisplay.h"

#include <QApplication>
#include <QKeyEvent>

#include <cctype>

namespace quav::desktop {

namespace {

// X key symbols of the modifier keys.
constexpr unsigned KeyShiftLeft = 0xFFE1;
constexpr unsigned KeyControlLeft = 0xFFE3;
constexpr unsigned KeyAltLeft = 0xFFE9;

// Counts the releases of keys other than modifiers that reach a window of
// the program, as the window system delivers them. One for the whole run,
// as the counter of the mouse buttons: an application event filter that
// comes and goes would leave its place in Qt's list of filters empty.
class ReleaseCounter : public QObject
{
public:
    ReleaseCounter() : QObject(qApp) { qApp->installEventFilter(this); }
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && event->spontaneous() &&
            watched->isWindowType()) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                break;
            default:
                ++releases;
            }
        }
        return false;
    }
};

ReleaseCounter *releaseCounter()
{
    static ReleaseCounter *const counter = new ReleaseCounter;
    return counter;
}

} // namespace

bool PressOnKeyboard(unsigned keySymbol, const std::vector<unsigned> &modifierSymbols)
{
    ReleaseCounter *const counter = releaseCounter();
    const int before = counter->releases;
    return TypeKeyOnKeyboard(keySymbol, modifierSymbols) &&
           WaitUntil([counter, before] { return counter->releases > before; }, 5000);
}

bool TypeOnKeyboard(const std::string &text)
{
    for (const char c : text) {
        // The X key symbols of ASCII letters, digits, the space and the
        // period are their codes; a capital letter is its small letter's key
        // with Shift.
        const auto code = static_cast<unsigned char>(c);
        const bool capital = std::isupper(code) != 0;
        const auto symbol = static_cast<unsigned>(std::tolower(code));
        if (!PressOnKeyboard(symbol, capital ? std::vector<unsigned>{KeyShiftLeft}
                                             : std::vector<unsigned>{}))
            return false;
    }
    return true;
}

bool PressOnKeyboard(QKeySequence::StandardKey key)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (bindings.isEmpty() || bindings.front().count() != 1)
        return false;
    const QKeyCombination combination = bindings.front()[0];
    const int k = combination.key();
    if (!(k >= Qt::Key_A && k <= Qt::Key_Z) && !(k >= Qt::Key_0 && k <= Qt::Key_9))
        return false;
    std::vector<unsigned> modifiers;
    if (combination.keyboardModifiers() & Qt::ControlModifier)
        modifiers.push_back(KeyControlLeft);
    if (combination.keyboardModifiers() & Qt::ShiftModifier)
        modifiers.push_back(KeyShiftLeft);
    if (combination.keyboardModifiers() & Qt::AltModifier)
        modifiers.push_back(KeyAltLeft);
    // Qt names a letter key by its capital; its X key symbol is the small
    // letter's code.
    return PressOnKeyboard(static_cast<unsigned>(std::tolower(k)), modifiers);
}

} // namespace quav::desktop
