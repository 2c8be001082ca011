// Input that reaches the program while a handler holds the user's input back
// (the focus handling in the middle of a click) is handled as soon as the
// hold is over: it does not wait for a further event from the window system,
// such as the button's release or a move of the pointer. A press held there
// until the release would start a held scroll arrow's repeat only when the
// user lets go.

#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace quav::desktop {
namespace {

class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

class HeldInput : public DesktopTest
{};

TEST_F(HeldInput, APressMetWhileInputIsHeldIsHandledOnceTheHoldIsOver)
{
    if (!NoXTest().empty())
        GTEST_SKIP() << NoXTest();
    QWidget window;
    window.setObjectName("HeldInputWindow");
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(WaitSettled(&window));
    PressCounter counter;
    window.installEventFilter(&counter);
    platform::QtPlatform ui;

    bool heldBack = false;
    bool handledAfter = false;
    ASSERT_TRUE(PressThen(&window, QPoint(160, 100), [&] {
        {
            // The pumps of the hold meet the press, which the X server has
            // sent already, and leave it queued.
            const platform::InputHold held(ui);
            QElapsedTimer holding;
            holding.start();
            while (holding.elapsed() < 300)
                ui.processEvents();
            heldBack = counter.presses == 0;
        }
        // The button is still down and the pointer still: nothing more comes
        // from the server.
        handledAfter = WaitUntil([&] { return counter.presses > 0; }, 5000);
    })) << LastClickReport();
    EXPECT_TRUE(heldBack) << "the press was handled while the input was held";
    EXPECT_TRUE(handledAfter) << "the press waited for the release";
}

} // namespace
} // namespace quav::desktop
