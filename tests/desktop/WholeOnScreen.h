#pragma once

// What a user sees of a window on a short screen: where its controls lie on
// the screen, whether it lay whole on the screen's free area with its OK
// and Cancel in view, and whether a click through the X server closed it.

#include "desktop/Waits.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quav::desktop {

// Where `w` lies on the screen.
inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

inline std::string rectText(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

struct Seen
{
    bool shown = false;
    std::optional<QRect> frame;
    QRect area;
    bool okInView = false;
    bool cancelInView = false;
    std::vector<std::string> outOfReach; // fields that cannot be brought into view
    bool closed = false;                 // by the click through the X server
};

inline void ExpectWholeOnScreen(const Seen &seen)
{
    ASSERT_TRUE(seen.shown) << "the window did not open";
    ASSERT_TRUE(seen.frame.has_value()) << "the window has no frame on the screen";
    EXPECT_LE(seen.area.height(), 480) << "not the small screen";
    EXPECT_TRUE(seen.area.contains(*seen.frame))
        << "frame " << rectText(*seen.frame) << " is not all on the screen's free area "
        << rectText(seen.area);
    EXPECT_TRUE(seen.okInView) << "OK is not in view";
    EXPECT_TRUE(seen.cancelInView) << "Cancel is not in view";
    for (const std::string &field : seen.outOfReach)
        ADD_FAILURE() << field << " cannot be brought into view";
    EXPECT_TRUE(seen.closed) << "a click through the X server did not close the window";
}

// Whether a click through the X server (`clicked`: it was made) closed
// `window`: it is hidden or gone soon after. A window still shown is then
// closed, for the test to go on.
inline bool ClosedByClick(QWidget *window, bool clicked)
{
    const QPointer<QWidget> guard(window);
    const bool closed =
        clicked && WaitUntil([guard] { return !guard || !guard->isVisible(); }, 5000);
    if (guard && guard->isVisible())
        guard->close();
    return closed;
}

} // namespace quav::desktop
