#pragma once

// The display options every schedule window shares, with the cursor and
// scroll position they keep in step: one part of the application state.

#include "core/Records.h"

#include <array>
#include <cstdint>
#include <string>

namespace quav {

struct DisplayState
{
    std::int16_t TimeBase = 0; // 0 Base, 1 Local, 2 Zulu, 3 Mission
    std::string TimeBaseCaption;
    float CriterionLine = 77.5f;
    std::int16_t LowPercentile = 0; // 0, 10, 15, 20, 30, 40
    std::array<std::string, 4> EventKindNames{"Time zone change", "Drug administration", "Critical",
                                              "Waypoint"};

    // Graph display options shared by every schedule window
    bool DashOn = false;
    std::int32_t DisplaySpanHours = 0; // hours per page; 0 stands for 168
    std::int16_t RightAxisCurve = 0; // 0 none, 1 BAC, 2 Lapse Index, 3 Sleep Reservoir, 4 Acrophase
    std::int16_t ScaleMinimum = 0;   // 0, 10, 20, 30, 40 or 50
    float GreenMinimum = 90;
    float YellowMinimum = 65;
    float EffScaleTop = 0; // top of the effectiveness scale once a curve was drawn
    // Window state (0 normal, 1 minimised, 2 maximised) of the schedule window
    // whose delayed redraw ran last; activation applies it to a window.
    std::int16_t LastWindowState = 0;
    // The Window menu is arranging the child windows (their resizes count
    // even while another kind of window is active).
    bool ArrangingWindows = false;
    // Work colours of the graph (0x00BBGGRR); light grey until a reader sets them
    std::uint32_t WorkColour = 0xD8D8D8;
    std::uint32_t SecondWorkColour = 0xD8D8D8;

    // Cursor of the active graph
    std::int32_t CursorMinute = FirstMinute;
    // The scroll position (hours) that every schedule window shares.
    std::int32_t ScrollValue = 0;
};

} // namespace quav
