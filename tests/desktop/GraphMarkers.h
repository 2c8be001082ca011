#pragma once

// A click with the X server's pointer on the marker of an event in a
// schedule window's graph, where the graph itself finds that marker under
// the pointer; true once the window has selected the event and shows its
// panel. A marker that is not on the page fails the test step.

#include "core/Schedule.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "view/EventPanel.h"
#include "view/ScheduleWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quav::desktop {

// The column of `w`'s graph that shows `minute`.
inline int MinuteX(view::ScheduleWindow *w, std::int32_t minute)
{
    // Display shows the page from displayLeft (twips) on.
    const double left = w->placement().displayLeft;
    return static_cast<int>(std::lround((minute * w->geometry().XInc + left) / w->tppX()));
}

inline bool ClickMarker(view::ScheduleWindow *w, std::int16_t n)
{
    QWidget *display = w->Display();
    const double tppX = w->tppX();
    const double tppY = w->tppY();
    const double left = w->placement().displayLeft;
    const int x0 = MinuteX(w, w->doc().Events[n].MinuteIndex);
    auto onMarker = [&](int x, int y) { return w->OnEvent(x * tppX - left, y * tppY) == n; };
    for (int y = 0; y < display->height(); ++y)
        for (int x = x0 - 6; x <= x0 + 6; ++x)
            if (onMarker(x, y)) {
                // The middle of the marker's height at that column.
                int y1 = y;
                while (y1 + 1 < display->height() && onMarker(x, y1 + 1))
                    ++y1;
                if (!ClickOn(display, QPoint(x, (y + y1) / 2))) {
                    ADD_FAILURE() << "the click on the marker: " << LastClickReport();
                    return false;
                }
                return WaitUntil(
                    [&] { return w->doc().EventNumber == n && w->EventProperties()->isVisible(); },
                    5000);
            }
    ADD_FAILURE() << "no marker of event " << n << " on the graph";
    return false;
}

} // namespace quav::desktop
