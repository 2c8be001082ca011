// The event dialog opened many times through the program's own command (the
// keyboard's Ctrl+E, and Edit > Events > Define Event), right after the
// start and after saves among them: every time the window manager puts its
// frame, title bar included, on the screen with its top a quarter of the way
// down and centred across it.

#include "core/Schedule.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

constexpr unsigned KeyE = 0x0065;
constexpr unsigned KeyControlLeft = 0xFFE3;

using EventFormPlacement = WeekOnDesktop;

TEST_F(EventFormPlacement, EveryOpeningPutsTheWholeFrameAQuarterDownAndCentred)
{
    Schedule &doc = w->doc();
    ASSERT_NE(p.main().screen(), nullptr);
    const QRect area = p.main().screen()->availableGeometry();

    struct Opening
    {
        std::string how;
        bool shown = false;
        std::optional<QRect> frame; // where the window manager put it
        QRect client;               // the dialog's own window
    };
    std::vector<Opening> openings;
    for (int i = 0; i < 16; ++i) {
        const bool byKeys = i % 2 == 0;
        // A save now and then: the first opening after one is among those
        // that went astray.
        const bool saved = i % 4 == 3;
        if (saved) {
            doc.SchChanged = true;
            p.main().item("mSave")->trigger();
            ASSERT_TRUE(WaitUntil([&] { return !doc.SchChanged; }, 5000)) << "the save";
        }
        // The keys go to the schedule's graph once the main window has the
        // keyboard back from the last dialog.
        if (byKeys) {
            ASSERT_TRUE(WaitUntil(
                [&] {
                    QWidget *focus = QApplication::focusWidget();
                    return QApplication::activeWindow() == &p.main() && focus &&
                           (focus == w || w->isAncestorOf(focus));
                },
                5000))
                << "the schedule window does not have the keyboard";
        }
        Opening o;
        o.how = std::string(byKeys ? "Ctrl+E" : "Define Event") + (saved ? " after a save" : "") +
                " (opening " + std::to_string(i + 1) + ")";
        o.shown = p.whenShown(
            "EventForm",
            [&] {
                if (byKeys)
                    TypeKeyOnKeyboard(KeyE, {KeyControlLeft});
                else
                    p.main().item("mEvent")->trigger();
            },
            [&](QWidget *form) {
                o.frame = FrameOnScreen(form);
                o.client = form->geometry();
                test::closeModalDialogs();
            });
        openings.push_back(o);
        ASSERT_TRUE(WaitUntil([&] { return !p.findShown("EventForm"); }, 5000));
    }

    for (const Opening &o : openings) {
        SCOPED_TRACE(o.how);
        ASSERT_TRUE(o.shown) << "the dialog did not open";
        ASSERT_TRUE(o.frame.has_value()) << "the dialog has no frame on the screen";
        const QRect &f = *o.frame;
        EXPECT_TRUE(area.contains(f)) << "frame (" << f.x() << ", " << f.y() << ") " << f.width()
                                      << "x" << f.height() << " is not all on the screen";
        EXPECT_LT(f.top(), o.client.top()) << "no title bar above the dialog";
        // A quarter down, give or take a border: until the window manager
        // has framed a new window its frame can only be estimated.
        EXPECT_LE(std::abs(f.top() - (area.top() + area.height() / 4)), 1)
            << "the frame's top " << f.top();
        // Centred: the same room on each side, give or take the odd pixel.
        const int leftRoom = f.left() - area.left();
        const int rightRoom = area.right() - f.right();
        EXPECT_LE(std::abs(leftRoom - rightRoom), 1)
            << "left " << leftRoom << ", right " << rightRoom;
    }
    doc.SchChanged = false;
}

} // namespace
} // namespace quav::desktop
